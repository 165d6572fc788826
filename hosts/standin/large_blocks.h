// Large element blocks, shared by the array back ends.  The first touch of
// fresh pages, not the writing, is most of what a large result costs, so a
// block of kLargeBlock bytes or more is zeroed by the kernel rather than
// written, and one below kAdvisedBelow is backed by huge pages where the
// kernel allows:
//   void* block = std::malloc(bytes);   // bytes >= kLargeBlock
//   standin::prepareLargeBlock(block, bytes, true);   // reads as zeros
//
// Why only below 64 MiB.  Advised, fresh memory was first written five
// times faster than unadvised when the memory freed just before was taken
// again (calls in a loop), but up to five times slower after an idle spell
// of a second or more, in fresh processes and in one alike: 800 MB took
// 0.056 to 1.65 s advised (median 0.78 s) and 0.29 to 0.33 s unadvised,
// 32 MB 2 to 79 ms advised and 10 to 18 ms unadvised (bench/huge_pages.sh).
// Here the kernel hands free 2 MiB blocks back to the machine's host after
// such a spell (free page reporting), and a huge page of them is made anew
// at its first touch; elsewhere the advice can make a first touch wait for
// memory to be compacted.  The worst extra wait grows with the block: at
// most about a tenth of a second below 64 MiB, which a loop of calls
// repays many times over, but over a second for the largest results,
// which a user calling the function by hand would wait at every call.
#pragma once

#include <cstddef>

namespace standin {

// From 4 MiB on a block is large.
inline constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
// Blocks of fewer bytes are advised for huge pages.
inline constexpr std::size_t kAdvisedBelow = std::size_t{64} << 20;

// Prepares a block just taken from an allocator, before anything touches
// it.  With `zeroed` the kernel drops the block's whole pages (an anonymous
// page dropped reads as zeros and costs nothing until touched) and the
// partial pages at its ends are zeroed by hand.  A block of fewer than
// kAdvisedBelow bytes then has its whole aligned 2 MiB spans advised for
// huge pages, cleared and mapped in one fault instead of 512.  Where the
// kernel offers neither, a zeroed block is simply written with zeros.
void prepareLargeBlock(void* block, std::size_t bytes, bool zeroed);

}  // namespace standin
