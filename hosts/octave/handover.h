// The result handed to Octave: where this Octave build takes the route
// (hosts/adoption/route.h), a large result's block becomes the storage of
// the Octave value that the user receives, without a copy; elsewhere
// Octave's own path.
//   mxSetData(result, block);                        // held for the array (blocks.h)
//   mxArray* y = handover::resultForOctave(result);  // wraps a value owning the elements
#pragma once

#include "host/records.h"

namespace handover {

// What Octave receives for the array that the module returns: an array of
// Octave's MEX context wrapping a value whose storage is the result's
// block, or, where the array holds no adoptable block, the array itself.
mxArray* resultForOctave(mxArray* array);

}  // namespace handover
