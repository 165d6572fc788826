// The resolved-functions table of the build-properties report: 104 records,
// one for each name that the entry-point function's code (and the library
// code it reaches) was resolved against.  E.g. record 0 says that
// compositionList.m calls "colon" on a double, resolved to ops/colon.m with
// time stamp 1378303188.
#pragma once

#include <cstdint>

#include "host/records.h"

// Records in the table, the rows of the struct array that holds them.
inline constexpr std::int32_t kResolvedFunctionCount = 104;

// Adds the 104 records, in index order, to the 104-by-1 struct array
// without fields that `slot` holds.  The records' values belong to the
// struct array afterwards.
void addResolvedFunctions(const mxArray** slot);

// A new 1-by-1 real uint32 array holding `value`, e.g. the "fileTimeHi" 0.
const mxArray* createUint32Scalar(std::uint32_t value);
