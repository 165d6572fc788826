// Creation, growth and release of DynamicArray.  A 1-by-17 array grows
// from capacity 0 to 32: the size products 1 * 1 and 1 * 17, then the
// doubling 16 * 2, each a call of the run-time's, then one zeroed block of
// 32 elements (grownCapacity, dynamic_array.h, states the policy).
#include "runtime/dynamic_array.h"

#include <cstring>

#include "host/emlrt.h"
#include "runtime/diagnostics.h"

void initArray(const RuntimeFrame* frame, DynamicArray** variable, std::int32_t dimCount,
               const ErrorSiteRecord* site, bool registerForRelease) {
  DynamicArray* array = static_cast<DynamicArray*>(emlrtMallocMex(sizeof(DynamicArray)));
  *variable = array;  // at once, null or not
  if (array == nullptr) emlrtHeapAllocationErrorR2012b(site, frame);
  // Both blocks are null before the registration, whose release may run at
  // once (a registration the run-time cannot store) or during the failure of
  // the dims allocation: it then finds no block but the header.
  array->storage = nullptr;
  array->dims = nullptr;
  if (registerForRelease) emlrtPushHeapReferenceStackR2012b(frame, variable, freeArray);
  array->dimCount = dimCount;
  array->dims = static_cast<std::int32_t*>(
      emlrtMallocMex(sizeof(std::int32_t) * static_cast<std::size_t>(dimCount)));
  if (array->dims == nullptr) emlrtHeapAllocationErrorR2012b(site, frame);
  array->capacity = 0;
  array->ownsStorage = true;
  for (std::int32_t i = 0; i < dimCount; i++) array->dims[i] = 0;
}

// The run-time's product of two sizes, taken back as a signed count.  A
// product that fits 32 unsigned bits but not 31 is a size error here.
static std::int32_t sizeMul(std::int32_t a, std::int32_t b, const ErrorSiteRecord* site,
                            const RuntimeFrame* frame) {
  std::uint32_t product =
      emlrtSizeMulR2012b(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), site, frame);
  if (product > static_cast<std::uint32_t>(kMaxIndex)) raiseSizeError(frame, site);
  return static_cast<std::int32_t>(product);
}

void ensureCapacity(const RuntimeFrame* frame, DynamicArray* array, std::int32_t oldCount,
                    std::int32_t elementSize, const ErrorSiteRecord* site) {
  std::int32_t needed = 1;
  for (std::int32_t i = 0; i < array->dimCount; i++)
    needed = sizeMul(needed, array->dims[i], site, frame);
  const std::int32_t capacity = grownCapacity(
      array->capacity, needed, [&](std::int32_t c) { return sizeMul(c, 2, site, frame); });
  if (capacity == array->capacity) return;

  void* block =
      emlrtCallocMex(static_cast<std::size_t>(capacity), static_cast<std::size_t>(elementSize));
  if (block == nullptr) emlrtHeapAllocationErrorR2012b(site, frame);
  if (array->storage != nullptr) {
    std::memcpy(block, array->storage,
                static_cast<std::size_t>(oldCount) * static_cast<std::size_t>(elementSize));
    if (array->ownsStorage) emlrtFreeMex(array->storage);
  }
  array->storage = block;
  array->capacity = capacity;
  array->ownsStorage = true;
}

void freeArray(void* variable) {
  DynamicArray** slot = static_cast<DynamicArray**>(variable);
  DynamicArray* array = *slot;
  if (array == nullptr) return;
  if (array->storage != nullptr && array->ownsStorage) emlrtFreeMex(array->storage);
  emlrtFreeMex(array->dims);
  emlrtFreeMex(array);
  *slot = nullptr;
}
