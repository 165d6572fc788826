// Zeroing and huge-page advice for large element blocks (large_blocks.h).
#include "hosts/standin/large_blocks.h"

#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace standin {

#if defined(MADV_DONTNEED) && defined(MADV_HUGEPAGE)

namespace {
constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::uintptr_t roundUp(std::uintptr_t address, std::size_t unit) {
  return (address + unit - 1) & ~(unit - 1);
}
std::uintptr_t roundDown(std::uintptr_t address, std::size_t unit) { return address & ~(unit - 1); }
}  // namespace

void prepareLargeBlock(void* block, std::size_t bytes, bool zeroed) {
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t end = begin + bytes;
  if (zeroed) {
    const std::uintptr_t first = roundUp(begin, kPage);
    const std::uintptr_t last = roundDown(end, kPage);
    std::memset(block, 0, first - begin);
    std::memset(reinterpret_cast<void*>(last), 0, end - last);
    if (madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0)
      std::memset(reinterpret_cast<void*>(first), 0, last - first);
  }
  if (bytes >= kAdvisedBelow) return;
  const std::uintptr_t first = roundUp(begin, kHugePage);
  const std::uintptr_t last = roundDown(end, kHugePage);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

#else

void prepareLargeBlock(void* block, std::size_t bytes, bool zeroed) {
  if (zeroed) std::memset(block, 0, bytes);
}

#endif

}  // namespace standin
