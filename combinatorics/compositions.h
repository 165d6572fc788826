// The list of compositions of L1 into n parts, counted, ranked and
// unranked exactly.  The list is compositionList's: every row of n
// non-negative integers that sum to L1, in ascending lexicographic order,
// row r (0-based here) being the r-th combination of its bars, the n - 1
// ascending positions in 1..p, p = n + L1 - 1, that stars and bars puts
// between the parts.  For (3, 2): C(4, 2) = 6 rows, row 3 is [1 0 1], whose
// bars are (2, 3); rankOfParts gives 3 back for [1 0 1].
//
// Everything here is exact: counts in 64 bits where they fit (and said so
// where they do not), decimal digits for any size.  No host is called;
// only the standard library is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace combinatorics {

// C(N, k) where it fits 64 bits, nothing where it does not.  binomial(40,
// 20) is 137846528820, binomial(5, 7) is 0, binomial(68, 34) is nothing
// (2.8e19).
std::optional<std::uint64_t> binomial(std::uint64_t N, std::uint64_t k);

// The rows of the list of (n, L1), C(n + L1 - 1, n - 1), where they fit 64
// bits.  n >= 1 and n + L1 - 1 < 2^64.  compositionCount(21, 20) is
// 137846528820, compositionCount(1, 1) is 1.
std::optional<std::uint64_t> compositionCount(std::uint64_t n, std::uint64_t L1);

// The decimal digits of C(N, k), any size, or nothing where they would be
// more than maxDigits (so that a call's work stays bounded).
// binomialDigits(70, 30, 100) is "55347740058143507128".
std::optional<std::string> binomialDigits(std::uint64_t N, std::uint64_t k, std::size_t maxDigits);

// The bars of row `rank` of the list of (n, L1): bars[0 .. n - 2] receive
// its n - 1 ascending positions in 1..p, p = n + L1 - 1.  rank is 0-based
// and below the count, which must fit 64 bits.  Row 3 of (3, 2) has the
// bars (2, 3).
void barsOfRow(std::uint64_t n, std::uint64_t L1, std::uint64_t rank, std::uint64_t* bars);

// The 0-based rank of `parts`, n non-negative integers that sum to L1, in
// the list of (n, L1), whose count must fit 64 bits.  [1 0 1] has rank 3 in
// the list of (3, 2).
std::uint64_t rankOfParts(std::uint64_t n, std::uint64_t L1, const std::uint64_t* parts);

}  // namespace combinatorics
