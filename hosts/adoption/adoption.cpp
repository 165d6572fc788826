// A block made an Octave value's storage (adoption.h): Array<T>(block,
// dims) adopts the block and frees it through its allocator, sized for
// exactly its elements; the value is held for an instant as a global whose
// name is no identifier, fetched as an mxArray of the MEX context's
// (mexGetVariable), and cleared, so that Octave returns that very value.
//   adoptedArray(mxINT16_CLASS, block, 5, 2) is a 5-by-2 int16 matrix
//   whose elements are the block's ten, none copied.
// Why each step: docs/performance.md, "How a result reaches Octave without
// a copy".
#include "hosts/adoption/adoption.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "hosts/adoption/route.h"

// mxarray.h before mexproto.h: the whole mxArray class, which mexproto.h
// would include with its type names only.
// clang-format off
#include <octave/mxarray.h>
#include <octave/mexproto.h>
#include <octave/dNDArray.h>
#include <octave/fNDArray.h>
#include <octave/int8NDArray.h>
#include <octave/int16NDArray.h>
#include <octave/int32NDArray.h>
#include <octave/int64NDArray.h>
#include <octave/uint8NDArray.h>
#include <octave/uint16NDArray.h>
#include <octave/uint32NDArray.h>
#include <octave/uint64NDArray.h>
#include <octave/interpreter.h>
#include <octave/ov.h>
// clang-format on

namespace adoption {
namespace {

// The global that holds a value for an instant: no identifier, so that no
// user's global can be touched by it.
constexpr const char kHeldName[] = "compositionList adopted value";

// The allocator that Array<T> frees its storage with.
template <typename T, typename Allocator>
Allocator allocatorOf(const Array<T, Allocator>*);
template <typename T>
using AllocatorOf = decltype(allocatorOf(static_cast<const Array<T>*>(nullptr)));

#if COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE
static_assert(std::is_same_v<AllocatorOf<double>, std::allocator<double>>,
              "on the route an adopted block comes from operator new");
#endif

// Calls visit(T()) with T the element type of Octave's array of class `id`.
template <typename Visit>
decltype(auto) visitClass(mxClassID id, Visit&& visit) {
  // clang-format off
  switch (id) {
    case mxDOUBLE_CLASS: return visit(double());
    case mxSINGLE_CLASS: return visit(float());
    case mxINT8_CLASS:   return visit(octave_int8());
    case mxUINT8_CLASS:  return visit(octave_uint8());
    case mxINT16_CLASS:  return visit(octave_int16());
    case mxUINT16_CLASS: return visit(octave_uint16());
    case mxINT32_CLASS:  return visit(octave_int32());
    case mxUINT32_CLASS: return visit(octave_uint32());
    case mxINT64_CLASS:  return visit(octave_int64());
    default:             return visit(octave_uint64());  // mxUINT64_CLASS
  }
  // clang-format on
}

// The value of an array: a double or single one as Octave's own matrix of
// it, an integer one as its integer matrix.
octave_value valueOf(const Array<double>& elements) { return octave_value(NDArray(elements)); }
octave_value valueOf(const Array<float>& elements) { return octave_value(FloatNDArray(elements)); }
template <typename T>
octave_value valueOf(const Array<T>& elements) {
  return octave_value(elements);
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

}  // namespace

void* allocate(mxClassID id, std::size_t count) {
  return visitClass(id, [&](auto type) -> void* {
    using T = decltype(type);
    return AllocatorOf<T>().allocate(count);
  });
}

void release(mxClassID id, void* block, std::size_t count) {
  visitClass(id, [&](auto type) {
    using T = decltype(type);
    AllocatorOf<T>().deallocate(static_cast<T*>(block), count);
  });
}

void* adoptedArray(mxClassID id, void* block, std::size_t rows, std::size_t columns) {
  return visitClass(id, [&](auto type) -> void* {
    using T = decltype(type);
    std::optional<Array<T>> elements;
    try {
      elements.emplace(static_cast<T*>(block), dim_vector(static_cast<octave_idx_type>(rows),
                                                          static_cast<octave_idx_type>(columns)));
    } catch (...) {
      release(id, block, rows * columns);
      throw;
    }
    // From here the array owns the block.
    const octave_value value = valueOf(*elements);
    if (mxArray* wrapper = ownedWrapper(value)) return wrapper;
    mxArray* copy = mxCreateNumericMatrix(rows, columns, id, mxREAL);
    std::memcpy(copy->get_data(), elements->data(), rows * columns * sizeof(T));
    return copy;
  });
}

}  // namespace adoption
