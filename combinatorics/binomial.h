// Exact binomial coefficients C(p, k), the number of k-element subsets of p
// things, for any p and k: as a 64-bit integer where it fits, and as its
// decimal digits however large.  C(40, 20) is 137846528820;
// C(70, 30) = 55347740058143507128 is beyond 64 bits, so binomial(70, 30)
// is empty and binomialDigits(70, 30) is "55347740058143507128"; C(p, k) is
// 0 for k > p.  No host calls: the standard library alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace combinatorics {

// C(p, k) where it is at most 2^64 - 1, else empty.  C(67, 33) =
// 14226520737620288370 fits; C(68, 34) does not.
std::optional<std::uint64_t> binomial(std::uint64_t p, std::uint64_t k);

// The decimal digits of C(p, k), without leading zeros ("0" for k > p).
// The work grows with min(k, p - k) times the number of digits: C(3000,
// 1500), 902 digits, takes a few milliseconds.  min(k, p - k) must be below
// 2^32 (beyond it the number has more than a billion digits).
std::string binomialDigits(std::uint64_t p, std::uint64_t k);

}  // namespace combinatorics
