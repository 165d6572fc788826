// The array calls of the module that Octave names differently: the "_700"
// entries take 32-bit sizes and indices, Octave's take its 64-bit mwSize.
// Each forwards unchanged, e.g. mxCreateStructMatrix_700(1, 1, 4, names)
// is Octave's mxCreateStructMatrix(1, 1, 4, names).
#include <cstdint>

// clang-format off
#include "host/mx.h"  // first: its mxArray is the class Octave's calls take

#include <octave/octave-config.h>
#include <octave/mexproto.h>
// clang-format on

extern "C" {

mxArray* mxCreateStructMatrix_700(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount,
                                  const char** fieldNames) {
  return mxCreateStructMatrix(rows, columns, fieldCount, fieldNames);
}

void mxSetFieldByNumber_700(mxArray* structArray, std::int32_t index, std::int32_t fieldNumber,
                            mxArray* value) {
  mxSetFieldByNumber(structArray, index, fieldNumber, value);
}

mxArray* mxCreateLogicalMatrix_700(std::int32_t rows, std::int32_t columns) {
  return mxCreateLogicalMatrix(rows, columns);
}

}  // extern "C"
