// The copy that an Octave array takes in place of a pooled block (pools.h).
#include "hosts/octave/pools.h"

#include <cstring>

// mxarray.h before mexproto.h: the whole mxArray class, which mexproto.h
// would include with its type names only.
// clang-format off
#include <octave/octave-config.h>
#include <octave/mxarray.h>
#include <octave/mexproto.h>
// clang-format on

namespace pools {

// mxArray::malloc makes the blocks of Octave's own arrays, which they free
// with themselves: one entry in Octave's list of the blocks that outlive a
// call, where mxMalloc and mexMakeMemoryPersistent make three changes.
void* forArray(void* block) {
  if (block == nullptr) return nullptr;
  const bool header = headers.holds(block);
  if (!header && !elements.holds(block)) {
    mexMakeMemoryPersistent(block);
    return block;
  }
  const std::size_t bytes = header ? headers.kBytes : elements.kBytes;
  void* copy = mxArray::malloc(bytes);
  std::memcpy(copy, block, bytes);
  give(block);
  return copy;
}

}  // namespace pools
