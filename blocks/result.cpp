// How a result reaches the user without a second copy of its elements.
//
// Octave built with polymorphic allocators (11.3 of Debian sid) keeps the
// block of a double or single array that a MEX file returns as the value's
// own storage (an integer array it copies, as measured on 11.3); there such
// a result is an uninitialised array of the MEX interface.  Other releases
// (7.3, 9.4) copy every numeric array a MEX file returns into an array of
// their own: a large result would need twice its size at the return, and
// the time of one more pass over it.  There, and for the integer classes
// everywhere, a large result is made by Octave itself, as
// builtin("zeros", rows, columns, class) through mexCallMATLAB: the array
// that call returns wraps Octave's own value, which the return hands on as
// it is, and the MEX file writes its elements in place (zeros writes them
// once first; that is cheaper than the copy, and needs no room for one).
// builtin names Octave's own zeros, whatever a user's path holds.  Below
// kLargeResult the copy costs less than the call.
#include "blocks/result.h"

#include <cstddef>
#include <cstdint>

#include "mex.h"

namespace blocks {

namespace {

constexpr std::size_t kLargeResult = std::size_t{1} << 20;  // bytes

// Whether this Octave keeps the block of a returned double or single array.
#if defined(OCTAVE_HAVE_STD_PMR_POLYMORPHIC_ALLOCATOR)
constexpr bool kFloatBlocksKept = true;
#else
constexpr bool kFloatBlocksKept = false;
#endif

// The bytes of rows * columns elements, or the largest size_t when that
// would not fit (no such block can be made either way).
std::size_t bytesOf(const ElementClass& elementClass, std::size_t rows, std::size_t columns) {
  const Wide elements = static_cast<Wide>(rows) * columns;
  if (elements > SIZE_MAX / elementClass.bytes) return SIZE_MAX;
  return static_cast<std::size_t>(elements) * elementClass.bytes;
}

}  // namespace

mxArray* newResult(const ElementClass& elementClass, std::size_t rows, std::size_t columns) {
  const bool kept =
      kFloatBlocksKept && (elementClass.id == mxDOUBLE_CLASS || elementClass.id == mxSINGLE_CLASS);
  if (!kept && bytesOf(elementClass, rows, columns) >= kLargeResult) {
    // Sizes beyond 2^53 round as doubles, but no such block can be made.
    mxArray* arguments[4] = {
        mxCreateString("zeros"), mxCreateDoubleScalar(static_cast<double>(rows)),
        mxCreateDoubleScalar(static_cast<double>(columns)), mxCreateString(elementClass.name)};
    mxArray* result = nullptr;
    mexCallMATLAB(1, &result, 4, arguments, "builtin");
    for (mxArray* argument : arguments) mxDestroyArray(argument);
    return result;
  }
  return mxCreateUninitNumericMatrix(rows, columns, elementClass.id, mxREAL);
}

}  // namespace blocks
