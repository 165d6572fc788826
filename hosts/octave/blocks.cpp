// The owner of the Octave module's blocks (blocks.h): the slots of pools.h,
// the blocks of its own of this file (mappings, or the C library's) and
// Octave's allocator, and which array holds a mapping as its data until the
// array is returned, destroyed or abandoned by an error.
#include "hosts/octave/blocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "hosts/octave/pools.h"
#include "hosts/octave/route.h"
#include "hosts/standin/backend.h"
#include "hosts/standin/large_blocks.h"

#if COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE
#include <sys/mman.h>
#include <unistd.h>
#endif

// mxarray.h before mexproto.h: the whole mxArray class, which mexproto.h
// would include with its type names only.
// clang-format off
#include <octave/mxarray.h>
#include <octave/mexproto.h>
#include <octave/quit.h>
// clang-format on

namespace blocks {
namespace {

// Where results become Octave's values, a block from standin::kLargeBlock
// on is a mapping, so that a result of that size can move its pages (below
// it Octave's copy of warm memory is cheap).  On every path a zeroed block
// from kUnwrittenBytes on that the module does not write at once (the
// intermediates) is the back end's own, whose zeros cost nothing until
// touched, where mxCalloc would write them: a mapping where results become
// Octave's values, else a block of the C library's calloc, which leaves
// fresh pages as they are.
constexpr bool kMappings = COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE;
constexpr std::size_t kUnwrittenBytes = std::size_t{256} << 10;

// A block of the back end's own, the block at its start.
struct OwnBlock {
  void* block;
  std::size_t length;    // a mapping's: whole huge pages, less what prepareMove gave back
  const mxArray* array;  // the array that holds it as its data (a mapping only); null for none
};

std::vector<OwnBlock> gOwnBlocks;

OwnBlock* ownBlockOf(const void* block) {
  for (OwnBlock& own : gOwnBlocks) {
    if (own.block == block) return &own;
  }
  return nullptr;
}

OwnBlock* mappingHeldBy(const mxArray* array) {
  for (OwnBlock& own : gOwnBlocks) {
    if (own.array == array) return &own;
  }
  return nullptr;
}

// Made and given back with the system's pages, at the end of this file.
void* newOwnBlock(std::size_t bytes, std::size_t writtenAtOnce);
void releaseOwn(OwnBlock* own);  // the block goes, and its record

// Who owns a block: the one answer that ownerOf, release and setArrayData
// give, inline where they ask it, so that a slot goes back to its pool
// after two comparisons.
inline Owner owner(const void* block) {
  if (block == nullptr) return Owner::kNone;
  if (pools::holds(block)) return Owner::kPool;
  if (ownBlockOf(block) != nullptr) return Owner::kOwn;
  return Owner::kOctave;
}

// ---- Where a block comes from. --------------------------------------------------

bool isOwn(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  return (kMappings && bytes >= standin::kLargeBlock) ||
         (zeroed && writtenAtOnce == 0 && bytes >= kUnwrittenBytes);
}

// The two paths past the pools, this one and newOwnBlock() (with the
// system's pages, below), are kept out of allocate(), so that a slot is
// taken without their set-up.
//
// Octave's allocators raise Octave's error when the system refuses the
// block; the run-time wants a null, to raise its own out-of-memory error.
// A large block comes from mxMalloc: mxCalloc would write zeros through
// every page before the module writes its elements.
[[gnu::noinline]] void* fromOctave(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  try {
    if (bytes < standin::kLargeBlock) return zeroed ? mxCalloc(bytes, 1) : mxMalloc(bytes);
    void* block = mxMalloc(bytes);
    if (block != nullptr) standin::prepareLargeBlock(block, bytes, zeroed, writtenAtOnce);
    return block;
  } catch (const octave::execution_exception&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Octave's block of `bytes` for an array's data, from mxArray::malloc or
// mxMalloc, which raise Octave's error where the system refuses it: then a
// BlockRefused with its bytes, for the run-time's message.
void* octaveBlock(std::size_t bytes, void* (*allocate)(std::size_t)) {
  try {
    return allocate(bytes);
  } catch (const octave::execution_exception&) {
    throw backend::BlockRefused(bytes);
  }
}

// The data of an array that Octave frees with it: a copy of `bytes` from
// `block` in a block of mxArray::malloc, which makes the blocks of Octave's
// own arrays: one change to Octave's list of the blocks that outlive a
// call, where mxMalloc and mexMakeMemoryPersistent make three.  A
// BlockRefused, `block` still the caller's, where that cannot be had.
void setDataCopy(mxArray* array, const void* block, std::size_t bytes) {
  void* copy = octaveBlock(bytes, &mxArray::malloc);
  std::memcpy(copy, block, bytes);
  array->set_data(copy);
}

}  // namespace

// ---- The back end's blocks. -------------------------------------------------------

void* allocate(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  if (void* slot = pools::take(bytes, zeroed)) return slot;
  if (isOwn(bytes, zeroed, writtenAtOnce)) return newOwnBlock(bytes, writtenAtOnce);
  return fromOctave(bytes, zeroed, writtenAtOnce);
}

void release(void* block) {
  // clang-format off
  switch (owner(block)) {
    case Owner::kNone:    return;
    case Owner::kPool:    pools::give(block); return;
    case Owner::kOwn:     releaseOwn(ownBlockOf(block)); return;
    case Owner::kOctave:  mxFree(block); return;
  }
  // clang-format on
}

Owner ownerOf(const void* block) { return owner(block); }

// ---- Blocks that arrays hold. -----------------------------------------------------

void setArrayData(mxArray* array, void* block) {
  if (OwnBlock* held = mappingHeldBy(array)) held->array = nullptr;
  switch (owner(block)) {
    case Owner::kNone:
      array->set_data(nullptr);
      return;
    case Owner::kPool:
      // Copied whole: the array's size is not known yet.
      setDataCopy(array, block, pools::slotBytes(block));
      pools::give(block);
      return;
    case Owner::kOwn: {
      OwnBlock* own = ownBlockOf(block);
      if (kMappings) {
        own->array = array;
        array->set_data(nullptr);  // whatever it held is dropped, as Octave's mxSetData drops it
        return;
      }
      // The C library's block becomes Octave's, as a slot does.
      setDataCopy(array, block, own->length);
      releaseOwn(own);
      return;
    }
    case Owner::kOctave:
      mexMakeMemoryPersistent(block);  // the array's now, not the call's
      array->set_data(block);
      return;
  }
}

void* arrayData(const mxArray* array) {
  if (const OwnBlock* held = mappingHeldBy(array)) return held->block;
  return array->get_data();
}

void releaseWithArray(const mxArray* array) {
  if (OwnBlock* held = mappingHeldBy(array)) releaseOwn(held);
}

void releaseHeldByArrays() {
  for (std::size_t i = 0; i < gOwnBlocks.size();) {
    if (gOwnBlocks[i].array != nullptr) {
      releaseOwn(&gOwnBlocks[i]);  // the last record takes its place
    } else {
      i++;
    }
  }
}

// ---- The result handed to Octave. ---------------------------------------------------

void* takeForOctaveValue(mxArray* array) {
  OwnBlock* held = mappingHeldBy(array);
  if (held == nullptr) return nullptr;
  held->array = nullptr;
  return held->block;
}

void setArrayDataCopy(mxArray* array, const void* elements, std::size_t bytes) {
  void* copy = octaveBlock(bytes, &mxMalloc);
  std::memcpy(copy, elements, bytes);
  mexMakeMemoryPersistent(copy);
  array->set_data(copy);
}

// ---- The system's pages. -------------------------------------------------------------
//
// Every call that maps, unmaps or moves pages is here, made only where
// results become Octave's values (route.h's switch, on large_blocks.h's);
// elsewhere the back end's own blocks are the C library's.

#if COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE

namespace {

std::size_t pageSize() {
  static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

std::uintptr_t roundUp(std::uintptr_t value, std::size_t unit) {
  return (value + unit - 1) / unit * unit;
}
std::uintptr_t roundDown(std::uintptr_t value, std::size_t unit) { return value / unit * unit; }
std::uintptr_t address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }
void* pointer(std::uintptr_t address) { return reinterpret_cast<void*>(address); }

// A mapping aligned to a huge page and a whole number of them long, so that
// huge pages (large_blocks.h) can back all of it and the kernel can move it
// by whole huge pages.  Fresh pages read as zeros.
[[gnu::noinline]] void* newOwnBlock(std::size_t bytes, std::size_t writtenAtOnce) {
  const std::size_t length = roundUp(bytes, kHugePage);
  if (length < bytes || length + kHugePage < length) return nullptr;  // bytes near SIZE_MAX
  void* const raw =
      mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const std::uintptr_t begin = roundUp(address(raw), kHugePage);
  if (begin > address(raw)) munmap(raw, begin - address(raw));
  munmap(pointer(begin + length), address(raw) + kHugePage - begin);
  void* const block = pointer(begin);
  try {
    gOwnBlocks.push_back({block, length, nullptr});
  } catch (const std::bad_alloc&) {
    munmap(block, length);
    return nullptr;
  }
  standin::prepareLargeBlock(block, length, false, writtenAtOnce);
  return block;
}

void releaseOwn(OwnBlock* own) {
  munmap(own->block, own->length);
  *own = gOwnBlocks.back();
  gOwnBlocks.pop_back();
}

// Whether every page of [first, first + length) is mapped: msync fails
// with ENOMEM on a gap and does nothing else to anonymous pages.
bool mapped(std::uintptr_t first, std::size_t length) {
  return msync(pointer(first), length, MS_ASYNC) == 0;
}

}  // namespace

void prepareMove(void* block, std::size_t bytes) {
  OwnBlock* mapping = ownBlockOf(block);
  const std::uintptr_t used = roundUp(address(block) + bytes, pageSize());
  const std::uintptr_t end = address(block) + mapping->length;
  if (used < end) {
    munmap(pointer(used), end - used);
    mapping->length = used - address(block);
  }
  standin::settleLargeBlock(block, mapping->length);
}

// A refused mremap has either left its destination as it was (refused
// before the kernel unmaps anything, e.g. near vm.max_map_count), and the
// pages are copied into it, or unmapped it, and they are copied into fresh
// pages mapped there.
void moveMapping(void* to, void* block, std::size_t bytes) {
  const std::size_t page = pageSize();
  const std::uintptr_t target = address(to);
  const std::uintptr_t source = address(block);
  const std::uintptr_t first = roundUp(target, page);
  const std::uintptr_t last = roundDown(target + bytes, page);
  if (target % page != source % page || last <= first) {
    std::memcpy(to, block, bytes);
    releaseOwn(ownBlockOf(block));
    return;
  }
  std::memcpy(to, block, first - target);
  std::memcpy(pointer(last), pointer(source + (last - target)), target + bytes - last);
  void* const pages = pointer(source + (first - target));
  const std::size_t length = last - first;
  if (mremap(pages, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, pointer(first)) == MAP_FAILED) {
    if (!mapped(first, length) &&
        mmap(pointer(first), length, PROT_READ | PROT_WRITE,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED) {
      // The hole stays in the middle of the allocator's live block:
      // released, the allocator would hand its pages out again, and any
      // touch of them faults, so no way on is sound.
      std::abort();
    }
    std::memcpy(pointer(first), pages, length);
  }
  releaseOwn(ownBlockOf(block));
}

#else

namespace {

// The C library's zeroed block: its calloc leaves the fresh pages of a
// large block as they are, which read as zeros.
[[gnu::noinline]] void* newOwnBlock(std::size_t bytes, std::size_t) {
  void* const block = std::calloc(bytes, 1);
  if (block == nullptr) return nullptr;
  try {
    gOwnBlocks.push_back({block, bytes, nullptr});
  } catch (const std::bad_alloc&) {
    std::free(block);
    return nullptr;
  }
  return block;
}

void releaseOwn(OwnBlock* own) {
  std::free(own->block);
  *own = gOwnBlocks.back();
  gOwnBlocks.pop_back();
}

}  // namespace

#endif

}  // namespace blocks
