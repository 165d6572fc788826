// The one writer of the list's rows, for compositionList_mex (every row,
// doubles, P's values as its colon gives them) and for the block functions
// (any rows, any numeric element type): the bars of a row, q ascending
// positions x_1 < ... < x_q in 1..p, bordered by 0 and `total`, give the
// parts (v(x_1) - 0) - 1, (v(x_2) - v(x_1)) - 1, ..., (total - v(x_q)) - 1,
// v being the caller's value of a position.  For p = 4, q = 2, total = 5
// and v(x) = x, the bars (1 2) (1 3) (1 4) (2 3) (2 4) (3 4) give the rows
// [0 0 2] [0 1 1] [0 2 0] [1 0 1] [1 1 0] [2 0 0].
//
// The bars come from nchoosek's successor generator, CombinationCursor,
// which steps through the q-combinations of 1..p in lexicographic order;
// the writer starts it on any combination, so that a block of rows can
// begin at any rank.  Where v(x) = x and total = p + 1 (whole ends, every
// part a whole number), the rows are the list of compositions of
// L1 = p - q into n = q + 1 parts, and a large block of them is written in
// columns instead (column_writer.h), the same parts bit for bit;
// writeListRows chooses.  Only the standard library is used.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "combinatorics/column_writer.h"
#include "combinatorics/compositions.h"

namespace combinatorics {

// ---- The successor generator ---------------------------------------------

// An index row of q ascending 1-based positions in 1..p; starting at 1, 2,
// ..., q, for p = 4, q = 2 it steps through (1 2) (1 3) (1 4) (2 3) (2 4)
// (3 4).  Position is the positions' integer type (the module's 32-bit
// counts, or 64 bits for the block functions).
template <typename Position>
struct CombinationCursor {
  using Pivot = std::make_signed_t<Position>;
  Position* index;  // the q positions of the current combination
  Position q;       // positions in a combination
  Position p;       // positions to choose from
  Pivot pivot;      // the rightmost entry that may still advance; < 0 when done
  Position bound;   // the value at which index[pivot] is exhausted
};

// Writes the first combination 1, 2, ..., q into `index` (room for q) and
// returns the cursor on it.
template <typename Position>
CombinationCursor<Position> firstCombination(Position* index, Position q, Position p) {
  for (Position j = 0; j < q; j++) index[j] = j + 1;
  using Pivot = typename CombinationCursor<Position>::Pivot;
  return CombinationCursor<Position>{index, q, p, static_cast<Pivot>(q) - 1, p};
}

// The cursor on the combination that `index` holds, as the steps from the
// first combination would have left it: entry j is exhausted at its
// largest value, p - (q - 1 - j), and the exhausted entries are a suffix
// (each is below its right neighbour), so the pivot is the rightmost entry
// below its largest value.  (At the first combination this is
// firstCombination's pivot, but where q = p, whose one row the writer takes
// before any step.)
template <typename Position>
CombinationCursor<Position> resumeCombination(Position* index, Position q, Position p) {
  using Pivot = typename CombinationCursor<Position>::Pivot;
  Pivot pivot = static_cast<Pivot>(q) - 1;
  Position bound = p;
  while (pivot >= 0 && index[pivot] == bound) {
    pivot--;
    bound--;
  }
  return CombinationCursor<Position>{index, q, p, pivot, bound};
}

// One step.  Advancing index[pivot] gives the next combination; when it is
// not exhausted yet, the entries right of it restart one above their left
// neighbour, which keeps the row strictly increasing, and the pivot returns
// to the right end.  When it is exhausted, the pivot moves one left for the
// next step.  There is no end test: a caller takes exactly the rows it
// wants, and once the pivot is below 0 the index row no longer changes.
template <typename Position>
inline void advanceCombination(CombinationCursor<Position>* cursor) {
  using Pivot = typename CombinationCursor<Position>::Pivot;
  const Pivot t = cursor->pivot;
  if (t < 0) return;
  Position x = ++cursor->index[t];
  if (x < cursor->bound) {
    for (Pivot j = t + 1; j < static_cast<Pivot>(cursor->q); j++) cursor->index[j] = ++x;
    cursor->pivot = static_cast<Pivot>(cursor->q) - 1;
    cursor->bound = cursor->p;
  } else {
    cursor->pivot = t - 1;
    cursor->bound--;
  }
}

// ---- The writer ------------------------------------------------------------

// The rows to write: `rows` consecutive q-combinations of 1..p, the first
// of them in the writer's index row, into a block of `rows` rows and
// q + 1 columns, column after column.
template <typename Position>
struct RowSpan {
  Position p;        // positions to choose from: n + L1 - 1
  Position q;        // positions in a combination, the bars: n - 1
  std::size_t rows;  // rows to write, the block's first dimension
};

// Row after row, the cursor stepping from the index row's combination.
// `value(x)` is the value of 1-based position x, in the type Number in
// which the differences are formed (the module's doubles, or the positions
// themselves).
template <typename Position, typename Number, typename Element, typename Value>
void writeRowByRow(const RowSpan<Position>& span, Position* index, Number total, Value value,
                   Element* block) {
  const std::size_t rows = span.rows;
  const Position q = span.q;
  CombinationCursor<Position> cursor = resumeCombination(index, q, span.p);
  // Invariant: rows 0 .. i - 1 of the block are final and the cursor holds row i.
  for (std::size_t i = 0; i < rows; i++) {
    Element* cell = block + i;
    Number left = 0;  // the border's 0
    for (Position j = 0; j < q; j++, cell += rows) {
      const Number right = value(index[j]);
      *cell = toElement<Element>((right - left) - Number(1));
      left = right;
    }
    *cell = toElement<Element>((total - left) - Number(1));  // the border's total
    advanceCombination(&cursor);
  }
}

// In runs.  A run is one combination of the first q - 1 positions, the
// prefix, ending at position y (0 for an empty prefix), with every last
// position x = y + 1, ..., p after it, in that order; the prefixes follow
// each other in ascending order too, so the runs give the combinations in
// lexicographic order.  Within a run the first q - 1 parts stay and only
// the last two change, so each column of a run is one stretch of the
// block: a constant, or (v(x) - v(y)) - 1 beside (total - v(x)) - 1 for
// each x.  The first run starts at the index row's last position, and the
// last may end early.  (For p = 4, q = 2: the prefixes 1, 2, 3 give runs of
// 3, 2 and 1 rows.)
template <typename Position, typename Number, typename Element, typename Value>
void writeInRuns(const RowSpan<Position>& span, Position* index, Number total, Value value,
                 Element* block) {
  const std::size_t rows = span.rows;
  const Position q = span.q;
  const Position p = span.p;
  if (q == 0) {  // one empty combination: the one row [(total - 0) - 1]
    if (rows > 0) block[0] = toElement<Element>((total - Number(0)) - Number(1));
    return;
  }
  Position x = index[q - 1];  // the first run's first last position
  // The prefixes are the (q - 1)-combinations of 1 .. p - 1, as the last
  // position needs one above them.
  CombinationCursor<Position> prefixes = resumeCombination(index, q - 1, p - 1);
  // Invariant: rows 0 .. i - 1 of the block are final, the cursor holds the
  // prefix of row i, and x is row i's last position.
  for (std::size_t i = 0; i < rows;) {
    const std::size_t run = std::min(static_cast<std::size_t>(p - x) + 1, rows - i);
    Element* column = block + i;
    Number left = 0;  // the border's 0
    for (Position j = 0; j + 1 < q; j++, column += rows) {
      const Number right = value(index[j]);
      std::fill_n(column, run, toElement<Element>((right - left) - Number(1)));
      left = right;
    }
    Element* last = column + rows;  // the border's total
    for (std::size_t r = 0; r < run; r++) {
      const Number right = value(x + static_cast<Position>(r));
      column[r] = toElement<Element>((right - left) - Number(1));
      last[r] = toElement<Element>((total - right) - Number(1));
    }
    i += run;
    advanceCombination(&prefixes);
    x = (q > 1 ? index[q - 2] : 0) + 1;
  }
}

// Runs pay when they are long.  A run has p / q rows on average; from about
// 2.5 on, writing each column's stretch at once beats writing row after
// row (into touched memory, (8, 24) with runs of 31 / 7 rows took 28 ms in
// runs and 50 ms row by row), and below it the set-up of each run costs
// more than it saves ((16, 12), runs of 27 / 15 rows: 378 against 244 ms).
// 2p >= 5q, with p = aq + r: a >= 3, or a = 2 and 2r >= q (no product that
// could overflow the positions' type).
template <typename Position>
constexpr bool runsAreLong(Position p, Position q) {
  if (q == 0) return true;
  const Position a = p / q;
  const Position r = p % q;
  return a >= 3 || (a == 2 && r >= q - r);
}

// The writer: `index` holds the first row's combination; each way of
// writing leaves it as scratch.
template <typename Position, typename Number, typename Element, typename Value>
void writeRows(const RowSpan<Position>& span, Position* index, Number total, Value value,
               Element* block) {
  if (runsAreLong(span.p, span.q)) {
    writeInRuns(span, index, total, value, block);
  } else {
    writeRowByRow(span, index, total, value, block);
  }
}

// ---- The one writer's choice -----------------------------------------------

// Rows first .. first + rows - 1 (0-based) of the list of (n, L1) into
// `block`, rows by n, from the cursor; `index` is room for n - 1
// positions.  The first row's bars are unranked, and the cursor goes on
// from there.  A double block has its parts formed as the module forms
// them, in doubles, from positions that are exact as doubles (below 2^53);
// this is also what the processor does fastest (converting each
// difference of 64-bit positions instead chains the conversions: row after
// row, about 2.8 times the time).  Other blocks, and the lists with
// positions beyond 2^53, have their parts formed in the 64-bit positions
// themselves, where the border n + L1 may wrap to 0 at 2^64 and the parts,
// all below it, come out right all the same.
template <typename Element>
void writeRowsFromCursor(std::uint64_t n, std::uint64_t L1, std::uint64_t first, std::size_t rows,
                         std::uint64_t* index, Element* block) {
  constexpr std::uint64_t kExactInDoubles = std::uint64_t{1} << 53;
  barsOfRow(n, L1, first, index);
  const RowSpan<std::uint64_t> span{n - 1 + L1, n - 1, rows};
  if constexpr (std::is_same_v<Element, double>) {
    if (n - 1 + L1 < kExactInDoubles) {
      writeRows(
          span, index, static_cast<double>(n + L1),
          [](std::uint64_t x) { return static_cast<double>(static_cast<std::int64_t>(x)); }, block);
      return;
    }
  }
  writeRows(
      span, index, n + L1, [](std::uint64_t x) { return x; }, block);
}

// Columns pay for large blocks.  The column writer walks down a level of
// the list per part for each column, about n * n calls whatever the block,
// and sets up each fill, ramp and copy; the cursor sets up each row (or
// run) and writes across the columns.  From 16 n rows and 8192 elements on
// the columns are faster (blocks from any rank, every element type); below
// either the cursor is.  Far beyond the caches the cursor's runs are
// faster where they are 10 to 50 rows long and there are at most 7 parts:
// the last three columns, whose fills and ramps are the runs, are copies
// in columns (a copy costs more than a fill), but written in the runs
// themselves; for 8-byte elements and 128 MiB and more they took 0.82 to
// 1.01 times the columns' time, in the narrower classes they did not gain
// (docs/performance.md, "The one writer").  Beyond columns::kMaxParts
// parts the cursor writes every block.
inline bool columnsPay(std::uint64_t n, std::uint64_t L1, std::uint64_t rows,
                       std::size_t elementBytes) {
  constexpr std::uint64_t kLeastElements = 8192;
  constexpr std::uint64_t kRunsBytes = std::uint64_t{1} << 27;
  if (n > columns::kMaxParts || rows < 16 * n || rows * n < kLeastElements) return false;
  const std::uint64_t q = n - 1;  // runs of p / q rows: 10 q <= p <= 50 q with p = q + L1
  const bool runsPay =
      elementBytes == 8 && n <= 7 && rows * n >= kRunsBytes / 8 && L1 >= 9 * q && L1 <= 49 * q;
  return !runsPay;
}

// The one writer: rows first .. first + rows - 1 (0-based) of the list of
// (n, L1), whose count fits 64 bits, into `block`, rows by n, in columns
// or from the cursor as pays; `index` is room for n - 1 positions, which
// the cursor uses as scratch.  The module writes every row of its whole
// ends with it (the parts, formed exactly, are the same from either way),
// the block functions any rows.
template <typename Element>
void writeListRows(std::uint64_t n, std::uint64_t L1, std::uint64_t first, std::size_t rows,
                   std::uint64_t* index, Element* block) {
  if (columnsPay(n, L1, rows, sizeof(Element))) {
    columns::writeColumns(n, L1, columns::rowsOf(n, L1), first, rows, block);
    return;
  }
  writeRowsFromCursor(n, L1, first, rows, index, block);
}

}  // namespace combinatorics
