// How a result reaches the user without a second copy of its elements.
//
// Octave 7 and 9 (Debian's 7.3 and 9.4) copy every numeric array a MEX
// file returns into an array of their own: a large result would need twice
// its size at the return, and the time of one more pass over it.  There
// (hosts/adoption/route.h) a result from adoption::kAdoptedBytes on, of any
// of the ten classes, is written into a block that an Octave array adopts
// as it is (hosts/adoption/adoption.h), the module's own way for its result.
// Octave built with polymorphic allocators (11.3 of Debian sid) keeps the
// block of a double or single array that a MEX file returns as the value's
// own storage; there such a result is an uninitialised array of the MEX
// interface.  It copies an integer array (as measured on 11.3), so a large
// one there is made by Octave itself, as builtin("zeros", rows, columns,
// class) through mexCallMATLAB: the array that call returns wraps Octave's
// own value, which the return hands on as it is, and the MEX file writes
// its elements in place (zeros writes them once first; that is cheaper than
// the copy, and needs no room for one).  builtin names Octave's own zeros,
// whatever a user's path holds.  Below kLargeResult the copy costs less
// than the call.  A fresh block from pages::kLargeBlock on has its pages
// faulted in ahead (hosts/pages/large_blocks.h), as the module's result.
#include "blocks/result.h"

#include <cstddef>
#include <cstdint>

#include "hosts/adoption/adoption.h"
#include "hosts/adoption/route.h"
#include "hosts/pages/large_blocks.h"
#include "mex.h"

namespace blocks {

namespace {

constexpr std::size_t kLargeResult = std::size_t{1} << 20;  // bytes

constexpr bool kAdopting = COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE;
// Whether this Octave keeps the block of a returned double or single array.
constexpr bool kFloatBlocksKept = COMPOSITIONLIST_OCTAVE_TAKES_BLOCKS;

// The bytes of rows * columns elements, or the largest size_t when that
// would not fit (no such block can be made either way).
std::size_t bytesOf(const ElementClass& elementClass, std::size_t rows, std::size_t columns) {
  const Wide elements = static_cast<Wide>(rows) * columns;
  if (elements > SIZE_MAX / elementClass.bytes) return SIZE_MAX;
  return static_cast<std::size_t>(elements) * elementClass.bytes;
}

// The rows-by-columns matrix of Octave's own zeros of the class.
mxArray* octaveZeros(const ElementClass& elementClass, std::size_t rows, std::size_t columns) {
  // Sizes beyond 2^53 round as doubles, but no such block can be made.
  mxArray* arguments[4] = {mxCreateString("zeros"), mxCreateDoubleScalar(static_cast<double>(rows)),
                           mxCreateDoubleScalar(static_cast<double>(columns)),
                           mxCreateString(elementClass.name)};
  mxArray* result = nullptr;
  mexCallMATLAB(1, &result, 4, arguments, "builtin");
  for (mxArray* argument : arguments) mxDestroyArray(argument);
  return result;
}

}  // namespace

Result newResult(const ElementClass& elementClass, std::size_t rows, std::size_t columns) {
  Result result{nullptr, nullptr, elementClass.id, rows, columns};
  const std::size_t bytes = bytesOf(elementClass, rows, columns);
  if (kAdopting && bytes >= adoption::kAdoptedBytes) {
    // A size_t too large throws std::bad_alloc, as any block refused.
    result.elements = adoption::allocate(elementClass.id, bytes / elementClass.bytes);
  } else {
    const bool kept = kFloatBlocksKept &&
                      (elementClass.id == mxDOUBLE_CLASS || elementClass.id == mxSINGLE_CLASS);
    const bool zeros = !kept && bytes >= kLargeResult;
    result.array = zeros ? octaveZeros(elementClass, rows, columns)
                         : mxCreateUninitNumericMatrix(rows, columns, elementClass.id, mxREAL);
    result.elements = mxGetData(result.array);
    if (zeros) return result;  // Octave's zeros have touched every page
  }
  // A fresh block, written whole right after: its pages faulted in ahead,
  // in huge pages while they come fast, as the module's result's.
  if (bytes >= pages::kLargeBlock) pages::prepareLargeBlock(result.elements, bytes, false, bytes);
  return result;
}

mxArray* finishResult(const Result& result) {
  if (result.array != nullptr) return result.array;
  return static_cast<mxArray*>(
      adoption::adoptedArray(result.id, result.elements, result.rows, result.columns));
}

}  // namespace blocks
