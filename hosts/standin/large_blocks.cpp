// Zeroing and huge pages for large element blocks (large_blocks.h).
#include "hosts/standin/large_blocks.h"

#include <cstring>

#if COMPOSITIONLIST_PAGE_CALLS
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

// Linux's value, for C libraries older than it (before glibc 2.35); the
// kernel refuses it before Linux 5.14, and faultInAhead() then stops.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
#endif

namespace standin {

#if COMPOSITIONLIST_PAGE_CALLS

namespace {
constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// What the 512 faults of 4 KiB pages that make one 2 MiB span cost here
// (about 0.9 ms), against which each huge-page fault is weighed.
constexpr std::chrono::steady_clock::duration kSmallPagesSpan = std::chrono::milliseconds(1);
// The most that fast huge pages save up for slow ones to come: somewhat
// more than one slow fault costs beyond small pages (about 6 ms), so that
// one slow fault among fast ones is borne.
constexpr std::chrono::steady_clock::duration kMostSaved = std::chrono::milliseconds(8);

std::uintptr_t roundUp(std::uintptr_t address, std::size_t unit) {
  return (address + unit - 1) & ~(unit - 1);
}
std::uintptr_t roundDown(std::uintptr_t address, std::size_t unit) { return address & ~(unit - 1); }
void* pointer(std::uintptr_t address) { return reinterpret_cast<void*>(address); }

// Faults [first, last) in ahead, whole huge pages, each fault timed and
// weighed against small pages: what the faults so far saved, at most
// kMostSaved.  Once a slow fault has spent more than that (at once if the
// first is slow), the rest is left to 4 KiB pages at its first touch, so
// that a call loses at most one slow fault against small pages.  So is
// everything after a fault that the kernel refuses (one without
// MADV_POPULATE_WRITE, before Linux 5.14).
void faultInAhead(std::uintptr_t first, std::uintptr_t last) {
  std::chrono::steady_clock::duration saved{0};
  for (std::uintptr_t span = first; span < last; span += kHugePage) {
    const auto start = std::chrono::steady_clock::now();
    const bool made = madvise(pointer(span), kHugePage, MADV_POPULATE_WRITE) == 0;
    saved =
        std::min(saved + kSmallPagesSpan - (std::chrono::steady_clock::now() - start), kMostSaved);
    if (made && saved >= saved.zero()) continue;
    const std::uintptr_t rest = made ? span + kHugePage : span;
    if (rest < last) madvise(pointer(rest), last - rest, MADV_NOHUGEPAGE);
    return;
  }
}
}  // namespace

void prepareLargeBlock(void* block, std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
  if (zeroed) {
    const std::uintptr_t first = roundUp(begin, kPage);
    const std::uintptr_t last = roundDown(begin + bytes, kPage);
    std::memset(block, 0, first - begin);
    std::memset(pointer(last), 0, begin + bytes - last);
    if (madvise(pointer(first), last - first, MADV_DONTNEED) != 0)
      std::memset(pointer(first), 0, last - first);
  }
  // The written part's spans, the partial one at its end too where the
  // block holds all of it: one huge page costs less than its 4 KiB pages
  // even when the elements fill only a little of it.
  const std::uintptr_t first = roundUp(begin, kHugePage);
  const std::uintptr_t last = std::min(roundUp(begin + std::min(writtenAtOnce, bytes), kHugePage),
                                       roundDown(begin + bytes, kHugePage));
  if (last <= first) return;
  if (madvise(pointer(first), last - first, MADV_HUGEPAGE) != 0) return;  // no huge pages here
  faultInAhead(first, last);
}

#else  // the portable path

void prepareLargeBlock(void* block, std::size_t bytes, bool zeroed, std::size_t) {
  if (zeroed) std::memset(block, 0, bytes);
}

#endif

}  // namespace standin
