// The module's front door and life cycle.  Each call of mexFunction
// registers the exit routine, brings the run-time up, checks the counts
// (exactly 2 inputs, at most 1 output), computes through
// compositionList_api and takes the run-time down.  An error leaves at
// once: the run-time releases what was registered and terminate is skipped.
// Every export of the module is defined here; the report and the
// computation are handed on to the folders that make them.
#include <cstdint>

#include "enumeration/enumeration.h"
#include "host/emlrt.h"
#include "host/mex.h"
#include "mex/api.h"
#include "mex/exports.h"
#include "mex/module_context.h"
#include "properties/properties_report.h"

const char kEntryPointName[16] = "compositionList";

namespace {
// A checksum of the build identity, fixed when the module is compiled.
constexpr std::uint32_t fnv1a(const char* text, std::uint32_t seed) {
  std::uint32_t hash = seed;
  for (; *text != '\0'; text++) hash = (hash ^ static_cast<unsigned char>(*text)) * 16777619u;
  return hash;
}
constexpr const char kBuildIdentity[] = "compositionList 1.0.0 for 8.3.0.532 (R2014a)";
}  // namespace

ModuleContext moduleContext = {
    true,
    false,
    0x2014Au,
    nullptr,
    kEntryPointName,
    nullptr,
    false,
    {fnv1a(kBuildIdentity, 2166136261u), fnv1a(kBuildIdentity, 0x01000193u),
     fnv1a(kBuildIdentity, 0x9E3779B9u), fnv1a(kBuildIdentity, 0x85EBCA6Bu)},
    nullptr,
};

void* rootTls = nullptr;

static void exitRoutine(void) { compositionList_atexit(); }

extern "C" void mexFunction(std::int32_t outputCount, mxArray** outputs, std::int32_t inputCount,
                            const mxArray** inputs) {
  mexAtExit(exitRoutine);
  RuntimeFrame frame{nullptr, nullptr, nullptr};
  compositionList_initialize(&moduleContext);
  frame.tls = rootTls;

  // The count errors' arguments: the input count the function takes, then
  // its name, as (type code, value) pairs.
  constexpr std::int32_t kNameLength = sizeof kEntryPointName - 1;
  if (inputCount != 2) {
    emlrtErrMsgIdAndTxt(&frame, "EMLRT:runTime:WrongNumberOfInputs", 5, kInt32Class, 2, kCharClass,
                        kNameLength, kEntryPointName);
  }
  if (outputCount > 1) {
    emlrtErrMsgIdAndTxt(&frame, "EMLRT:runTime:TooManyOutputArguments", 3, kCharClass, kNameLength,
                        kEntryPointName);
  }

  const mxArray* localInputs[2] = {inputs[0], inputs[1]};
  const mxArray* localOutputs[1] = {nullptr};
  compositionList_api(localInputs, localOutputs);
  // Slot 0 receives the result also when no output was asked for.
  outputs[0] = emlrtReturnArrayR2009a(localOutputs[0]);
  compositionList_terminate();
}

extern "C" void compositionList_initialize(ModuleContext* context) {
  emlrtGetBreakCheckFlagAddressR2012b();
  emlrtCreateRootTLS(&rootTls, context, nullptr, 1);
  const RuntimeFrame frame{nullptr, rootTls, nullptr};
  emlrtClearAllocCountR2012b(&frame, false, 0u, nullptr);
  emlrtEnterRtStackR2012b(&frame);
  emlrtFirstTimeR2012b(rootTls);
}

extern "C" void compositionList_terminate(void) {
  const RuntimeFrame frame{nullptr, rootTls, nullptr};
  emlrtLeaveRtStackR2012b(&frame);
  emlrtDestroyRootTLS(&rootTls);
}

extern "C" void compositionList_atexit(void) {
  RuntimeFrame frame{nullptr, nullptr, nullptr};
  emlrtCreateRootTLS(&rootTls, &moduleContext, nullptr, 1);
  frame.tls = rootTls;
  emlrtEnterRtStackR2012b(&frame);
  emlrtLeaveRtStackR2012b(&frame);
  emlrtDestroyRootTLS(&rootTls);
}

// ---- The exports whose work lies below. ---------------------------------------

extern "C" mxArray* emlrtMexFcnProperties(void) { return propertiesReport(); }

extern "C" void compositionList(const RuntimeFrame* frame, double n, double L1, DynamicArray* out) {
  listCompositions(frame, n, L1, out);
}
