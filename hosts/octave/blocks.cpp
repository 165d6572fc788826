// The owner of the Octave module's blocks (blocks.h): the slots of pools.h,
// the mappings of this file and Octave's allocator, and which array holds
// a mapping as its data until the array is returned, destroyed or
// abandoned by an error.
#include "hosts/octave/blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "hosts/octave/pools.h"
#include "hosts/octave/route.h"
#include "hosts/standin/large_blocks.h"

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
// it Octave's copy of warm memory is cheap), and so is a zeroed block from
// kUnwrittenBytes on that the module does not write at once (the
// intermediates): the kernel's zeros cost nothing until touched, where
// mxCalloc would write them.
constexpr bool kMappings = COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE;
constexpr std::size_t kUnwrittenBytes = std::size_t{256} << 10;

// A mapping, its block at its start.
struct Mapping {
  void* block;
  std::size_t length;    // whole huge pages, less what prepareMove gave back
  const mxArray* array;  // the array that holds it as its data; null for none
};

std::vector<Mapping> gMappings;

std::size_t pageSize() {
  static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

std::uintptr_t roundUp(std::uintptr_t value, std::size_t unit) {
  return (value + unit - 1) / unit * unit;
}
std::uintptr_t address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }
void* pointer(std::uintptr_t address) { return reinterpret_cast<void*>(address); }

Mapping* mappingOf(const void* block) {
  for (Mapping& mapping : gMappings) {
    if (mapping.block == block) return &mapping;
  }
  return nullptr;
}

Mapping* mappingHeldBy(const mxArray* array) {
  for (Mapping& mapping : gMappings) {
    if (mapping.array == array) return &mapping;
  }
  return nullptr;
}

void unmap(Mapping* mapping) {
  munmap(mapping->block, mapping->length);
  *mapping = gMappings.back();
  gMappings.pop_back();
}

// Who owns a block: the one answer that ownerOf, release and setArrayData
// give, inline where they ask it, so that a slot goes back to its pool
// after two comparisons.
inline Owner owner(const void* block) {
  if (block == nullptr) return Owner::kNone;
  if (pools::holds(block)) return Owner::kPool;
  if (mappingOf(block) != nullptr) return Owner::kMapping;
  return Owner::kOctave;
}

// ---- Where a block comes from. --------------------------------------------------

bool isMapped(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  return kMappings && (bytes >= standin::kLargeBlock ||
                       (zeroed && writtenAtOnce == 0 && bytes >= kUnwrittenBytes));
}

// The two paths past the pools are kept out of allocate(), so that a slot
// is taken without their set-up.
//
// A mapping aligned to a huge page and a whole number of them long, so that
// huge pages (large_blocks.h) can back all of it and the kernel can move it
// by whole huge pages.  Fresh pages read as zeros.
[[gnu::noinline]] void* newMapping(std::size_t bytes, std::size_t writtenAtOnce) {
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
    gMappings.push_back({block, length, nullptr});
  } catch (const std::bad_alloc&) {
    munmap(block, length);
    return nullptr;
  }
  standin::prepareLargeBlock(block, length, false, writtenAtOnce);
  return block;
}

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

}  // namespace

// ---- The back end's blocks. -------------------------------------------------------

void* allocate(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  if (void* slot = pools::take(bytes, zeroed)) return slot;
  if (isMapped(bytes, zeroed, writtenAtOnce)) return newMapping(bytes, writtenAtOnce);
  return fromOctave(bytes, zeroed, writtenAtOnce);
}

void release(void* block) {
  // clang-format off
  switch (owner(block)) {
    case Owner::kNone:     return;
    case Owner::kPool:     pools::give(block); return;
    case Owner::kMapping:  unmap(mappingOf(block)); return;
    case Owner::kOctave:   mxFree(block); return;
  }
  // clang-format on
}

Owner ownerOf(const void* block) { return owner(block); }

// ---- Blocks that arrays hold. -----------------------------------------------------

void setArrayData(mxArray* array, void* block) {
  if (Mapping* held = mappingHeldBy(array)) held->array = nullptr;
  switch (owner(block)) {
    case Owner::kNone:
      array->set_data(nullptr);
      return;
    case Owner::kPool: {
      // mxArray::malloc makes the blocks of Octave's own arrays, which they
      // free with themselves: one change to Octave's list of the blocks
      // that outlive a call, where mxMalloc and mexMakeMemoryPersistent
      // make three.  The slot is copied whole: the array's size is not
      // known yet.
      const std::size_t bytes = pools::slotBytes(block);
      void* copy = mxArray::malloc(bytes);
      std::memcpy(copy, block, bytes);
      pools::give(block);
      array->set_data(copy);
      return;
    }
    case Owner::kMapping:
      mappingOf(block)->array = array;
      array->set_data(nullptr);  // whatever it held is dropped, as Octave's mxSetData drops it
      return;
    case Owner::kOctave:
      mexMakeMemoryPersistent(block);  // the array's now, not the call's
      array->set_data(block);
      return;
  }
}

void* arrayData(const mxArray* array) {
  if (const Mapping* held = mappingHeldBy(array)) return held->block;
  return array->get_data();
}

void releaseWithArray(const mxArray* array) {
  if (Mapping* held = mappingHeldBy(array)) unmap(held);
}

void releaseHeldByArrays() {
  for (std::size_t i = 0; i < gMappings.size();) {
    if (gMappings[i].array != nullptr) {
      unmap(&gMappings[i]);  // the last mapping takes its place
    } else {
      i++;
    }
  }
}

// ---- The result handed to Octave. ---------------------------------------------------

void* takeForOctaveValue(mxArray* array) {
  Mapping* held = mappingHeldBy(array);
  if (held == nullptr) return nullptr;
  held->array = nullptr;
  return held->block;
}

void prepareMove(void* block, std::size_t bytes) {
  Mapping* mapping = mappingOf(block);
  const std::uintptr_t used = roundUp(address(block) + bytes, pageSize());
  const std::uintptr_t end = address(block) + mapping->length;
  if (used < end) {
    munmap(pointer(used), end - used);
    mapping->length = used - address(block);
  }
  standin::settleLargeBlock(block, mapping->length);
}

#if COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE

namespace {

std::uintptr_t roundDown(std::uintptr_t value, std::size_t unit) { return value / unit * unit; }

// Whether every page of [first, first + length) is mapped: msync fails
// with ENOMEM on a gap and does nothing else to anonymous pages.
bool mapped(std::uintptr_t first, std::size_t length) {
  return msync(pointer(first), length, MS_ASYNC) == 0;
}

}  // namespace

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
    unmap(mappingOf(block));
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
  unmap(mappingOf(block));
}

#endif

void setArrayDataCopy(mxArray* array, const void* elements, std::size_t bytes) {
  void* copy = mxMalloc(bytes);
  std::memcpy(copy, elements, bytes);
  mexMakeMemoryPersistent(copy);
  array->set_data(copy);
}

}  // namespace blocks
