// The raising routines.  Each call into the host gets its own frame chain
// and position; the identifier is made under the frame current where the
// raise stands.
#include "runtime/diagnostics.h"

#include <cstdint>
#include <cstdlib>

#include "host/emlrt.h"
#include "runtime/positions.h"

const mxArray* makeCharArray(const RuntimeFrame* frame, std::string_view text) {
  const std::int32_t length = static_cast<std::int32_t>(text.size());
  const std::int32_t dims[2] = {1, length};
  const mxArray* variable = nullptr;
  const mxArray* array = emlrtCreateCharArray(2, dims);
  emlrtInitCharArrayR2013a(frame, length, array, text.data());
  emlrtAssign(&variable, array);
  return variable;
}

const mxArray* callMatlabMessage(const RuntimeFrame* frame, const mxArray* identifier,
                                 const ErrorSiteRecord* position) {
  const mxArray* message = nullptr;
  return emlrtCallMATLABR2012b(frame, 1, &message, 1, &identifier, "message", true, position);
}

void callMatlabError(const RuntimeFrame* frame, const mxArray* message,
                     const ErrorSiteRecord* position) {
  emlrtCallMATLABR2012b(frame, 0, nullptr, 1, &message, "error", true, position);
  std::abort();  // the host's error never returns
}

void raiseForLoopOverflow(const RuntimeFrame* frame) {
  const mxArray* inputs[2] = {makeCharArray(frame, "Coder:toolbox:int_forloop_overflow"),
                              makeCharArray(frame, "coder.internal.indexInt")};
  const RuntimeFrame messageFrame = childFrame(frame, &kForloopOverflowCheck75);
  const RuntimeFrame errorFrame = childFrame(frame, &kForloopOverflowCheck74);
  const mxArray* message = nullptr;
  message = emlrtCallMATLABR2012b(&messageFrame, 1, &message, 2, inputs, "message", true,
                                  &kForloopOverflowCheck75_9);
  callMatlabError(&errorFrame, message, &kForloopOverflowCheck74_15);
}

void raiseForLoopOverflowBelow(const RuntimeFrame* frame, const SiteRecord* loopSite) {
  const RuntimeFrame loopFrame = childFrame(frame, loopSite);
  const RuntimeFrame checkFrame = childFrame(&loopFrame, &kForloopOverflowCheck22);
  raiseForLoopOverflow(&checkFrame);
}

// The run-time raises its size error from the product of two sizes whose
// result does not fit 32 bits; this asks it for one that never does.
void raiseSizeError(const RuntimeFrame* frame, const ErrorSiteRecord* site) {
  emlrtSizeMulR2012b(0xFFFFFFFFu, 0xFFFFFFFFu, site, frame);
  std::abort();  // the run-time always raises for this product
}

void warnLargeCoefficient(const RuntimeFrame* frame) {
  const mxArray* identifier = makeCharArray(frame, "Coder:MATLAB:nchoosek_LargeCoefficient");
  const RuntimeFrame warningFrame = childFrame(frame, &kEmlWarning16);
  const mxArray* message = callMatlabMessage(&warningFrame, identifier, &kEmlWarning16_13);
  emlrtCallMATLABR2012b(&warningFrame, 0, nullptr, 1, &message, "warning", true, &kEmlWarning16_5);
}
