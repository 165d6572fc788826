// A block of elements made the storage of an Octave value, without a copy,
// where this Octave takes that route (route.h): the block comes from the
// allocator that Octave's array of its class frees its storage with, is
// written whole, and is adopted by an Octave array, whose value reaches the
// caller through an array of the MEX context, which Octave returns as it is.
//   void* block = adoption::allocate(mxDOUBLE_CLASS, 30);   // 10-by-3, unset
//   ... write all 30 doubles ...
//   plhs[0] = adoption::adoptedArray(mxDOUBLE_CLASS, block, 10, 3);  // Octave's from here
// The module's result (hosts/octave/handover.cpp) and the block functions'
// (blocks/result.cpp) take this one way.  The header names no mxArray, which
// a MEX file's mex.h declares as void and Octave's own headers as a class:
// an array is a void* here, the mxArray* of either.
#pragma once

#include <octave/mxtypes.h>

#include <cstddef>

namespace adoption {

// From this many bytes on a result is adopted rather than left to Octave's
// copy: from here adoption costs less, in a session's first call and in a
// loop of calls; at half of it the two cost the same (docs/performance.md,
// "How a result reaches Octave without a copy").
inline constexpr std::size_t kAdoptedBytes = std::size_t{128} << 10;

// A block of `count` elements of the numeric class `id` (one of the ten:
// double, single, the eight integer classes), unset, from the allocator of
// Octave's array of that class: std::allocator<T>, operator new, on the
// route.  Throws std::bad_alloc where it cannot be had.
void* allocate(mxClassID id, std::size_t count);

// Gives back a block of allocate(id, count) that no array has adopted.
void release(mxClassID id, void* block, std::size_t count);

// The real rows-by-columns array of class `id` whose storage is `block`, of
// allocate(id, rows * columns) and every element written: an array of the
// MEX context wrapping the Octave value that owns the block, which Octave
// returns as it is.  The block is taken over whatever happens: from the
// call on it is the value's, or, where this Octave offers no such wrapper,
// copied into an ordinary array and released, and on a throw (no memory for
// the value) it has been released.
void* adoptedArray(mxClassID id, void* block, std::size_t rows, std::size_t columns);

}  // namespace adoption
