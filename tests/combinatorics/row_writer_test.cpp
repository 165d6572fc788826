// The row writer against brute force: every span of rows (every first row,
// every count) of every small list, in each of the ten element types, by
// each way of writing (row after row, in runs, the cursor's own choice, in
// columns under the writer's rule of copying and under three others, and
// the one writer's choice), including spans that start and end inside a
// run and inside a block of every level; the cursor resumed on any
// combination; the choice between the two ways of the cursor; and blocks
// at the far end of 64-bit positions.  E.g. rows 2 .. 4 of (3, 2) are
// [0 2 0; 1 0 1; 1 1 0].  (The column writer's paths and large lists are
// column_writer_test.cpp's.)
#include "combinatorics/row_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "combinatorics/compositions.h"
#include "tests/combinatorics/reference.h"

namespace {

using combinatorics::CombinationCursor;
using combinatorics::RowSpan;
using combinatorics::columns::CopyRule;
using reference::Row;

// On small lists the writer's own rule of copying copies nearly every block
// it may; beside it three more, so that each way through the walk meets
// every span: every block copied where what it repeats lies within the
// range, none, and only blocks of at most 16 bytes (2 doubles, 16 int8s).
constexpr CopyRule kEveryCopy{std::size_t{1} << 30, std::size_t{1} << 30};
constexpr CopyRule kNoCopy{0, 0};
constexpr CopyRule kShortCopies{16, std::size_t{1} << 30};

enum class Way {
  kRowByRow,
  kInRuns,
  kChosen,
  kFromCursor,
  kColumns,
  kEveryCopy,
  kNoCopy,
  kShortCopies,
  kListRows
};
constexpr Way kWays[] = {Way::kRowByRow,   Way::kInRuns,      Way::kChosen,
                         Way::kFromCursor, Way::kColumns,     Way::kEveryCopy,
                         Way::kNoCopy,     Way::kShortCopies, Way::kListRows};

// Rows first .. first + rows - 1 of (n, L1): the first row's bars
// unranked, positions of 64 bits, the differences formed in them by each
// way of the cursor, or as the block functions have them formed
// (writeRowsFromCursor: a double block in doubles), or in columns (under
// each rule of copying), or by the one writer's choice (writeListRows).
template <typename Element>
std::vector<Element> block(std::uint64_t n, std::uint64_t L1, std::uint64_t first, std::size_t rows,
                           Way way) {
  std::vector<std::uint64_t> index(n);
  combinatorics::barsOfRow(n, L1, first, index.data());
  std::vector<Element> out(rows * n);
  const RowSpan<std::uint64_t> span{n - 1 + L1, n - 1, rows};
  const std::uint64_t total = n + L1;
  const auto identity = [](std::uint64_t x) { return x; };
  const std::uint64_t all = *combinatorics::compositionCount(n, L1);
  using combinatorics::columns::writeColumns;
  // clang-format off
  switch (way) {
    case Way::kRowByRow: combinatorics::writeRowByRow(span, index.data(), total, identity, out.data()); break;
    case Way::kInRuns:   combinatorics::writeInRuns(span, index.data(), total, identity, out.data()); break;
    case Way::kChosen:   combinatorics::writeRows(span, index.data(), total, identity, out.data()); break;
    case Way::kFromCursor: combinatorics::writeRowsFromCursor(n, L1, first, rows, index.data(), out.data()); break;
    case Way::kColumns:  writeColumns(n, L1, all, first, rows, out.data()); break;
    case Way::kEveryCopy: writeColumns<Element, kEveryCopy>(n, L1, all, first, rows, out.data()); break;
    case Way::kNoCopy:   writeColumns<Element, kNoCopy>(n, L1, all, first, rows, out.data()); break;
    case Way::kShortCopies: writeColumns<Element, kShortCopies>(n, L1, all, first, rows, out.data()); break;
    case Way::kListRows: combinatorics::writeListRows(n, L1, first, rows, index.data(), out.data()); break;
  }
  // clang-format on
  return out;
}

template <typename Element>
void checkEverySpan() {
  for (std::uint64_t n = 1; n <= 6; n++) {
    for (std::uint64_t L1 = 0; L1 <= (n <= 5 ? 6 : 4); L1++) {
      const std::vector<Row> rows = reference::compositions(n, L1);
      for (Way way : kWays) {
        for (std::size_t first = 0; first < rows.size(); first++) {
          for (std::size_t count = 1; first + count <= rows.size(); count++) {
            SCOPED_TRACE(::testing::Message()
                         << "(" << n << ", " << L1 << ") rows " << first << " + " << count
                         << ", way " << static_cast<int>(way));
            const std::vector<Element> out = block<Element>(n, L1, first, count, way);
            for (std::size_t i = 0; i < count; i++) {
              for (std::size_t j = 0; j < n; j++) {
                ASSERT_EQ(out[i + j * count], static_cast<Element>(rows[first + i][j]))
                    << "row " << i << ", column " << j;
              }
            }
          }
        }
      }
    }
  }
}

template <typename Element>
class EveryElementType : public ::testing::Test {};
TYPED_TEST_SUITE(EveryElementType, reference::ElementTypes);

TYPED_TEST(EveryElementType, EverySpanOfEverySmallList) { checkEverySpan<TypeParam>(); }

// Resumed on any combination, the cursor steps on through the same
// combinations as from the first one.
TEST(CombinationCursor, ResumedOnEveryCombination) {
  for (std::int32_t p = 0; p <= 9; p++) {
    for (std::int32_t q = 0; q <= p; q++) {
      SCOPED_TRACE(::testing::Message() << "p = " << p << ", q = " << q);
      std::vector<std::vector<std::int32_t>> sequence;
      std::vector<std::int32_t> index(static_cast<std::size_t>(q));
      CombinationCursor<std::int32_t> cursor = combinatorics::firstCombination(index.data(), q, p);
      const std::uint64_t count = *combinatorics::binomial(p, q);
      for (std::uint64_t i = 0; i < count; i++) {
        sequence.push_back(index);
        combinatorics::advanceCombination(&cursor);
      }
      for (std::size_t start = 0; start < sequence.size(); start++) {
        std::vector<std::int32_t> resumed = sequence[start];
        CombinationCursor<std::int32_t> again =
            combinatorics::resumeCombination(resumed.data(), q, p);
        for (std::size_t i = start; i < sequence.size(); i++) {
          ASSERT_EQ(resumed, sequence[i]) << "from " << start;
          combinatorics::advanceCombination(&again);
        }
      }
    }
  }
}

// The way of writing: in runs exactly where 2p >= 5q, also where 2p or 5q
// would not fit the positions' type.
TEST(RowWriter, RunsWhereTheyAreLong) {
  for (std::uint64_t p = 0; p <= 40; p++) {
    for (std::uint64_t q = 0; q <= p; q++) {
      EXPECT_EQ(combinatorics::runsAreLong(p, q), 2 * p >= 5 * q) << p << ", " << q;
    }
  }
  constexpr std::uint64_t kMax64 = UINT64_MAX;
  EXPECT_TRUE(combinatorics::runsAreLong(kMax64, kMax64 / 5 * 2));
  EXPECT_FALSE(combinatorics::runsAreLong(kMax64, kMax64 / 5 * 2 + 1));
  EXPECT_FALSE(combinatorics::runsAreLong(kMax64, kMax64 - 1));
  EXPECT_TRUE(combinatorics::runsAreLong(kMax64, std::uint64_t{1}));
  EXPECT_TRUE(combinatorics::runsAreLong(2147483647, 858993458));
  EXPECT_FALSE(combinatorics::runsAreLong(2147483647, 858993459));
}

// The last rows of the longest list 64 bits count, (2, 2^64 - 2), whose
// border n + L1 = 2^64 wraps to 0 in the positions' type: the parts are
// right all the same.
TEST(RowWriter, FarEndOfSixtyFourBits) {
  constexpr std::uint64_t kMax64 = UINT64_MAX;
  for (Way way : {Way::kRowByRow, Way::kInRuns, Way::kColumns}) {
    SCOPED_TRACE(static_cast<int>(way));
    const std::vector<std::uint64_t> out = block<std::uint64_t>(2, kMax64 - 1, kMax64 - 3, 3, way);
    EXPECT_EQ(out, (std::vector<std::uint64_t>{kMax64 - 3, kMax64 - 2, kMax64 - 1, 2, 1, 0}));
    const std::vector<std::uint64_t> start = block<std::uint64_t>(2, kMax64 - 1, 0, 2, way);
    EXPECT_EQ(start, (std::vector<std::uint64_t>{0, 1, kMax64 - 1, kMax64 - 2}));
  }
}

// Double blocks whose positions reach 2^53, where doubles would round the
// positions: the cursor forms their parts in the 64-bit positions, the
// columns ramp them in doubles; just below, both work in doubles.  (Only
// lists of 2 parts have positions so far out and still fewer than 2^64
// rows.)  The last 40 rows of (2, 2^53) take the columns' vector ramps.
TEST(RowWriter, DoubleBlocksAroundTwoToThe53) {
  constexpr double k53 = 9007199254740992.0;
  constexpr std::uint64_t k53Whole = std::uint64_t{1} << 53;
  for (Way way : {Way::kFromCursor, Way::kColumns}) {
    SCOPED_TRACE(static_cast<int>(way));
    EXPECT_EQ(block<double>(2, k53Whole, k53Whole - 1, 2, way),
              (std::vector<double>{k53 - 1, k53, 1, 0}));
    EXPECT_EQ(block<double>(2, k53Whole - 1, k53Whole - 2, 2, way),
              (std::vector<double>{k53 - 2, k53 - 1, 1, 0}));
    EXPECT_EQ(block<double>(2, k53Whole - 2, k53Whole - 3, 2, way),
              (std::vector<double>{k53 - 3, k53 - 2, 1, 0}));
    const std::vector<double> end = block<double>(2, k53Whole, k53Whole - 39, 40, way);
    for (int i = 0; i < 40; i++) {
      ASSERT_EQ(end[i], k53 - 39 + i) << i;
      ASSERT_EQ(end[40 + i], 39.0 - i) << i;
    }
  }
}

}  // namespace
