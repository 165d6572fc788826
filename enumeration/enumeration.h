// The entry point's computation, listCompositions, and the three host
// operations it needs, with the host's exact semantics: the position vector
// P = 1:hi, the binomial coefficient nCk(N, k) and the combination matrix
// C = nchoosek(P, k).  For example colon(hi = 4) makes P = [1 2 3 4],
// nchoosek(P, 2) the 6-by-2 matrix with rows [1 2] [1 3] [1 4] [2 3] [2 4]
// [3 4], and nCk(4, 2) = 6.
//
// P and C are created, sized, registered and released exactly as the host
// would, but their elements are handed on as rules rather than written: P
// as its extent (colonElement gives each value), C as a Choice (its one
// value, or the combination cursor that gives its rows).  The entry point
// forms the result from those rules, so nothing is written that no one
// reads, and the untouched blocks cost neither time nor resident memory.
#pragma once

#include <cstdint>

#include "combinatorics/row_writer.h"
#include "host/records.h"
#include "runtime/dynamic_array.h"

// The host's conversion of a double to a 32-bit count: truncation toward
// zero; a value that does not fit (NaN, +-Inf, beyond the range) becomes
// -2147483648.  truncateToInt32(2.9) is 2, truncateToInt32(2^31) is
// -2147483648.
constexpr std::int32_t truncateToInt32(double x) {
  if (x > -2147483649.0 && x < 2147483648.0) return static_cast<std::int32_t>(x);
  return INT32_MIN;  // NaN fails both comparisons and lands here too
}

// ---- The position vector P = 1:hi. -----------------------------------------

// The element count, first and last value of 1:hi, and whether it is too
// long for a 32-bit count.  1:4.5 has count 4, first 1, last 4; 1:NaN has
// count 1 and first and last NaN; 1:0 has count 0.
struct ColonExtent {
  std::int32_t count;  // p, the number of elements (0 when tooLong)
  double first;        // a, the value of P[0]
  double last;         // b, the value of P[p - 1]
  bool tooLong;        // more than 2147483647 elements, or hi = +Inf
};
ColonExtent colonExtent(double hi);

// P's value at 0-based position j < count, the one definition of P's
// values: the lower half counts up from first, the upper half down from
// last, and the middle of an odd count is (first + last) / 2.  With
// hi = 3 - 2^-51 the values are [1, (1 + hi) / 2, hi].
double colonElement(const ColonExtent& extent, std::int32_t j);

// P = 1:hi.  `frame` is the entry point's working frame; *P receives a new
// 1-by-p array, registered for release, that the caller frees.  Returns the
// extent that P's values follow from; P's block itself is left as the
// zeroing allocator gave it.  Raises "Coder:MATLAB:pmaxsize" when the
// vector is too long.
ColonExtent colon(const RuntimeFrame* frame, double hi, DynamicArray** P);

// ---- The combinations. -----------------------------------------------------

// nchoosek's successor generator over an index row of q ascending 1-based
// positions in 1..p, starting at 1, 2, ..., q: the combinatorics core's,
// over 32-bit positions (its pivot and bound are explained there).  For
// p = 4, q = 2 it steps through (1 2) (1 3) (1 4) (2 3) (2 4) (3 4).
using CombinationCursor = combinatorics::CombinationCursor<std::int32_t>;
using combinatorics::advanceCombination;
using combinatorics::firstCombination;

// nchoosek(N, k) for scalars, rounded to an integer; warns when the result
// is not at most 2^53.  `frame`'s site is the caller's call site.
double nCk(const RuntimeFrame* frame, double N, double k);

// Which of nchoosek's three branches made C.
enum class ChoiceBranch : std::uint8_t {
  kScalar,        // numel(P) = 1: C = [nCk(P[0], k)], 1-by-1
  kEmpty,         // k > numel(P): C is 0-by-k
  kCombinations,  // every k-combination of P, one per row
};

// What C = nchoosek(P, k) holds, in place of C's elements.  Row i of the
// combination branch is colonElement(positions, x - 1) for each position x
// of the i-th combination of a cursor from firstCombination(_, columns,
// positions.count).
struct Choice {
  ChoiceBranch branch;
  std::int32_t rows;      // C's first dimension
  std::int32_t columns;   // C's second dimension: q, the positions in a combination
  double value;           // C's one element under the scalar rule
  ColonExtent positions;  // P's extent: p = positions.count
};

// C = nchoosek(P, k), P given by its extent.  *C receives a new array,
// registered for release, that the caller frees; it is sized as the host
// sizes it (1-by-1, 0-by-k, or C(p, k)-by-k) and described by the result.
// *I is the caller's slot for the index row of the combination branch,
// which nchoosek creates, sizes and releases again before it returns: its
// registration lasts until the caller's bracket closes, so the slot must
// outlive nchoosek.
Choice nchoosek(const RuntimeFrame* frame, const ColonExtent& P, double k, DynamicArray** C,
                DynamicArray** I);

// ---- The computation. ------------------------------------------------------

// The entry point compositionList(n, L1), which mex/ hands on to this:
// `out`, the caller's empty 2-dimensional array, receives every row of n
// non-negative integers that sum to L1, in ascending lexicographic order;
// with n = 3, L1 = 2 the 6-by-3 rows [0 0 2] [0 1 1] [0 2 0] [1 0 1]
// [1 1 0] [2 0 0].  `frame` is the caller's.
void listCompositions(const RuntimeFrame* frame, double n, double L1, DynamicArray* out);
