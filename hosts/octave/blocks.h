// The one owner of the Octave module's blocks: it decides where a block
// comes from (a slot of pools.h, a block of its own, or Octave's
// allocator), where it goes back to, and which array holds it as its data.
// The back end and the module's mxSetData and mxGetData ask it:
//   void* block = blocks::allocate(bytes, true, written);  // the result's elements
//   blocks::setArrayData(result, block);                   // mxSetData: the array's from here
//   blocks::release(other);                                // a block that no array holds
// Small blocks are slots, without Octave's bookkeeping.  Where results
// become Octave's values (hosts/adoption/route.h), the block that the
// module writes whole at once, from adoption::kAdoptedBytes on, is the very
// block that the value's array adopts (handover.cpp): its written part
// alone, from the allocator that array frees with.  Zeroed blocks of some
// size that the module does not write at once are its own on every path,
// whose zeros then cost nothing untouched: exactly their pages where the
// page calls are made, else the C library's.  The rest are Octave's.
// Why: docs/performance.md, "How a result reaches Octave without a copy".
#pragma once

#include <cstddef>

#include "host/records.h"

namespace blocks {

enum class Owner {
  kNone,    // a null block
  kPool,    // a slot of pools.h
  kOwn,     // its own: an adoptable block, or one of pages (or the C library's)
  kOctave,  // Octave's mxMalloc or mxCalloc
};

// ---- The back end's blocks (backend.h). -------------------------------------

// A block for `bytes`, zeroed if asked, whose first `writtenAtOnce` bytes
// the module writes whole right after; null when it cannot be had.  The
// module never touches a zeroed block of which it writes part at once
// (0 < writtenAtOnce <= bytes) past writtenAtOnce, so that block is that
// part alone, on every path.
void* allocate(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce);
// A block that no array holds goes back to where it came from; null is let be.
void release(void* block);
Owner ownerOf(const void* block);

// ---- Blocks that arrays hold. -------------------------------------------------

// The module's mxSetData(array, block), exactly as Octave's but for the
// module's own blocks: the array drops the block it held, without freeing
// it, and holds this one.  A slot is copied whole into a block of Octave's
// for array data (a backend::BlockRefused with its bytes, the slot still
// the caller's, where that cannot be had), and so is a block of pages or
// of the C library's; an adoptable block stays what it is, held for the
// array.
void setArrayData(mxArray* array, void* block);
// The module's mxGetData: the adoptable block held for the array, or the
// array's data.
void* arrayData(const mxArray* array);
// The array is about to be destroyed: the block held for it goes too.
void releaseWithArray(const mxArray* array);
// The call ends in an error: every block held for an array goes (Octave
// destroys the arrays themselves).
void releaseHeldByArrays();

// ---- The result handed to Octave (handover.cpp). ------------------------------

// The adoptable block held for an array that is to become Octave's own
// value, and its bytes; the array from now holds nothing.  Null where the
// array holds no such block.
struct Held {
  void* block;
  std::size_t bytes;  // the part the module wrote, all of the block
};
Held takeForOctaveValue(mxArray* array);
// An adoptable block is handed to Octave's array (adoption.h), which takes
// it over: it is no block of the back end's from here.
void giveToOctave(void* block);
// The array's data becomes a copy of `bytes` from `elements`, in a block
// of Octave's that the array owns (a backend::BlockRefused where it cannot
// be had): Octave's own path for a result that cannot become a value as it
// is.
void setArrayDataCopy(mxArray* array, const void* elements, std::size_t bytes);

}  // namespace blocks
