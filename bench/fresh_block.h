// Fresh memory for the floors: a block mapped anew from the kernel, none
// of whose pages exists until it is first written, with its whole 2 MiB
// spans advised for huge pages on request (the partial spans at its ends
// stay in 4 KiB pages); and that advice for a block of any allocator.
//   void* block = bench::mapFreshBlock(bytes, true);   // nullptr on failure
//   ... write it ...
//   munmap(block, bytes);
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace bench {

// Advises the whole 2 MiB spans of [block, block + bytes) for huge pages.
inline void adviseHugePages(void* block, std::size_t bytes) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const std::uintptr_t begin =
      (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

inline void* mapFreshBlock(std::size_t bytes, bool adviseHuge) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  if (adviseHuge) adviseHugePages(block, bytes);
  return block;
}

}  // namespace bench
