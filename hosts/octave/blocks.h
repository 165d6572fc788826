// The one owner of the Octave module's blocks: it decides where a block
// comes from (a slot of pools.h, a block of its own, or Octave's
// allocator), where it goes back to, and which array holds it as its data.
// The back end and the module's mxSetData and mxGetData ask it:
//   void* block = blocks::allocate(bytes, true, bytes);  // the result's elements
//   blocks::setArrayData(result, block);                 // mxSetData: the array's from here
//   blocks::release(other);                              // a block that no array holds
// Small blocks are slots, without Octave's bookkeeping.  Where results
// become Octave's values (route.h), large blocks are mappings of its own,
// so that a result's pages can move into the value's storage
// (handover.cpp).  Zeroed blocks of some size that the module does not
// write at once are its own on every path, whose zeros then cost nothing
// untouched: mappings there, else the C library's.  The rest are Octave's.
// Why: docs/performance.md, "How a result reaches Octave without a copy".
#pragma once

#include <cstddef>

#include "host/records.h"

namespace blocks {

enum class Owner {
  kNone,    // a null block
  kPool,    // a slot of pools.h
  kOwn,     // its own: a mapping where results become Octave's values, else the C library's
  kOctave,  // Octave's mxMalloc or mxCalloc
};

// Every mapping begins at a huge-page boundary.
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// ---- The back end's blocks (backend.h). -------------------------------------

// A block of at least `bytes`, zeroed if asked, whose first `writtenAtOnce`
// bytes the module writes whole right after; null when it cannot be had.
void* allocate(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce);
// A block that no array holds goes back to where it came from; null is let be.
void release(void* block);
Owner ownerOf(const void* block);

// ---- Blocks that arrays hold. -------------------------------------------------

// The module's mxSetData(array, block), exactly as Octave's but for the
// module's own blocks: the array drops the block it held, without freeing
// it, and holds this one.  A slot is copied whole into a block of Octave's
// for array data (a backend::BlockRefused with its bytes, the slot still
// the caller's, where that cannot be had), and so is a block of the C
// library's; a mapping stays what it is, held for the array.
void setArrayData(mxArray* array, void* block);
// The module's mxGetData: the mapping held for the array, or the array's data.
void* arrayData(const mxArray* array);
// The array is about to be destroyed: the mapping held for it goes too.
void releaseWithArray(const mxArray* array);
// The call ends in an error: every mapping held for an array goes (Octave
// destroys the arrays themselves).
void releaseHeldByArrays();

// ---- The result handed to Octave (handover.cpp). ------------------------------

// The block of an array that is to become Octave's own value: the mapping
// held for the array, which from now holds nothing; the caller releases it.
// Null where the array holds no mapping.
void* takeForOctaveValue(mxArray* array);
// These two only where results become Octave's values (route.h).
// Before a mapping's first `bytes` move: the pages past them go back to the
// system, so that the block they move into costs no more address space
// than Octave's own copy would, and the whole mapping is given one
// huge-page setting (mremap moves pages only within one region).
void prepareMove(void* block, std::size_t bytes);
// The first `bytes` of a mapping move to `to`: the whole pages by the
// kernel where both begin at the same offset within a page, the rest
// copied.  The mapping is released.
void moveMapping(void* to, void* block, std::size_t bytes);
// The array's data becomes a copy of `bytes` from `elements`, in a block
// of Octave's that the array owns (a backend::BlockRefused where it cannot
// be had): Octave's own path for a result that cannot become a value as it
// is.
void setArrayDataCopy(mxArray* array, const void* elements, std::size_t bytes);

}  // namespace blocks
