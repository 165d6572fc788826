// The owner of the Octave module's blocks (blocks.h): the slots of pools.h,
// the blocks of its own of this file (adoptable blocks, and blocks of pages
// or of the C library's) and Octave's allocator, and which array holds an
// adoptable block as its data until the array is returned, destroyed or
// abandoned by an error.
#include "hosts/octave/blocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "hosts/adoption/adoption.h"
#include "hosts/adoption/route.h"
#include "hosts/octave/pools.h"
#include "hosts/pages/large_blocks.h"
#include "hosts/standin/backend.h"

#if COMPOSITIONLIST_PAGE_CALLS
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

// Where results become Octave's values, the block that the module writes
// whole at once (the result's elements) is, from adoption::kAdoptedBytes
// on, the block that the value's array adopts, of exactly those elements.
// On every path a zeroed block from kUnwrittenBytes on that the module
// does not write at once (the intermediates) is the back end's own, whose
// zeros cost nothing until touched, where mxCalloc would write them:
// exactly its pages where the page calls are made, else a block of the C
// library's calloc, which leaves fresh pages as they are.
constexpr bool kAdopting = COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE;
constexpr std::size_t kUnwrittenBytes = std::size_t{256} << 10;

// A block of the back end's own, the block at its start.
struct OwnBlock {
  void* block;
  std::size_t bytes;     // an adoptable block's elements; else the bytes asked
  const mxArray* array;  // the array that holds it as its data (adoptable only); null for none
  bool adoptable;        // adoption.h's, of doubles; else pages or the C library's
};

std::vector<OwnBlock> gOwnBlocks;

OwnBlock* ownBlockOf(const void* block) {
  for (OwnBlock& own : gOwnBlocks) {
    if (own.block == block) return &own;
  }
  return nullptr;
}

OwnBlock* blockHeldBy(const mxArray* array) {
  for (OwnBlock& own : gOwnBlocks) {
    if (own.array == array) return &own;
  }
  return nullptr;
}

// The record goes, not the block: the last record takes its place.
void dropRecord(OwnBlock* own) {
  *own = gOwnBlocks.back();
  gOwnBlocks.pop_back();
}

// Made and given back with the system's pages, at the end of this file.
void* newUnwritten(std::size_t bytes);
void releaseUnwritten(void* block, std::size_t bytes);

void releaseOwn(OwnBlock* own) {
  if (own->adoptable) {
    adoption::release(mxDOUBLE_CLASS, own->block, own->bytes / sizeof(double));
  } else {
    releaseUnwritten(own->block, own->bytes);
  }
  dropRecord(own);
}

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

// Whether the module writes part of a zeroed block at once: the rule that
// lets the rest alone be zeroed, and an adoptable block be that part alone.
bool writtenInPart(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  return zeroed && writtenAtOnce > 0 && writtenAtOnce <= bytes;
}

bool isAdoptable(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  return kAdopting && writtenInPart(bytes, zeroed, writtenAtOnce) &&
         writtenAtOnce >= adoption::kAdoptedBytes && writtenAtOnce % sizeof(double) == 0;
}

bool isUnwritten(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  return zeroed && writtenAtOnce == 0 && bytes >= kUnwrittenBytes;
}

// The paths past the pools are kept out of allocate(), so that a slot is
// taken without their set-up.
//
// The block that an Octave array adopts at the return, of the written part
// alone; its 2 MiB spans are faulted in ahead as large_blocks.h says.
[[gnu::noinline]] void* newAdoptable(std::size_t writtenAtOnce) {
  void* block = nullptr;
  try {
    block = adoption::allocate(mxDOUBLE_CLASS, writtenAtOnce / sizeof(double));
    gOwnBlocks.push_back({block, writtenAtOnce, nullptr, true});
  } catch (const std::bad_alloc&) {
    if (block != nullptr) adoption::release(mxDOUBLE_CLASS, block, writtenAtOnce / sizeof(double));
    return nullptr;
  }
  pages::prepareLargeBlock(block, writtenAtOnce, false, writtenAtOnce);
  return block;
}

[[gnu::noinline]] void* newOwnUnwritten(std::size_t bytes) {
  void* block = newUnwritten(bytes);
  if (block == nullptr) return nullptr;
  try {
    gOwnBlocks.push_back({block, bytes, nullptr, false});
  } catch (const std::bad_alloc&) {
    releaseUnwritten(block, bytes);
    return nullptr;
  }
  return block;
}

// Octave's allocators raise Octave's error when the system refuses the
// block; the run-time wants a null, to raise its own out-of-memory error.
// A block of which the module writes part at once is that part alone, as
// an adoptable block is: an Octave that takes a MEX file's block as its
// array's storage then keeps no more than the array's elements.  A large
// block comes from mxMalloc: mxCalloc would write zeros through every page
// before the module writes its elements.
[[gnu::noinline]] void* fromOctave(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  if (writtenInPart(bytes, zeroed, writtenAtOnce)) {
    bytes = writtenAtOnce;
    zeroed = false;
  }
  try {
    if (bytes >= pages::kLargeBlock) {
      void* block = mxMalloc(bytes);
      if (block != nullptr) pages::prepareLargeBlock(block, bytes, zeroed, writtenAtOnce);
      return block;
    }
    return zeroed ? mxCalloc(bytes, 1) : mxMalloc(bytes);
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
  if (isAdoptable(bytes, zeroed, writtenAtOnce)) return newAdoptable(writtenAtOnce);
  if (isUnwritten(bytes, zeroed, writtenAtOnce)) return newOwnUnwritten(bytes);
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
  if (OwnBlock* held = blockHeldBy(array)) held->array = nullptr;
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
      if (own->adoptable) {
        own->array = array;
        array->set_data(nullptr);  // whatever it held is dropped, as Octave's mxSetData drops it
        return;
      }
      // Pages, or the C library's block, become Octave's, as a slot does.
      setDataCopy(array, block, own->bytes);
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
  if (const OwnBlock* held = blockHeldBy(array)) return held->block;
  return array->get_data();
}

void releaseWithArray(const mxArray* array) {
  if (OwnBlock* held = blockHeldBy(array)) releaseOwn(held);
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

Held takeForOctaveValue(mxArray* array) {
  OwnBlock* held = blockHeldBy(array);
  if (held == nullptr) return {nullptr, 0};
  held->array = nullptr;
  return {held->block, held->bytes};
}

void giveToOctave(void* block) { dropRecord(ownBlockOf(block)); }

void setArrayDataCopy(mxArray* array, const void* elements, std::size_t bytes) {
  void* copy = octaveBlock(bytes, &mxMalloc);
  std::memcpy(copy, elements, bytes);
  mexMakeMemoryPersistent(copy);
  array->set_data(copy);
}

// ---- The system's pages. -------------------------------------------------------------
//
// Every call that maps or unmaps pages is here, made only where the page
// calls are (large_blocks.h's switch); elsewhere the blocks that the module
// never writes are the C library's.

namespace {

#if COMPOSITIONLIST_PAGE_CALLS

std::size_t pagesOf(std::size_t bytes) {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

// Exactly the block's pages, fresh, reading as zeros: no more address space
// than the bytes rounded up to a page, and nothing made until touched.
void* newUnwritten(std::size_t bytes) {
  const std::size_t length = pagesOf(bytes);
  if (length < bytes) return nullptr;  // bytes near SIZE_MAX
  void* const block =
      mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

void releaseUnwritten(void* block, std::size_t bytes) { munmap(block, pagesOf(bytes)); }

#else

// The C library's zeroed block: its calloc leaves the fresh pages of a
// large block as they are, which read as zeros.
void* newUnwritten(std::size_t bytes) { return std::calloc(bytes, 1); }

void releaseUnwritten(void* block, std::size_t) { std::free(block); }

#endif

}  // namespace

}  // namespace blocks
