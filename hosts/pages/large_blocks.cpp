// Zeroing and huge pages for large element blocks (large_blocks.h).
#include "hosts/pages/large_blocks.h"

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

namespace pages {

#if COMPOSITIONLIST_PAGE_CALLS

namespace {
using Duration = std::chrono::steady_clock::duration;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// What the 512 4 KiB pages of one 2 MiB span cost, faulted in ahead, against
// which each huge-page fault is weighed.
constexpr Duration kSmallPagesSpan = std::chrono::microseconds(700);
// The rule's allowance at most, and the most its balance holds.
constexpr Duration kMostAllowance = std::chrono::milliseconds(8);
constexpr Duration kMostBalance = std::chrono::milliseconds(16);
// Blocks of fewer whole spans get no huge page.
constexpr std::size_t kFewestSpans = 3;

std::uintptr_t roundUp(std::uintptr_t address, std::size_t unit) {
  return (address + unit - 1) & ~(unit - 1);
}
std::uintptr_t roundDown(std::uintptr_t address, std::size_t unit) { return address & ~(unit - 1); }
void* pointer(std::uintptr_t address) { return reinterpret_cast<void*>(address); }

// Faults [first, last) in ahead, whatever pages its advice gives; false
// where the kernel refuses (MADV_POPULATE_WRITE is Linux 5.14's).
bool faultIn(std::uintptr_t first, std::uintptr_t last) {
  return madvise(pointer(first), last - first, MADV_POPULATE_WRITE) == 0;
}

// Faults the whole spans [first, last), advised for huge pages, in ahead
// under large_blocks.h's rule.  A fault that the kernel refuses (one
// without MADV_POPULATE_WRITE) leaves the rest to the writing.
void faultInAhead(std::uintptr_t first, std::uintptr_t last) {
  const auto spans = static_cast<Duration::rep>((last - first) / kHugePage);
  Duration balance = std::min(kMostAllowance, kSmallPagesSpan * spans / 4);
  for (std::uintptr_t span = first; span < last;) {
    const auto start = std::chrono::steady_clock::now();
    if (!faultIn(span, span + kHugePage)) return;
    span += kHugePage;
    balance = std::min(balance + kSmallPagesSpan - (std::chrono::steady_clock::now() - start),
                       kMostBalance);
    if (balance >= balance.zero()) continue;
    // A losing trend: the rest from 4 KiB pages.
    if (span < last && madvise(pointer(span), last - span, MADV_NOHUGEPAGE) == 0)
      faultIn(span, last);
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
  if (last < first + kFewestSpans * kHugePage) return;
  if (madvise(pointer(first), last - first, MADV_HUGEPAGE) != 0) return;  // no huge pages here
  faultInAhead(first, last);
}

#else  // the portable path

void prepareLargeBlock(void* block, std::size_t bytes, bool zeroed, std::size_t) {
  if (zeroed) std::memset(block, 0, bytes);
}

#endif

}  // namespace pages
