// What the stand-in run-time's files share besides its state (state.h):
// the frame chain as the back end reports it, the raise that first unwinds
// the heap-reference stack, and the aliases.  E.g. a frame with site colon 283
// whose previous frame has site compositionList 16 gives the chain
// {compositionList 16, colon 283}.  A raise releases before it makes its
// report, so that nothing the report needs can fail while the call still
// holds anything:
//   raiseReport([&] { return makeReport(call.name, identifier, argumentTexts(passed),
//                                       call.frame, site); });
// (Call::raise, boundary.h, is that line for a raise of the call's own.)
#pragma once

#include <string>
#include <vector>

#include "host/records.h"
#include "hosts/standin/backend.h"
#include "hosts/standin/catalogue.h"

namespace standin::detail {

// The sites of the frame and its enclosing frames, outermost first; frames
// without a site contribute nothing.
std::vector<const SiteRecord*> chainOf(const RuntimeFrame* frame);

// A report of the identifier with the catalogue's text, the frame's chain
// and the position, if any.  `functionName` is the raising call's (or the
// host function's, for a call by name); `check` is what a failed argument
// check accepts, for the catalogue to say; null for other reports.
backend::Report makeReport(const char* functionName, std::string identifier,
                           std::vector<std::string> arguments, const RuntimeFrame* frame,
                           PositionRecord position, const ArgumentCheck* check = nullptr);

// The call is over: releases every registered block, innermost bracket
// first and the latest registration of a bracket first, closes every
// bracket, drops the aliases still held, forgets the messages made and
// ends the run-time stack.  Allocates nothing.
void releaseCall();

// Hands the report to the back end, which throws the host's error.
[[noreturn]] void raiseReleased(const backend::Report& report);

// Ends the call with the report that `make` returns, made once the call is
// released.
template <class MakeReport>
[[noreturn]] void raiseReport(MakeReport&& make) {
  releaseCall();
  raiseReleased(make());
}

// ---- Arrays (arrays.cpp and the calls by name). ----------------------------
// An alias is the array itself, one reference more, counted here for every
// back end: the array goes when its last reference is destroyed.  A raise
// drops the aliases still held, destroying an array held by nothing else.
const mxArray* takeAlias(const mxArray* array);
// The module destroys a reference (emlrtDestroyArray, or an input moved
// into a call by name): its message, if it is one, is forgotten.
void destroyReference(const mxArray* array);

}  // namespace standin::detail
