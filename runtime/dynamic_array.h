// The growable column-major array that carries every intermediate and the
// result.  Its header, its dimension sizes and its elements are three blocks
// of the run-time allocator, so that the element block can be handed to the
// host without copying.  Capacity grows 0, 16, 32, 64, ... up to 2^30
// (grownCapacity).
//
//   DynamicArray* P = nullptr;
//   initArray(frame, &P, 2, &site, true);        // registered: an error frees it
//   P->dims[0] = 1; P->dims[1] = 5;
//   ensureCapacity(frame, P, 0, kDoubleSize, &site);   // old count 0
//   ...
//   freeArray(&P);                               // P is null again
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "host/records.h"

// The entry point compositionList fills the caller's array, so its layout
// crosses into the host (64-bit build; offsets checked below).
struct DynamicArray {
  void* storage;          // element block, null until the first growth
  std::int32_t* dims;     // dimCount sizes; the element count is their product
  std::int32_t capacity;  // elements the storage block holds: 0 or 16 * 2^j
  std::int32_t dimCount;  // fixed at creation: 1 or 2
  bool ownsStorage;       // false once the block was given to another owner
};
static_assert(std::is_standard_layout_v<DynamicArray> && sizeof(DynamicArray) == 32);
static_assert(offsetof(DynamicArray, storage) == 0 && offsetof(DynamicArray, dims) == 8 &&
              offsetof(DynamicArray, capacity) == 16 && offsetof(DynamicArray, dimCount) == 20 &&
              offsetof(DynamicArray, ownsStorage) == 24);

// The element sizes ensureCapacity is given.
inline constexpr std::int32_t kDoubleSize = sizeof(double);
inline constexpr std::int32_t kInt32Size = sizeof(std::int32_t);

// Creates an empty array in *variable.  With `registerForRelease` the
// variable's address is pushed on the heap-reference stack with freeArray.
void initArray(const RuntimeFrame* frame, DynamicArray** variable, std::int32_t dimCount,
               const ErrorSiteRecord* site, bool registerForRelease);

// The growth policy: the capacity of an array that holds `capacity`
// elements once it must hold `needed`.  The same where they fit; else at
// least 16, doubled until they fit, each doubling made by `doubled`, which
// gives twice its argument or does not return.  ensureCapacity's doubling
// is the run-time's size product, which raises where twice the capacity
// is beyond 2^31 - 1, so that no doubling wraps.  (0, 1) -> 16;
// (0, 17) -> 32; (0, 100) -> 128; (32, 33) -> 64; (16, 16) -> 16.
template <class Count, class Doubled>
constexpr Count grownCapacity(Count capacity, Count needed, Doubled doubled) {
  if (needed <= capacity) return capacity;
  Count grown = capacity < 16 ? 16 : capacity;
  while (grown < needed) grown = doubled(grown);
  return grown;
}

// Makes the element block hold the product of the current dimension sizes,
// grown by grownCapacity: each size and each doubling is one size product
// of the run-time's, at `site`.  `oldCount` is the element count before the
// caller changed the sizes; that many elements keep their linear positions,
// the rest of a new block is zero.
void ensureCapacity(const RuntimeFrame* frame, DynamicArray* array, std::int32_t oldCount,
                    std::int32_t elementSize, const ErrorSiteRecord* site);

// Releases the array in *variable and nulls it; a null variable is left
// alone.  Also the release routine registered by initArray.
void freeArray(void* variable);

inline double* doubles(const DynamicArray* array) { return static_cast<double*>(array->storage); }
inline std::int32_t* int32s(const DynamicArray* array) {
  return static_cast<std::int32_t*>(array->storage);
}
