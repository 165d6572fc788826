// The three host operations the computation needs, with the host's exact
// semantics: the position vector P = 1:hi, the binomial coefficient
// nCk(N, k) and the combination matrix C = nchoosek(P, k).  For example
// colon(hi = 4) gives P = [1 2 3 4], nchoosek(P, 2) the 6-by-2 matrix with
// rows [1 2] [1 3] [1 4] [2 3] [2 4] [3 4], and nCk(4, 2) = 6.
#pragma once

#include <cstdint>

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

// The value colon stores at 0-based position j < count of 1:hi, for a
// caller that needs P's values after P is gone: the lower half counts up
// from first, the upper half down from last, and the middle of an odd
// count is (first + last) / 2.  With hi = 3 - 2^-51 the values are
// [1, (1 + hi) / 2, hi].
double colonElement(const ColonExtent& extent, std::int32_t j);

// P = 1:hi.  `frame` is the entry-point's working frame; *P receives a new
// 1-by-p array, registered for release, that the caller frees.  Raises
// "Coder:MATLAB:pmaxsize" when the vector is too long.
void colon(const RuntimeFrame* frame, double hi, DynamicArray** P);

// nchoosek(N, k) for scalars, rounded to an integer; warns when the result
// is not at most 2^53.  `frame`'s site is the caller's call site.
double nCk(const RuntimeFrame* frame, double N, double k);

// C = nchoosek(P, k).  *C receives a new array, registered for release, that
// the caller frees: 1-by-1 under the scalar rule (P of one element), 0-by-k
// when k exceeds numel(P), else every k-combination of P, one per row.
void nchoosek(const RuntimeFrame* frame, const DynamicArray* P, double k, DynamicArray** C);

// Whether nchoosek writes the combinations into C.  kLeftToCaller is for a
// caller that forms them itself from advanceCombination and never reads
// C's elements: C is then created, sized and checked exactly as with
// kWritten, but in the combination branch its elements stay as the
// allocator gave them.  The scalar rule and the empty choice are unaffected.
enum class CombinationRows { kWritten, kLeftToCaller };
// As nchoosek; true when it took the combination branch (whose rows, with
// kLeftToCaller, are then left to the caller).
bool nchoosek(const RuntimeFrame* frame, const DynamicArray* P, double k, DynamicArray** C,
              CombinationRows rows);

// One step of nchoosek's successor generator over the index row `index`
// (q ascending 1-based positions in 1..p).  The pivot t is the rightmost
// position that may still advance and u the value at which index[t] is
// exhausted; they start at q - 1 and p, with index = 1, 2, ..., q.
// Advancing index[t] gives the next combination; when it is not exhausted
// yet, the positions right of it restart one above their left neighbour,
// which keeps the row strictly increasing, and the pivot returns to the
// right end.  When it is exhausted, the pivot moves one left for the next
// advance.  There is no end test: a caller makes exactly C(p, q) rows, and
// once t < 0 the index row stays on the last combination.  For p = 4,
// q = 2: (1 2) (1 3) (1 4) (2 3) (2 4) (3 4).
inline void advanceCombination(std::int32_t* index, std::int32_t q, std::int32_t p, std::int32_t& t,
                               std::int32_t& u) {
  if (t < 0) return;
  std::int32_t x = ++index[t];
  if (x < u) {
    for (std::int32_t j = t + 1; j < q; j++) index[j] = ++x;
    t = q - 1;
    u = p;
  } else {
    t--;
    u--;
  }
}
