// The column writer's own rules: a row's path down the levels against
// brute force, and large lists, whose blocks pass the copy limit, whose
// stretches are long enough to be written anew and whose ramps take the
// vector loop, in each of the ten element types against the cursor.
// (Every span of every small list, under each rule of copying, is
// row_writer_test.cpp's, beside the cursor's ways.)
// E.g. row 3 of (3, 2), [1 0 1], has the path part 1 0 1, rank 3 0 0,
// rows 6 2 1.
#include "combinatorics/column_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "combinatorics/compositions.h"
#include "combinatorics/row_writer.h"
#include "tests/combinatorics/reference.h"

namespace {

using combinatorics::columns::RowPath;
using reference::Row;

// At level d a row lies in the list of the rows that share its first d
// parts: list(n - d, L1 less those parts), found by brute force.
TEST(ColumnWriter, PathOfEveryRowOfEverySmallList) {
  for (std::uint64_t n = 1; n <= 6; n++) {
    for (std::uint64_t L1 = 0; L1 <= 6; L1++) {
      const std::vector<Row> rows = reference::compositions(n, L1);
      for (std::uint64_t rank = 0; rank < rows.size(); rank++) {
        SCOPED_TRACE(::testing::Message() << "(" << n << ", " << L1 << ") row " << rank);
        RowPath path;
        combinatorics::columns::pathOfRow(n, L1, rows.size(), rank, &path);
        const Row& row = rows[rank];
        std::uint64_t s = L1;
        for (std::uint64_t d = 0; d < n; d++) {
          const std::vector<Row> level = reference::compositions(n - d, s);
          const Row suffix(row.begin() + static_cast<std::ptrdiff_t>(d), row.end());
          const auto at = std::find(level.begin(), level.end(), suffix);
          ASSERT_NE(at, level.end());
          EXPECT_EQ(path.part[d], row[d]) << "level " << d;
          EXPECT_EQ(path.rank[d], static_cast<std::uint64_t>(at - level.begin())) << "level " << d;
          EXPECT_EQ(path.rows[d], level.size()) << "level " << d;
          s -= row[d];
        }
      }
    }
  }
}

template <typename Element>
class ColumnsInEveryType : public ::testing::Test {};
TYPED_TEST_SUITE(ColumnsInEveryType, reference::ElementTypes);

// Large lists, as the writer's own rule writes them, against the cursor:
// (6, 35) has blocks of up to 82251 rows, past the copy limit in the wider
// types; (12, 8) writes its first columns anew and copies the rest; (2,
// 127) and (3, 120) are ramps of up to 128 elements.  Each in whole, less
// a row at either end, from a third for a third, a short stretch from the
// middle, and the last rows.
TYPED_TEST(ColumnsInEveryType, LargeListsAsTheCursorWritesThem) {
  using Element = TypeParam;
  struct List {
    std::uint64_t n, L1;
  };
  for (const List list : {List{6, 35}, List{12, 8}, List{2, 127}, List{3, 120}}) {
    const std::uint64_t n = list.n;
    const std::uint64_t rows = *combinatorics::compositionCount(n, list.L1);
    struct Range {
      std::uint64_t first, count;
    };
    const std::uint64_t shortStretch = std::min<std::uint64_t>(1000, rows / 2);
    const std::uint64_t lastRows = std::min<std::uint64_t>(777, rows);
    for (const Range range : {Range{0, rows}, Range{1, rows - 2}, Range{rows / 3, rows / 3},
                              Range{rows / 2, shortStretch}, Range{rows - lastRows, lastRows}}) {
      SCOPED_TRACE(::testing::Message() << "(" << n << ", " << list.L1 << ") rows " << range.first
                                        << " + " << range.count);
      std::vector<Element> columns(range.count * n);
      std::vector<Element> cursor(range.count * n);
      std::vector<std::uint64_t> index(n);
      combinatorics::columns::writeColumns(n, list.L1, rows, range.first, range.count,
                                           columns.data());
      combinatorics::writeRowsFromCursor(n, list.L1, range.first, range.count, index.data(),
                                         cursor.data());
      ASSERT_EQ(columns, cursor);
    }
  }
}

}  // namespace
