// The module's own exported functions, called by the host by their plain
// names.  Nothing else leaves the module.  All six are defined in mex/,
// where the host enters the module; the report and the computation are
// handed on from there to properties/ and enumeration/, which know nothing
// of this list.
#pragma once

#include <cstdint>

#include "host/records.h"

struct DynamicArray;

#if defined(_WIN32)
#define COMPOSITIONLIST_EXPORT  // exports come from the module definition file
#else
#define COMPOSITIONLIST_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
// One function a line, for the tools that read this list:
// clang-format off
// functions: module

COMPOSITIONLIST_EXPORT void mexFunction(std::int32_t outputCount, mxArray** outputs, std::int32_t inputCount, const mxArray** inputs);
COMPOSITIONLIST_EXPORT mxArray* emlrtMexFcnProperties(void);
COMPOSITIONLIST_EXPORT void compositionList(const RuntimeFrame* frame, double n, double L1, DynamicArray* out);
COMPOSITIONLIST_EXPORT void compositionList_initialize(ModuleContext* context);
COMPOSITIONLIST_EXPORT void compositionList_terminate(void);
COMPOSITIONLIST_EXPORT void compositionList_atexit(void);

// end of functions
// clang-format on
}
