// The core's counts, ranks and unranking against brute force: every row
// of every small list ranked and unranked, and round trips with the order
// checked at random ranks of large lists, up to the largest that 64 bits
// can count.  E.g. the list of (3, 2) has 6 rows, and its row 3 is
// [1 0 1], with the bars (2, 3).  (The binomial coefficients behind the
// counts are binomial_test.cpp's.)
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
using combinatorics::compositionCount;
using combinatorics::rankOfParts;
using reference::Row;

constexpr std::uint64_t kMax64 = UINT64_MAX;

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
