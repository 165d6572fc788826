// The result handed to Octave (handover.h), where the route is taken
// (hosts/adoption/route.h): the block the module wrote its elements into
// is the very block that an Octave array adopts as its storage at the
// return (adoption.h), and the value reaches Octave through an array of
// Octave's MEX context, which Octave returns as it is.
//   y = compositionList_mex(10, 20): the 1e8 elements the module wrote are
//   y's storage, where it wrote them; none is copied or moved.
// Why each step: docs/performance.md, "How a result reaches Octave without
// a copy".
#include "hosts/octave/handover.h"

#include <cstddef>

#include "hosts/adoption/adoption.h"
#include "hosts/adoption/route.h"
#include "hosts/octave/blocks.h"

// mxarray.h before mexproto.h: the whole mxArray class, which mexproto.h
// would include with its type names only.
// clang-format off
#include <octave/mxarray.h>
#include <octave/mexproto.h>
// clang-format on

namespace handover {

#if COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE

// A failure to make the value leaves through here to the run-time's
// boundary, which ends the call with its out-of-memory error; the block
// has been released by then, by adoption.h or below.
mxArray* resultForOctave(mxArray* array) {
  const blocks::Held held = blocks::takeForOctaveValue(array);
  if (held.block == nullptr) return array;
  try {
    const std::size_t bytes = mxGetNumberOfElements(array) * mxGetElementSize(array);
    if (mxIsDouble(array) && !mxIsComplex(array) && !mxIsSparse(array) &&
        mxGetNumberOfDimensions(array) == 2 && bytes == held.bytes) {
      blocks::giveToOctave(held.block);
      return static_cast<mxArray*>(
          adoption::adoptedArray(mxDOUBLE_CLASS, held.block, mxGetM(array), mxGetN(array)));
    }
    // The block holds every element the array has: the module wrote them
    // (blocks.h), and sized the array by them.
    blocks::setArrayDataCopy(array, held.block, bytes);
    blocks::release(held.block);
    return array;
  } catch (...) {
    if (blocks::ownerOf(held.block) == blocks::Owner::kOwn) blocks::release(held.block);
    throw;
  }
}

#else  // Octave's own path

mxArray* resultForOctave(mxArray* array) { return array; }

#endif

}  // namespace handover
