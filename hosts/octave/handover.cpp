// A returned result's element block becomes the storage of the Octave value
// the user receives: no element is copied between the module's last write
// and the user's variable.  E.g. y = compositionList_mex(10, 20): the
// module writes its 1e8 elements into a block of this file; at the return
// the block's pages become the storage of an Octave array, and Octave gives
// that value to y as it is.
//
// Why this route.  An Octave built without polymorphic allocators (Debian's
// 7.3 and 9.4) copies every element of a numeric mxArray that a MEX file
// returns into an array of its own; only an mxArray that wraps an
// octave_value is returned as that very value.  So, at the return:
// - The elements must be the storage of an Octave array.  Array<double>
//   (ptr, dims) adopts a block and frees it through std::allocator<double>
//   sized for exactly the array's elements.  The module's result block is
//   larger (its capacity grows in powers of two) and is sized before the
//   element count is known, so it is a mapping of this file; at the return
//   the kernel moves its whole pages (mremap) into an exactly sized block of
//   the allocator, and only the partial page at the end is copied.  Pages
//   move only between blocks that begin at the same offset within a page,
//   and where the C allocator puts a block of a given size changes within
//   a session: glibc maps a large block of its own, at a fixed offset, until
//   freeing one raises its mapping threshold (up to 32 MiB), and from then
//   on takes blocks of that size from its heap, at any offset.  So both
//   blocks begin at a huge-page boundary, every call and at every size: the
//   mapping by its placement, the exactly sized block by posix_memalign.
//   The array frees it through std::allocator<double>, whose deallocate is
//   libstdc++'s operator delete, and that hands every block to free(),
//   which takes posix_memalign's; where operator delete is another library's
//   the block comes from std::allocator instead, and may be copied into.
// - The wrapping mxArray must be one that Octave's MEX context owns and
//   frees after the call; one made here with new would never be freed and
//   would keep the whole result alive after the user clears it.
//   mexGetVariable gives such a wrapper, of a value that Octave holds: the
//   value is held for an instant as a global whose name is no identifier,
//   so that no user's global can be touched by it, and it is cleared before
//   anything else runs (`who global` never lists it).
// - The module gives the block to its result array with mxSetData.  Octave's
//   own mxSetData would make the block the data of Octave's array, which
//   Octave frees with mxFree, so the module's mxSetData and mxGetData are
//   defined here: the module's objects link against these rather than
//   Octave's, and the exports map keeps them inside the module.  A block of
//   this file is noted beside its array until the array is returned,
//   destroyed or abandoned by an error; any other block becomes the data of
//   Octave's array exactly as Octave's mxSetData makes it.
// Which releases take this route: route.h.
#include "hosts/octave/handover.h"

#include "hosts/octave/pools.h"
#include "hosts/octave/route.h"

// mxarray.h before mexproto.h: the whole mxArray class, which mexproto.h
// would include with its type names only.
// clang-format off
#include <octave/mxarray.h>
#include <octave/mexproto.h>
// clang-format on

#include "hosts/standin/boundary.h"

#if COMPOSITIONLIST_HANDOVER

#include <dlfcn.h>
#include <octave/dNDArray.h>
#include <octave/interpreter.h>
#include <octave/ov.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "hosts/standin/large_blocks.h"

static_assert(std::is_same_v<Array<double>, Array<double, std::allocator<double>>>,
              "an adopted block must come from the allocator that the array frees it with");

namespace handover {
namespace {

// Every large block (4 MiB and more) is a mapping of this file, so that
// results from that size on are handed over: already there, moving the
// pages costs less than Octave's copy.  Smaller results keep Octave's path,
// whose copy of a block in warm memory is cheap (the figures:
// docs/performance.md).  So is every zeroed block from kUnwrittenBytes on
// that the module does not write at once (the intermediates, never
// written): the kernel's zeros cost nothing until touched, where Octave's
// mxCalloc would write zeros through the whole block.
constexpr std::size_t kBlockBytes = standin::kLargeBlock;
constexpr std::size_t kUnwrittenBytes = std::size_t{256} << 10;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// The global that holds a returned value for an instant: no identifier.
constexpr const char kHeldName[] = "compositionList_mex result";

// A block of allocate(), at `data` within the mapping [base, base + length).
struct Mapping {
  void* data;
  void* base;
  std::size_t length;
};

// A block that mxSetData gave to an array which has not been returned yet.
struct Note {
  const mxArray* array;
  void* block;
};

std::vector<Mapping> gMappings;
// Never longer than gMappings (a block is noted for one array at most), and
// given as much room, so that noting never allocates.
std::vector<Note> gNotes;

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

// Whether std::allocator<double>'s deallocate reaches free(): it calls
// operator delete, sized, and libstdc++'s forwards to the plain one, which
// calls free().  Another library's (one preloaded with an allocator of its
// own) may want the block to come from operator new.
bool inLibstdcxx(const void* function) {
  Dl_info info;
  return dladdr(function, &info) != 0 && info.dli_fname != nullptr &&
         std::strstr(info.dli_fname, "libstdc++") != nullptr;
}

bool freedByFree() {
  static const bool libstdcxx = [] {
    void (*const sizedDelete)(void*, std::size_t) noexcept = &::operator delete;
    void (*const plainDelete)(void*) noexcept = &::operator delete;
    return inLibstdcxx(reinterpret_cast<const void*>(sizedDelete)) &&
           inLibstdcxx(reinterpret_cast<const void*>(plainDelete));
  }();
  return libstdcxx;
}

// The exactly sized block that an Octave array adopts: at a huge-page
// boundary, as every mapping's block is, so that the mapping's whole pages
// can move into it (see the top of this file).
double* adoptableBlock(std::size_t count) {
  if (!freedByFree()) return std::allocator<double>().allocate(count);
  void* block = nullptr;
  if (count > SIZE_MAX / sizeof(double) ||
      posix_memalign(&block, kHugePage, count * sizeof(double)) != 0)
    throw std::bad_alloc();
  return static_cast<double*>(block);
}

Mapping* mappingOf(const void* block) {
  for (Mapping& mapping : gMappings) {
    if (mapping.data == block) return &mapping;
  }
  return nullptr;
}

void unmap(void* block) {
  Mapping* mapping = mappingOf(block);
  munmap(mapping->base, mapping->length);
  *mapping = gMappings.back();
  gMappings.pop_back();
}

void forgetNotesOf(const mxArray* array, const void* block) {
  for (std::size_t i = 0; i < gNotes.size();) {
    if (gNotes[i].array == array || gNotes[i].block == block) {
      gNotes[i] = gNotes.back();
      gNotes.pop_back();
    } else {
      i++;
    }
  }
}

// Whether every page of [first, first + length) is mapped: msync fails
// with ENOMEM on a gap and does nothing else to anonymous pages.
bool mapped(std::uintptr_t first, std::size_t length) {
  return msync(pointer(first), length, MS_ASYNC) == 0;
}

// Moves `bytes` from a mapping's block to `to`: the whole pages by the
// kernel when both begin at the same offset in a page, the rest by copying.
// A refused mremap has either left its destination as it was (refused
// before the kernel unmaps anything, e.g. near vm.max_map_count), and the
// pages are copied into it, or unmapped it, and they are copied into fresh
// pages mapped there.
void moveElements(void* to, const void* from, std::size_t bytes) {
  const std::size_t page = pageSize();
  const std::uintptr_t target = address(to);
  const std::uintptr_t source = address(from);
  const std::uintptr_t first = roundUp(target, page);
  const std::uintptr_t last = roundDown(target + bytes, page);
  if (target % page != source % page || last <= first) {
    std::memcpy(to, from, bytes);
    return;
  }
  std::memcpy(to, from, first - target);
  std::memcpy(pointer(last), pointer(source + (last - target)), target + bytes - last);
  void* const pages = pointer(source + (first - target));
  const std::size_t length = last - first;
  if (mremap(pages, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, pointer(first)) != MAP_FAILED)
    return;
  if (!mapped(first, length) &&
      mmap(pointer(first), length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
           -1, 0) == MAP_FAILED) {
    // The hole stays in the middle of the allocator's live block: released,
    // the allocator would hand its pages out again, and any touch of them
    // faults, so no way on is sound.
    std::abort();
  }
  std::memcpy(pointer(first), pages, length);
}

// The host's own path, for an array that cannot be handed over as it is:
// the elements are copied into a block of Octave's, which the array owns.
mxArray* giveCopy(mxArray* array, const void* elements, std::size_t bytes) {
  void* copy = mxMalloc(bytes);
  std::memcpy(copy, elements, bytes);
  mexMakeMemoryPersistent(copy);
  array->set_data(copy);
  return array;
}

// An mxArray that Octave's MEX context owns, wrapping `value`; null if
// this Octave offers none.  The global is cleared however the two calls
// end, and clearing it allocates nothing (its name is made before the
// value is held), so that no failure leaves the value held.
mxArray* ownedWrapper(const octave_value& value) {
  octave::interpreter* interpreter = octave::interpreter::the_interpreter();
  if (interpreter == nullptr) return nullptr;
  static const std::string heldName = kHeldName;
  mxArray* wrapper = nullptr;
  try {
    interpreter->global_assign(heldName, value);
    wrapper = mexGetVariable("global", kHeldName);
  } catch (...) {
    interpreter->clear_global_variable(heldName);
    throw;
  }
  interpreter->clear_global_variable(heldName);
  return wrapper;
}

dim_vector dimensionsOf(const mxArray* array) {
  const mwSize count = mxGetNumberOfDimensions(array);
  const mwSize* sizes = mxGetDimensions(array);
  dim_vector dims;
  dims.resize(static_cast<int>(count));
  for (mwSize i = 0; i < count; i++)
    dims(static_cast<int>(i)) = static_cast<octave_idx_type>(sizes[i]);
  return dims;
}

// The real double array with the block as its data, as an Octave value
// that owns the elements.  Where the exactly sized block or anything after
// it cannot be had, the failure leaves through returned(), which unmaps the
// block, to the run-time's boundary, which ends the call with its
// out-of-memory error.
mxArray* handOver(mxArray* array, void* block) {
  const std::size_t count = mxGetNumberOfElements(array);
  Mapping* mapping = mappingOf(block);
  // The pages beyond the elements go first: the exactly sized block then
  // needs no more address space than the host's own copy would.
  const std::uintptr_t used = roundUp(address(block) + count * sizeof(double), pageSize());
  const std::uintptr_t end = address(mapping->base) + mapping->length;
  if (used < end) {
    munmap(pointer(used), end - used);
    mapping->length = used - address(mapping->base);
  }
  standin::settleLargeBlock(mapping->base, mapping->length);
  double* storage = adoptableBlock(count);
  moveElements(storage, block, count * sizeof(double));
  unmap(block);
  std::optional<Array<double>> elements;
  try {
    const dim_vector dims = dimensionsOf(array);
    elements.emplace(storage, dims);
  } catch (...) {
    std::allocator<double>().deallocate(storage, count);
    throw;
  }
  // From here the array owns the storage.
  const octave_value value{NDArray(*elements)};
  mxArray* wrapper = ownedWrapper(value);
  if (wrapper == nullptr) return giveCopy(array, storage, count * sizeof(double));
  return wrapper;
}

}  // namespace

bool takes(std::size_t bytes, bool unwritten) {
  return bytes >= kBlockBytes || (unwritten && bytes >= kUnwrittenBytes);
}

// A mapping of its own, so that its pages can move, with the block at its
// start.  It is aligned to a huge page and a whole number of them long, so
// that huge pages (large_blocks.h) can back all of it and the kernel can
// move it by whole huge pages; the advice that splits it into regions is
// undone before its pages move (mremap moves only within one region).
// Fresh pages read as zeros.
void* allocate(std::size_t bytes, std::size_t writtenAtOnce) {
  const std::size_t length = roundUp(bytes, kHugePage);
  if (length < bytes || length + kHugePage < length) return nullptr;  // bytes near SIZE_MAX
  void* const raw =
      mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const std::uintptr_t begin = roundUp(address(raw), kHugePage);
  if (begin > address(raw)) munmap(raw, begin - address(raw));
  munmap(pointer(begin + length), address(raw) + kHugePage - begin);
  void* const base = pointer(begin);
  void* const block = base;
  try {
    gMappings.push_back({block, base, length});
    gNotes.reserve(gMappings.capacity());
  } catch (const std::bad_alloc&) {
    if (!gMappings.empty() && gMappings.back().data == block) gMappings.pop_back();
    munmap(base, length);
    return nullptr;
  }
  standin::prepareLargeBlock(base, length, false, writtenAtOnce);
  return block;
}

bool release(void* block) {
  if (mappingOf(block) == nullptr) return false;
  forgetNotesOf(nullptr, block);
  unmap(block);
  return true;
}

void destroyed(const mxArray* array) {
  for (const Note& note : gNotes) {
    if (note.array == array) {
      release(note.block);
      return;
    }
  }
}

void abandon() {
  while (!gNotes.empty()) release(gNotes.back().block);
}

mxArray* returned(mxArray* array) {
  void* block = nullptr;
  for (const Note& note : gNotes) {
    if (note.array == array) block = note.block;
  }
  if (block == nullptr) return array;
  forgetNotesOf(array, block);
  try {
    if (!mxIsDouble(array) || mxIsComplex(array) || mxIsSparse(array)) {
      mxArray* given =
          giveCopy(array, block, mxGetNumberOfElements(array) * mxGetElementSize(array));
      unmap(block);
      return given;
    }
    return handOver(array, block);
  } catch (...) {
    if (mappingOf(block) != nullptr) unmap(block);
    throw;
  }
}

bool note(mxArray* array, void* data) {
  forgetNotesOf(array, data);
  if (data == nullptr || mappingOf(data) == nullptr) return false;
  gNotes.push_back({array, data});
  array->set_data(nullptr);  // whatever it held is dropped, as the host's mxSetData drops it
  return true;
}

void* noted(const mxArray* array) {
  for (const Note& note : gNotes) {
    if (note.array == array) return note.block;
  }
  return nullptr;
}

}  // namespace handover

#else  // Octave's own path

namespace handover {
bool takes(std::size_t, bool) { return false; }
void* allocate(std::size_t, std::size_t) { return nullptr; }
bool release(void*) { return false; }
void destroyed(const mxArray*) {}
void abandon() {}
mxArray* returned(mxArray* array) { return array; }
bool note(mxArray*, void*) { return false; }
void* noted(const mxArray*) { return nullptr; }
}  // namespace handover

#endif

// The module's own array calls, on either path through the run-time's
// boundary like every other call of the module into it: Octave's own
// calls allocate, and raise Octave's error when the system refuses (its
// mxGetData of an array that Octave passed in records the array's data in
// a std::set of the call).  Past the hand-over's notes, each does exactly
// what Octave's does.
extern "C" {

void mxSetData(mxArray* array, void* data) {
  standin::guard(__func__, nullptr, [&](const standin::Call&) {
    if (handover::note(array, data)) return;
    array->set_data(pools::forArray(data));  // the array's now, not the call's
  });
}

void* mxGetData(const mxArray* array) {
  return standin::guard(__func__, nullptr, [&](const standin::Call&) {
    if (void* block = handover::noted(array)) return block;
    return array->get_data();
  });
}

}  // extern "C"
