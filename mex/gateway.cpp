// The module's gateway and life cycle.  Each call of the entry point
// (mexFunction, in mex/entry.cpp or the host's own) runs the gateway, which
// registers the exit routine, brings the run-time up, checks the counts
// (exactly 2 inputs, at most 1 output), computes through
// compositionList_api and takes the run-time down.  An error leaves at
// once: the run-time releases what was registered and terminate is skipped.
// Every other export of the module is defined here; the report and the
// computation are handed on to the folders that make them.
#include "mex/gateway.h"

#include <cstdint>
#include <initializer_list>

#include "enumeration/enumeration.h"
#include "host/emlrt.h"
#include "host/mex.h"
#include "mex/api.h"
#include "mex/exports.h"
#include "mex/module_context.h"
#include "properties/identity.h"
#include "properties/properties_report.h"

namespace {

// The run-time release code of a host release: the year and half of its
// name as hexadecimal digits, 0x2014A for "8.3.0.532 (R2014a)".  Plain
// character loops here and below: the sanitized build's compiler cannot
// evaluate std::string_view's search while compiling.
constexpr std::uint32_t releaseCode(const char* release) {
  while (!(release[0] == '(' && release[1] == 'R')) release++;
  std::uint32_t code = 0;
  for (const char* c = release + 2; *c != ')'; c++) {
    code = code * 16 + static_cast<std::uint32_t>(*c >= 'a' ? *c - 'a' + 10 : *c - '0');
  }
  return code;
}

// A checksum of the build identity, "<name> <version> for <host release>"
// ("compositionList 1.0.0 for 8.3.0.532 (R2014a)"), fixed when the module
// is compiled: FNV-1a from `seed` over the pieces in turn, which is the
// hash of the whole text.
constexpr std::uint32_t identityChecksum(std::uint32_t seed) {
  std::uint32_t hash = seed;
  for (const char* piece : {kEntryPointName, " ", kModuleVersion, " for ", kHostRelease}) {
    for (; *piece != '\0'; piece++) hash = (hash ^ static_cast<unsigned char>(*piece)) * 16777619u;
  }
  return hash;
}

}  // namespace

// Made when the module is compiled: nothing of the module's runs when the
// host loads it.
constinit ModuleContext moduleContext = {
    .firstTime = true,
    .initialized = false,
    .versionCode = releaseCode(kHostRelease),
    .errorFunction = nullptr,  // errors are the run-time's to report
    .functionName = kEntryPointName,
    .callStack = nullptr,  // the frames carry the chain of calls
    .debugMode = false,    // a release build
    .buildChecksum = {identityChecksum(2166136261u), identityChecksum(0x01000193u),
                      identityChecksum(0x9E3779B9u), identityChecksum(0x85EBCA6Bu)},
    .reservedPointer = nullptr,
};

void* rootTls = nullptr;

static void exitRoutine(void) { compositionList_atexit(); }

void compositionList_gateway(std::int32_t outputCount, mxArray** outputs, std::int32_t inputCount,
                             const mxArray** inputs) {
  mexAtExit(exitRoutine);
  RuntimeFrame frame{nullptr, nullptr, nullptr};
  compositionList_initialize(&moduleContext);
  frame.tls = rootTls;

  // The count errors' arguments: the input count the function takes, then
  // its name, as (type code, value) pairs.
  constexpr std::int32_t kNameLength = sizeof kEntryPointName - 1;
  if (inputCount != kInputCount) {
    emlrtErrMsgIdAndTxt(&frame, "EMLRT:runTime:WrongNumberOfInputs", 5, kInt32Class, kInputCount,
                        kCharClass, kNameLength, kEntryPointName);
  }
  if (outputCount > kOutputCount) {
    emlrtErrMsgIdAndTxt(&frame, "EMLRT:runTime:TooManyOutputArguments", 3, kCharClass, kNameLength,
                        kEntryPointName);
  }

  const mxArray* localInputs[kInputCount] = {inputs[0], inputs[1]};
  const mxArray* localOutputs[kOutputCount] = {nullptr};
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
