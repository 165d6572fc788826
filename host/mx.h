// The host's array library (libmx): NaN and infinity, element data, and the
// struct, string, scalar and logical arrays of the properties report.
// Declarations only, one function a line between the markers.
#pragma once

#include <cstdint>

#include "records.h"

extern "C" {
// One function a line, for the tools that read this list:
// clang-format off
// functions: libmx

double mxGetNaN(void);
double mxGetInf(void);
void* mxGetData(const mxArray* array);
void mxSetData(mxArray* array, void* storage);
mxArray* mxCreateStructMatrix_700(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount, const char** fieldNames);
void mxSetFieldByNumber_700(mxArray* structArray, std::int32_t index, std::int32_t fieldNumber, mxArray* value);
mxArray* mxCreateString(const char* text);
mxArray* mxCreateDoubleScalar(double value);
mxArray* mxCreateLogicalMatrix_700(std::int32_t rows, std::int32_t columns);

// end of functions
// clang-format on
}
