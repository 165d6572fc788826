// Raising errors and the one warning through the host's own "message",
// "error" and "warning" functions.  The module holds no message text: it
// passes an identifier, its arguments, the frame chain and a position.
//
//   const mxArray* id = makeCharArray(frame, "MATLAB:nchoosek:InvalidArg2");
//   callMatlabError(&errorFrame, callMatlabMessage(&messageFrame, id, &kNchoosek27_5),
//                   &kNchoosek25_15);   // does not return
#pragma once

#include <string_view>

#include "host/records.h"

// A child frame of `parent` entered from `site`.
inline RuntimeFrame childFrame(const RuntimeFrame* parent, const SiteRecord* site) {
  return RuntimeFrame{site, parent->tls, parent};
}

// The text as a new 1-by-N character array of the host, made under `frame`.
const mxArray* makeCharArray(const RuntimeFrame* frame, std::string_view text);

// The host's message(identifier), built at `position`.
const mxArray* callMatlabMessage(const RuntimeFrame* frame, const mxArray* identifier,
                                 const ErrorSiteRecord* position);

// The host's error(message), raised at `position`.
[[noreturn]] void callMatlabError(const RuntimeFrame* frame, const mxArray* message,
                                  const ErrorSiteRecord* position);

// "Coder:toolbox:int_forloop_overflow" for a loop whose last index exceeds
// 2147483646.  `frame` has the site eml_int_forloop_overflow_check 22.
[[noreturn]] void raiseForLoopOverflow(const RuntimeFrame* frame);

// The same for the loop entered from `loopSite` below `frame`: the check runs
// under loopSite > eml_int_forloop_overflow_check 22.
[[noreturn]] void raiseForLoopOverflowBelow(const RuntimeFrame* frame, const SiteRecord* loopSite);

// Raises the run-time's size error at `site`: a count that does not fit a
// 32-bit signed size.
[[noreturn]] void raiseSizeError(const RuntimeFrame* frame, const ErrorSiteRecord* site);

// The warning "Coder:MATLAB:nchoosek_LargeCoefficient"; returns.  `frame`
// has the site nchoosek 116.
void warnLargeCoefficient(const RuntimeFrame* frame);
