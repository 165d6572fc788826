// Large element blocks, shared by the array back ends.  The first touch of
// fresh pages, not the writing, is most of what a large result costs, so a
// block of kLargeBlock bytes or more is zeroed by the kernel rather than
// written, and backed by huge pages where the kernel allows:
//   void* block = std::malloc(bytes);   // bytes >= kLargeBlock
//   standin::prepareLargeBlock(block, bytes, true);   // reads as zeros
#pragma once

#include <cstddef>

namespace standin {

// 4 MiB: the least size sure to hold one whole aligned 2 MiB span.
inline constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

// Prepares a block just taken from an allocator, before anything touches
// it.  With `zeroed` the kernel drops the block's whole pages (an anonymous
// page dropped reads as zeros and costs nothing until touched) and the
// partial pages at its ends are zeroed by hand; then its whole aligned
// 2 MiB spans are advised for huge pages, cleared and mapped in one fault
// instead of 512 (about four times faster here).  Where the kernel offers
// neither, a zeroed block is simply written with zeros.
void prepareLargeBlock(void* block, std::size_t bytes, bool zeroed);

}  // namespace standin
