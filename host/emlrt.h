// The generated-code run-time library (libemlrt): frames and life cycle,
// allocation, checks, raising, calls into the host by name, and the arrays
// of the properties report.  Declarations only; one function a line between
// the markers, so that tools can read the list (the Windows import library
// is made from it).  A raising call does not return: the run-time first
// releases every block registered since the innermost open bracket.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records.h"

extern "C" {
// One function a line, for the tools that read this list:
// clang-format off
// functions: libemlrt

/* Life cycle. */
volatile bool* emlrtGetBreakCheckFlagAddressR2012b(void);
void emlrtCreateRootTLS(void** slot, ModuleContext* context, void* reserved, std::int32_t threadCount);
void emlrtDestroyRootTLS(void** slot);
void emlrtClearAllocCountR2012b(const RuntimeFrame* frame, bool enabled, std::uint32_t count, const char* name);
void emlrtEnterRtStackR2012b(const RuntimeFrame* frame);
void emlrtLeaveRtStackR2012b(const RuntimeFrame* frame);
bool emlrtFirstTimeR2012b(void* tls);

/* Heap references: blocks released when an error unwinds the bracket. */
void emlrtHeapReferenceStackEnterFcnR2012b(const RuntimeFrame* frame);
void emlrtHeapReferenceStackLeaveFcnR2012b(const RuntimeFrame* frame);
void emlrtPushHeapReferenceStackR2012b(const RuntimeFrame* frame, void* pointerAddress, void (*release)(void*));

/* Memory.  Both allocators return null on failure; free accepts null. */
void* emlrtMallocMex(std::size_t bytes);
void* emlrtCallocMex(std::size_t count, std::size_t size);
void emlrtFreeMex(void* block);
std::uint32_t emlrtSizeMulR2012b(std::uint32_t a, std::uint32_t b, const ErrorSiteRecord* site, const RuntimeFrame* frame);
[[noreturn]] void emlrtHeapAllocationErrorR2012b(const ErrorSiteRecord* site, const RuntimeFrame* frame);

/* Checks, raising at their site. */
void emlrtForLoopVectorCheckR2012b(double first, double step, double last, std::int32_t classCode, std::int32_t count, const ErrorSiteRecord* site, const RuntimeFrame* frame);
double emlrtNonNegativeCheckR2012b(double value, const ValueCheckRecord* site, const RuntimeFrame* frame);
void emlrtCheckBuiltInR2012b(const RuntimeFrame* frame, const ArgumentIdentifier* argument, const mxArray* array, const char* className, bool isComplex, std::uint32_t dimCount, const void* dims);

/* Errors.  Arguments follow the count as (type code, value) pairs: kInt32Class
   and a 32-bit integer, or kCharClass, a length and that many characters. */
[[noreturn]] void emlrtErrorWithMessageIdR2012b(const RuntimeFrame* frame, const ErrorSiteRecord* site, const char* identifier, std::int32_t argumentCount, ...);
[[noreturn]] void emlrtErrMsgIdAndTxt(const RuntimeFrame* frame, const char* identifier, std::int32_t argumentCount, ...);
const mxArray* emlrtCallMATLABR2012b(const RuntimeFrame* frame, std::int32_t outputCount, const mxArray** outputs, std::int32_t inputCount, const mxArray** inputs, const char* functionName, bool moveInputs, const ErrorSiteRecord* site);

/* Arrays. */
mxArray* emlrtCreateCharArray(std::int32_t dimCount, const std::int32_t* dims);
void emlrtInitCharArrayR2013a(const RuntimeFrame* frame, std::int32_t length, const mxArray* array, const char* characters);
mxArray* emlrtCreateString(const char* text);
mxArray* emlrtCreateNumericArray(std::int32_t dimCount, const std::int32_t* dims, std::int32_t classCode, std::int32_t complexity);
mxArray* emlrtCreateNumericMatrix(std::int32_t rows, std::int32_t columns, std::int32_t classCode, std::int32_t complexity);
mxArray* emlrtCreateCellMatrix(std::int32_t rows, std::int32_t columns);
mxArray* emlrtCreateStructMatrix(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount, const char** fieldNames);
void emlrtAssign(const mxArray** slot, const mxArray* array);
const mxArray* emlrtAlias(const mxArray* array);
const mxArray* emlrtAliasP(const mxArray* array);
void emlrtDestroyArray(const mxArray** slot);
void emlrtSetDimensions(mxArray* array, const std::int32_t* dims, std::int32_t dimCount);
mxArray* emlrtReturnArrayR2009a(const mxArray* array);
void emlrtAddField(const mxArray* structArray, const mxArray* value, const char* fieldName, std::int32_t index);
void emlrtNameCapturePostProcessR2013b(const mxArray** slot);

// end of functions
// clang-format on
}
