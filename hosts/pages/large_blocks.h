// Large element blocks, shared by the array back ends.  The first touch of
// fresh pages, not the writing, is most of what a large result costs, so a
// block of kLargeBlock bytes or more is zeroed by the kernel rather than
// written, and the part of it that the module writes whole at once (the
// result's elements) is mapped ahead, in huge pages while the kernel makes
// them fast:
//   void* block = std::malloc(bytes);                          // bytes >= kLargeBlock
//   pages::prepareLargeBlock(block, bytes, true, written);   // reads as zeros
//
// Why mapped ahead, and timed.  A huge page is made in one fault instead of
// 512, so advised fresh memory is first written several times faster than
// unadvised in calls back to back.  But after an idle spell the kernel may
// have handed its free 2 MiB blocks back to the machine's host (free page
// reporting), or must compact memory, to make one: a huge-page fault then
// takes 5 to 8 ms, where it took 0.05 to 0.1 ms and the 512 small faults of
// the same span take under 1 ms, and the advised write is several times
// slower instead.  Slow faults come in pairs or runs of four, sometimes in
// long streaks, and fast spells return after them; which a call meets
// cannot be told beforehand.  So the written part is faulted in ahead, one
// huge page at a time, each fault timed against what 4 KiB pages would
// have cost, under this rule: a balance starts at an allowance A, the
// lesser of 8 ms and a quarter of what the block's 4 KiB pages cost; each
// huge fault adds what its 4 KiB pages would have cost less what it took,
// and the balance holds at most 16 ms; once it is below 0, the rest of the
// block comes as 4 KiB pages, faulted in ahead in one call (cheaper than
// the writing's faults).  A block of one or two whole spans gets no huge
// page: one slow fault costs about ten of its spans' 4 KiB pages.  So
// against 4 KiB pages a call loses at most A and the one fault that
// crosses 0, and wins nine tenths of their cost while huge pages come fast
// (the figures, and the rules it was measured against: docs/performance.md).
// Only what the module writes at once is faulted in ahead: a block that
// is never written (the intermediates) costs no memory as long as it is
// not touched, and gets no advice, since the one page of it that is
// written (the cursor's scratch) would become a whole huge page.
//
// No setting of the system is read: the advice is given and the timed
// faults decide alone.  Where transparent huge pages are off ("never"), the
// advice does nothing, and each span is faulted in ahead as the 4 KiB pages
// that the writing would make anyway, in one call rather than 512 faults;
// where they are "always", the advice also lets a fault compact memory
// (defrag "madvise"), and a fault made slow so is given up as any other.
//
// Which path a build takes, decided here once for every file that advises,
// drops or maps pages itself (the Octave back end's blocks of pages build
// on it): COMPOSITIONLIST_PAGE_CALLS is 1 on
// Linux, whose madvise and mmap these calls are, and 0 elsewhere or where
// the build asks for the portable path (COMPOSITIONLIST_PORTABLE: the
// CMake option of that name, the Octave package's make variable).  The
// portable path makes no such call: a large block prepared here is zeroed
// by hand where it must read as zeros, and nothing is advised or faulted
// in ahead.  Values read are the same on both paths.
#pragma once

#include <cstddef>

#if defined(__linux__) && !(defined(COMPOSITIONLIST_PORTABLE) && COMPOSITIONLIST_PORTABLE)
#define COMPOSITIONLIST_PAGE_CALLS 1
#else
#define COMPOSITIONLIST_PAGE_CALLS 0
#endif

namespace pages {

// From 4 MiB on a block is large.
inline constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

// Prepares a block just taken from an allocator, before anything touches
// it.  With `zeroed` the kernel drops the block's whole pages (an anonymous
// page dropped reads as zeros and costs nothing until touched), the partial
// pages at its ends are zeroed by hand, and where the kernel cannot drop
// them the block is written with zeros.  The block's first `writtenAtOnce`
// bytes, which the module writes whole right after, then have their whole
// 2 MiB spans faulted in ahead as above; the rest of the block is left as
// it is.  On the portable path a zeroed block is written with zeros, and
// nothing else is done.  Values read are the same either way.
void prepareLargeBlock(void* block, std::size_t bytes, bool zeroed, std::size_t writtenAtOnce);

}  // namespace pages
