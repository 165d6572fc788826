// The result handed to Octave (handover.h), where route.h takes the route:
// at the return, the result's pages move into an exactly sized block that
// an Octave array adopts as its storage, and the value reaches Octave
// through an array of Octave's MEX context, which Octave returns as it is.
//   y = compositionList_mex(10, 20): the 1e8 elements the module wrote are
//   y's storage; no element is copied between the last write and y.
// Why each step: docs/performance.md, "How a result reaches Octave without
// a copy".
#include "hosts/octave/handover.h"

#include "hosts/octave/route.h"

#if COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "hosts/octave/blocks.h"
#include "hosts/standin/backend.h"

// mxarray.h before mexproto.h: the whole mxArray class, which mexproto.h
// would include with its type names only.
// clang-format off
#include <octave/mxarray.h>
#include <octave/mexproto.h>
#include <octave/dNDArray.h>
#include <octave/interpreter.h>
#include <octave/ov.h>
// clang-format on

static_assert(std::is_same_v<Array<double>, Array<double, std::allocator<double>>>,
              "an adopted block must come from the allocator that the array frees it with");

namespace handover {
namespace {

// The global that holds a returned value for an instant: no identifier,
// so that no user's global can be touched by it.
constexpr const char kHeldName[] = "compositionList_mex result";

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

// The exactly sized block that an Octave array adopts, at a huge-page
// boundary as every mapping is, so that the mapping's whole pages can move
// into it wherever the C allocator would have put a block of that size.
// Refused, it is a BlockRefused with its bytes, for the run-time's message.
double* adoptableBlock(std::size_t count) {
  if (count > SIZE_MAX / sizeof(double)) throw std::bad_alloc();
  const std::size_t bytes = count * sizeof(double);
  if (!freedByFree()) {
    try {
      return std::allocator<double>().allocate(count);
    } catch (const std::bad_alloc&) {
      throw backend::BlockRefused(bytes);
    }
  }
  void* block = nullptr;
  if (posix_memalign(&block, blocks::kHugePage, bytes) != 0) throw backend::BlockRefused(bytes);
  return static_cast<double*>(block);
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
// it cannot be had, the failure leaves through resultForOctave(), which
// releases the block, to the run-time's boundary, which ends the call with
// its out-of-memory error.
mxArray* handOver(mxArray* array, void* block) {
  const std::size_t count = mxGetNumberOfElements(array);
  blocks::prepareMove(block, count * sizeof(double));
  double* storage = adoptableBlock(count);
  blocks::moveMapping(storage, block, count * sizeof(double));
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
  if (wrapper == nullptr) {
    blocks::setArrayDataCopy(array, storage, count * sizeof(double));
    return array;
  }
  return wrapper;
}

}  // namespace

mxArray* resultForOctave(mxArray* array) {
  void* block = blocks::takeForOctaveValue(array);
  if (block == nullptr) return array;
  try {
    if (!mxIsDouble(array) || mxIsComplex(array) || mxIsSparse(array)) {
      blocks::setArrayDataCopy(array, block,
                               mxGetNumberOfElements(array) * mxGetElementSize(array));
      blocks::release(block);
      return array;
    }
    return handOver(array, block);
  } catch (...) {
    if (blocks::ownerOf(block) == blocks::Owner::kOwn) blocks::release(block);
    throw;
  }
}

}  // namespace handover

#else  // Octave's own path

namespace handover {
mxArray* resultForOctave(mxArray* array) { return array; }
}  // namespace handover

#endif
