// The core's counts, digits, ranks and unranking against brute force:
// every coefficient of Pascal's triangle to row 120 (digits, and 64-bit
// values where they fit), every row of every small list ranked and
// unranked, and round trips with the order checked at random ranks of
// large lists, up to the largest that 64 bits can count.  E.g. the list of
// (3, 2) has 6 rows, and its row 3 is [1 0 1], with the bars (2, 3).
#include "combinatorics/compositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/combinatorics/reference.h"

namespace {

using combinatorics::barsOfRow;
using combinatorics::binomial;
using combinatorics::binomialDigits;
using combinatorics::compositionCount;
using combinatorics::rankOfParts;
using reference::Row;

constexpr std::uint64_t kMax64 = UINT64_MAX;
const std::string kMax64Digits = "18446744073709551615";

// Shorter digit strings are smaller; equal lengths compare as text.
bool fits64(const std::string& digits) {
  return digits.size() < kMax64Digits.size() ||
         (digits.size() == kMax64Digits.size() && digits <= kMax64Digits);
}

// The parts of a row from its bars: the gaps between 0, the bars and p + 1.
Row partsFromBars(std::uint64_t n, std::uint64_t L1, const std::vector<std::uint64_t>& bars) {
  Row parts;
  std::uint64_t left = 0;
  for (std::uint64_t bar : bars) {
    parts.push_back(bar - left - 1);
    left = bar;
  }
  parts.push_back(n + L1 - left - 1);  // (total - last bar) - 1, total = n + L1
  return parts;
}

Row rowAt(std::uint64_t n, std::uint64_t L1, std::uint64_t rank) {
  std::vector<std::uint64_t> bars(n - 1);
  barsOfRow(n, L1, rank, bars.data());
  return partsFromBars(n, L1, bars);
}

TEST(Binomial, PascalsTriangle) {
  const auto triangle = reference::pascal(120);
  for (std::uint64_t N = 0; N <= 120; N++) {
    for (std::uint64_t k = 0; k <= N + 2; k++) {
      SCOPED_TRACE(::testing::Message() << "C(" << N << ", " << k << ")");
      const std::string expected = k <= N ? triangle[N][k] : "0";
      EXPECT_EQ(binomialDigits(N, k, 1000), expected);
      const std::optional<std::uint64_t> value = binomial(N, k);
      if (fits64(expected)) {
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(std::to_string(*value), expected);
      } else {
        EXPECT_FALSE(value.has_value());
      }
    }
  }
}

struct LargeCase {
  std::uint64_t N;
  std::uint64_t k;
  const char* digits;
};

// Coefficients with factors of 2^32 and more (the 128-bit steps), and the
// edges of 64 bits.
TEST(Binomial, LargeArguments) {
  // clang-format off
  const LargeCase cases[] = {
      {/*N=*/kMax64,            /*k=*/1,          "18446744073709551615"},
      {kMax64,                  kMax64 - 1,       "18446744073709551615"},
      {kMax64,                  kMax64,           "1"},
      {std::uint64_t{1} << 32,  2,                "9223372034707292160"},
      {std::uint64_t{1} << 33,  2,                "36893488143124135936"},
      {kMax64,                  2,                "170141183460469231704017187605319778305"},
      {std::uint64_t{1} << 40,  3,                "221537999296881515907494228629913600"},
      {67,                      33,               "14226520737620288370"},
      {68,                      34,               "28453041475240576740"},
  };
  // clang-format on
  for (const LargeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "C(" << c.N << ", " << c.k << ")");
    EXPECT_EQ(binomialDigits(c.N, c.k, 100), c.digits);
    const std::optional<std::uint64_t> value = binomial(c.N, c.k);
    if (fits64(c.digits)) {
      EXPECT_EQ(value, std::stoull(c.digits));
    } else {
      EXPECT_FALSE(value.has_value());
    }
  }
}

// A count of exactly maxDigits digits is given, one more is not, and a
// hopeless one is refused before any work (it would take minutes).
TEST(Binomial, DigitLimit) {
  EXPECT_EQ(binomialDigits(70, 30, 20), "55347740058143507128");
  EXPECT_EQ(binomialDigits(70, 30, 19), std::nullopt);
  const std::optional<std::string> digits = binomialDigits(3000, 1500, 902);
  ASSERT_TRUE(digits.has_value());
  EXPECT_EQ(digits->size(), 902u);
  EXPECT_EQ(digits->substr(0, 12), "179196793754");
  EXPECT_EQ(binomialDigits(3000, 1500, 901), std::nullopt);
  EXPECT_EQ(binomialDigits(std::uint64_t{1} << 60, std::uint64_t{1} << 59, 20000), std::nullopt);
}

struct CountCase {
  std::uint64_t n;
  std::uint64_t L1;
  std::optional<std::uint64_t> rows;
};

TEST(CompositionCount, ExactValues) {
  // clang-format off
  const CountCase cases[] = {
      {/*n=*/1,  /*L1=*/0,       1},
      {1,        1,              1},
      {1,        kMax64,         1},
      {3,        2,              6},
      {21,       20,             137846528820u},
      {14,       20,             573166440u},
      {2,        kMax64 - 1,     kMax64},
      {34,       34,             14226520737620288370u},
      {35,       34,             std::nullopt},
      {31,       40,             std::nullopt},
      {1000000,  0,              1},
  };
  // clang-format on
  for (const CountCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.n << ", " << c.L1 << ")");
    EXPECT_EQ(compositionCount(c.n, c.L1), c.rows);
  }
}

// Every row of every small list: its count, each row from its rank, and
// each rank from its row.
TEST(Ranks, EverySmallListAgainstBruteForce) {
  for (std::uint64_t n = 1; n <= 6; n++) {
    for (std::uint64_t L1 = 0; L1 <= 8; L1++) {
      SCOPED_TRACE(::testing::Message() << "(" << n << ", " << L1 << ")");
      const std::vector<Row> rows = reference::compositions(n, L1);
      ASSERT_EQ(compositionCount(n, L1), rows.size());
      for (std::uint64_t rank = 0; rank < rows.size(); rank++) {
        SCOPED_TRACE(rank);
        EXPECT_EQ(rowAt(n, L1, rank), rows[rank]);
        EXPECT_EQ(rankOfParts(n, L1, rows[rank].data()), rank);
      }
    }
  }
}

// At random ranks of large lists (among them the largest 64 bits count,
// and lists of long ranges of a part, which unranking halves): each row is
// a composition, ranks back to its rank, and comes before the next row.
TEST(Ranks, RoundTripsInLargeLists) {
  // clang-format off
  const CountCase lists[] = {
      {/*n=*/21, /*L1=*/20,          std::nullopt},
      {14,       20,                 std::nullopt},
      {34,       34,                 std::nullopt},
      {3,        1000000000,         std::nullopt},
      {2,        kMax64 - 1,         std::nullopt},
      {5,        60000,              std::nullopt},
      {200,      3,                  std::nullopt},
  };
  // clang-format on
  std::mt19937_64 random(20261226);
  for (const CountCase& list : lists) {
    const std::uint64_t count = *compositionCount(list.n, list.L1);
    std::vector<std::uint64_t> ranks{0, 1, count / 2, count - 2};
    for (int i = 0; i < 200; i++) ranks.push_back(random() % (count - 1));
    for (std::uint64_t rank : ranks) {
      SCOPED_TRACE(::testing::Message() << "(" << list.n << ", " << list.L1 << ") rank " << rank);
      const Row row = rowAt(list.n, list.L1, rank);
      const Row next = rowAt(list.n, list.L1, rank + 1);
      std::uint64_t sum = 0;
      for (std::uint64_t part : row) sum += part;
      EXPECT_EQ(sum, list.L1);
      EXPECT_EQ(rankOfParts(list.n, list.L1, row.data()), rank);
      EXPECT_TRUE(std::lexicographical_compare(row.begin(), row.end(), next.begin(), next.end()));
    }
  }
}

// The first and last rows, where the bars are at their least and largest.
TEST(Ranks, FirstAndLastRows) {
  Row first(21, 0);
  first[20] = 20;
  EXPECT_EQ(rowAt(21, 20, 0), first);
  Row last(21, 0);
  last[0] = 20;
  EXPECT_EQ(rowAt(21, 20, 137846528819u), last);
  EXPECT_EQ(rowAt(2, kMax64 - 1, kMax64 - 1), (Row{kMax64 - 1, 0}));
  EXPECT_EQ(rowAt(1, 5, 0), Row{5});
  EXPECT_EQ(rowAt(4, 0, 0), (Row{0, 0, 0, 0}));
}

}  // namespace
