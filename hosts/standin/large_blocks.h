// Large element blocks, shared by the array back ends.  The first touch of
// fresh pages, not the writing, is most of what a large result costs, so a
// block of kLargeBlock bytes or more is zeroed by the kernel rather than
// written, and one below kAdvisedBelow is backed by huge pages where the
// kernel allows:
//   void* block = std::malloc(bytes);   // bytes >= kLargeBlock
//   standin::prepareLargeBlock(block, bytes, true);   // reads as zeros
//
// Why only below 64 MiB.  Advised, fresh memory is first written several
// times faster than unadvised when the memory freed just before is taken
// again (calls in a loop), but after an idle spell its first touch can wait
// far longer: the kernel may have handed free 2 MiB blocks back to the
// machine's host (free page reporting), or must compact memory, to make a
// huge page.  That wait grows with the block: a small part of a call below
// 64 MiB, which a loop of calls repays, but more than the whole call for
// the largest results (the figures: bench/huge_pages.sh, and the README's
// performance section).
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
