// The Octave module's large element blocks, and the handing over of a
// returned result's block to Octave as the storage of the Octave value the
// user receives, without a copy (handover.cpp says how and why):
//   void* block = handover::allocate(bytes, 0);  // handover::takes(bytes, ...); reads as zeros
//   mxSetData(result, block);                  // the module's call: noted beside the array
//   mxArray* y = handover::returned(result);   // y wraps an Octave value owning the elements
// Where this Octave build cannot take the route, takes() is always false
// and returned() gives back the array it is handed.
#pragma once

#include <cstddef>

#include "host/records.h"

namespace handover {

// Whether a block of this size comes from allocate(); `unwritten` says that
// it is a zeroed block which the module does not write at once.
bool takes(std::size_t bytes, bool unwritten);

// A zeroed block of at least `bytes`, whose first `writtenAtOnce` bytes the
// module writes whole right after (standin::prepareLargeBlock); null when
// the system refuses it.
void* allocate(std::size_t bytes, std::size_t writtenAtOnce);

// Releases the block if it is one of allocate()'s and says whether it was.
bool release(void* block);

// The array is about to be destroyed: a block noted for it goes with it,
// as an array's data goes with the array.
void destroyed(const mxArray* array);

// The call ends in an error: the blocks noted for arrays that were never
// returned are released (Octave destroys the arrays themselves).
void abandon();

// What the host receives for the array the module returns.
mxArray* returned(mxArray* array);

// The module's mxSetData(array, data): a block of allocate() is noted
// beside the array, which then holds no data, and true is returned; for any
// other block false, and the array is Octave's to give it.
bool note(mxArray* array, void* data);

// The block noted beside the array, which the module's mxGetData returns;
// null for none.
void* noted(const mxArray* array);

}  // namespace handover
