// Large element blocks, shared by the array back ends.  The first touch of
// fresh pages, not the writing, is most of what a large result costs, so a
// block of kLargeBlock bytes or more is zeroed by the kernel rather than
// written:
//   void* block = std::malloc(bytes);   // bytes >= kLargeBlock
//   standin::prepareLargeBlock(block, bytes, true);   // reads as zeros
//
// No block is advised for huge pages.  Advised, a fresh 800 MB result was
// written in 0.10 s when the previous one had been freed a moment before,
// but in 0.6 to 1.7 s after an idle spell of a second or more, in fresh
// processes and in one alike; unadvised it took 0.31 to 0.38 s every time
// (bench/huge_pages.sh measures both).  Here the spell lets the kernel hand
// freed 2 MiB blocks back to the machine's host (free page reporting), and
// a huge page of them is then made anew at its first touch; elsewhere the
// same advice makes a first touch wait for memory to be compacted.  A
// user's calls are seconds apart, so the steady 0.3 s wins over a best
// case three times faster and a worst five times slower.
#pragma once

#include <cstddef>

namespace standin {

// From 4 MiB on a block is large.
inline constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

// Prepares a block just taken from an allocator, before anything touches
// it.  With `zeroed` the kernel drops the block's whole pages (an anonymous
// page dropped reads as zeros and costs nothing until touched) and the
// partial pages at its ends are zeroed by hand.  Where the kernel cannot
// drop pages, a zeroed block is simply written with zeros.
void prepareLargeBlock(void* block, std::size_t bytes, bool zeroed);

}  // namespace standin
