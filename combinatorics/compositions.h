// The list of compositions of L1 into n parts, counted, ranked and
// unranked exactly.  The list is compositionList's: every row of n
// non-negative integers that sum to L1, in ascending lexicographic order,
// row r (0-based here) being the r-th combination of its bars, the n - 1
// ascending positions in 1..p, p = n + L1 - 1, that stars and bars puts
// between the parts.  For (3, 2): C(4, 2) = 6 rows, row 3 is [1 0 1], whose
// bars are (2, 3); rankOfParts gives 3 back for [1 0 1].
//
// Ranks follow the combinatorial number system: the lexicographic rank of
// bars c_1 < ... < c_q in 1..p is C(p, q) - 1 - sum_i C(p - c_i, q - i + 1);
// for (2, 3) that is 6 - 1 - (C(2, 2) + C(1, 1)) = 3.  Every coefficient met
// is at most the list's count, which must fit 64 bits, so all of them do.
// The functions are inline: a binary that includes this header for the
// row writer (the module) carries none of them.
#pragma once

#include <cstdint>
#include <optional>

#include "combinatorics/binomial.h"

namespace combinatorics {

__extension__ typedef unsigned __int128 Wide;  // a product of two 64-bit numbers

// a * b / d for a quotient known to be whole and to fit 64 bits; 64-bit
// arithmetic where the product fits, which it mostly does.
inline std::uint64_t mulDiv(std::uint64_t a, std::uint64_t b, std::uint64_t d) {
  const Wide product = static_cast<Wide>(a) * b;
  if (product >> 64 == 0) return static_cast<std::uint64_t>(product) / d;
  return static_cast<std::uint64_t>(product / d);
}

// The rows of the list of (n, L1), C(n + L1 - 1, n - 1), where they fit 64
// bits.  n >= 1 and n + L1 - 1 < 2^64.  compositionCount(21, 20) is
// 137846528820, compositionCount(1, 1) is 1.
inline std::optional<std::uint64_t> compositionCount(std::uint64_t n, std::uint64_t L1) {
  return binomial(n - 1 + L1, n - 1);
}

// The bars of row `rank` of the list of (n, L1): bars[0 .. n - 2] receive
// its n - 1 ascending positions in 1..p, p = n + L1 - 1.  rank is 0-based
// and below the count, which must fit 64 bits.  Row 3 of (3, 2) has the
// bars (2, 3).
//
// The complement x = C(p, q) - 1 - rank is written greedily as
// sum_i C(d_i, q - i + 1) with p > d_1 > d_2 > ...: each d_i is the
// largest below d_{i-1} whose coefficient is at most what is left of x, and
// the bar is c_i = p - d_i.  Each d_i is sought downward from d_{i-1} - 1,
// a few steps of C(d - 1, k) = C(d, k) (d - k) / d first (the d_i mostly
// lie close together), then by halving what is left of the range.
inline void barsOfRow(std::uint64_t n, std::uint64_t L1, std::uint64_t rank, std::uint64_t* bars) {
  constexpr int kSteps = 8;
  const std::uint64_t q = n - 1;
  const std::uint64_t p = n - 1 + L1;
  if (q == 0) return;
  std::uint64_t x = *binomial(p, q) - 1 - rank;
  std::uint64_t d = p - 1;
  std::uint64_t c = *binomial(d, q);  // C(d, k) for the k of the bar being placed
  for (std::uint64_t i = 0; i < q; i++) {
    const std::uint64_t k = q - i;
    for (int s = 0; s < kSteps && c > x; s++, d--) c = mulDiv(c, d - k, d);
    if (c > x) {
      // C(low, k) <= x < C(high, k); C(k - 1, k) = 0.
      std::uint64_t low = k - 1;
      std::uint64_t high = d;
      while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (*binomial(middle, k) <= x) {
          low = middle;
        } else {
          high = middle;
        }
      }
      d = low;
      c = *binomial(d, k);
    }
    x -= c;
    bars[i] = p - d;
    if (k > 1) {  // the next bar's start: C(d - 1, k - 1) = C(d, k) k / d, d >= k - 1 >= 1
      c = mulDiv(c, k, d);
      d--;
    }
  }
}

// The 0-based rank of `parts`, n non-negative integers that sum to L1, in
// the list of (n, L1), whose count must fit 64 bits.  [1 0 1] has rank 3 in
// the list of (3, 2).
inline std::uint64_t rankOfParts(std::uint64_t n, std::uint64_t L1, const std::uint64_t* parts) {
  const std::uint64_t q = n - 1;
  const std::uint64_t p = n - 1 + L1;
  std::uint64_t rest = *binomial(p, q) - 1;
  std::uint64_t bar = 0;
  for (std::uint64_t i = 0; i < q; i++) {
    bar += parts[i] + 1;
    rest -= *binomial(p - bar, q - i);
  }
  return rest;
}

}  // namespace combinatorics
