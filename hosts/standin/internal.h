// What the stand-in run-time's files share: the frame chain as the back end
// reports it, the raise that first unwinds the heap-reference stack, and
// the message side table.  E.g. a frame with site colon 283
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
// and, when `site` is not null, its position.  `functionName` is the
// raising call's (or the host function's, for a call by name); `check` is
// what a failed argument check accepts, for the catalogue to say; null for
// other reports.
backend::Report makeReport(const char* functionName, std::string identifier,
                           std::vector<std::string> arguments, const RuntimeFrame* frame,
                           const ErrorSiteRecord* site, const ArgumentCheck* check = nullptr);

// The call is over: releases every registered block, innermost bracket
// first and the latest registration of a bracket first, closes every
// bracket, destroys the aliases still held, forgets the messages made and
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

// Forgets the message made for this array, if any (it is being destroyed).
void forgetMessage(const mxArray* array);

// Aliases live until emlrtDestroyArray or, when the call ends in an error,
// until the raise, which destroys those still held.  Room for one more is
// made before the back end takes it, so that noting it cannot fail.
void makeRoomForAlias();
void noteAlias(const mxArray* alias);
void forgetAlias(const mxArray* array);

}  // namespace standin::detail
