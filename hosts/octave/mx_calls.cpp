// The module's array calls that the Octave back end defines rather than
// taking Octave's: they link into the module's objects in place of
// Octave's, and the export map keeps them inside the module.
//   mxSetData, mxGetData: as Octave's, but for the module's own blocks,
//     which blocks.h owns (a slot, an adoptable block held for the array);
//   the "_700" entries: 32-bit sizes and indices, forwarded unchanged to
//     Octave's, which take its 64-bit mwSize, e.g.
//     mxCreateStructMatrix_700(1, 1, 4, names) is mxCreateStructMatrix(1, 1, 4, names).
#include <cstdint>

// clang-format off
#include "host/mx.h"  // first: its mxArray is the class Octave's calls take
#include "hosts/octave/blocks.h"
#include "hosts/standin/boundary.h"

#include <octave/octave-config.h>
#include <octave/mexproto.h>
// clang-format on

extern "C" {

// Through the run-time's boundary like every other call of the module into
// it: Octave's own calls allocate, and raise Octave's error when the system
// refuses (its mxGetData of an array that Octave passed in records the
// array's data in a std::set of the call).
void mxSetData(mxArray* array, void* data) {
  standin::guard(__func__, nullptr,
                 [&](const standin::Call&) { blocks::setArrayData(array, data); });
}

void* mxGetData(const mxArray* array) {
  return standin::guard(__func__, nullptr,
                        [&](const standin::Call&) { return blocks::arrayData(array); });
}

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
