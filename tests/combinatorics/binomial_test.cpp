// The exact binomial coefficients of the combinatorics core: C(p, k) in 64
// bits exactly where it fits and empty where it does not, against Pascal's
// triangle, and its decimal digits however large.  E.g. C(67, 33) =
// 14226520737620288370 is the largest central one that fits; C(68, 34) is
// 28453041475240576740.
#include "combinatorics/binomial.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using combinatorics::binomial;
using combinatorics::binomialDigits;

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Every C(p, k) for p up to 130 (k up to p + 1, which is 0) against
// Pascal's triangle, a sum that leaves 64 bits being beyond them, and the
// digits against the integer wherever it fits.
TEST(Binomial, MatchesPascalsTriangleWhereItFits) {
  std::vector<std::optional<std::uint64_t>> row{1};  // row p of the triangle
  for (std::uint64_t p = 0; p <= 130; p++) {
    if (p > 0) {
      std::vector<std::optional<std::uint64_t>> next(p + 1, 1);
      for (std::uint64_t k = 1; k < p; k++) {
        const std::optional<std::uint64_t> a = row[k - 1], b = row[k];
        if (a && b && *a <= kMax - *b) {
          next[k] = *a + *b;
        } else {
          next[k] = std::nullopt;
        }
      }
      row = next;
    }
    for (std::uint64_t k = 0; k <= p + 1; k++) {
      SCOPED_TRACE(::testing::Message() << "C(" << p << ", " << k << ")");
      const std::optional<std::uint64_t> expected = k <= p ? row[k] : 0;
      EXPECT_EQ(binomial(p, k), expected);
      if (expected) {
        EXPECT_EQ(binomialDigits(p, k), std::to_string(*expected));
      }
    }
  }
}

struct LargeCase {
  const char* label;
  std::uint64_t p;
  std::uint64_t k;
  std::optional<std::uint64_t> value;  // empty: beyond 64 bits
  std::string digits;
};

// Factors beyond 32 bits and counts beyond 64, each exact.
TEST(Binomial, LargeArgumentsAndLargeCounts) {
  // clang-format off
  const LargeCase cases[] = {
    {"the largest p, one chosen",  kMax, 1, kMax, "18446744073709551615"},
    {"the largest p, all chosen",  kMax, kMax, 1, "1"},
    {"the largest p, two chosen",  kMax, 2, std::nullopt, "170141183460469231704017187605319778305"},
    {"2^32 things, two chosen",    std::uint64_t{1} << 32, 2, 9223372034707292160u, "9223372034707292160"},
    {"2^33 things, two chosen",    std::uint64_t{1} << 33, 2, std::nullopt, "36893488143124135936"},
    {"2^22 things, three chosen",  std::uint64_t{1} << 22, 3, 12297820586381410304u, "12297820586381410304"},
    {"10^12 things, three chosen", 1000000000000u, 3, std::nullopt, "166666666666166666666667000000000000"},
    {"nchoosek(70, 30)",           70, 30, std::nullopt, "55347740058143507128"},
    {"nchoosek(68, 34)",           68, 34, std::nullopt, "28453041475240576740"},
  };
  // clang-format on
  for (const LargeCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(binomial(c.p, c.k), c.value);
    EXPECT_EQ(binomialDigits(c.p, c.k), c.digits);
    EXPECT_EQ(binomialDigits(c.p, c.p - c.k), c.digits);  // C(p, k) = C(p, p - k)
  }
  // nchoosek(3000, 1500): 902 digits.
  const std::string central = binomialDigits(3000, 1500);
  EXPECT_EQ(central.size(), 902u);
  EXPECT_EQ(central.substr(0, 20), "17919679375475600507");
  EXPECT_EQ(central.substr(892), "0749622656");
}

}  // namespace
