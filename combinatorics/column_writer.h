// The list's rows written column after column, each column as long fills,
// ramps and copies of its own earlier stretches rather than element by
// element: any rows [first, first + count) of the list of (n, L1), in any
// numeric element type, the parts exactly as the row writers form them
// (whole numbers, within the element type's exact range).
//
// Why it works.  list(m, s), the rows of m parts summing to s in ascending
// order, is the blocks a = 0, 1, ..., s of rows [a, list(m - 1, s - a)],
// block a having R(m - 1, s - a) rows, R(m, s) = C(s + m - 1, m - 1).  The
// rows of list(m - 1, t + 1) whose first part is 1 or more are, with that
// part less 1, exactly list(m - 1, t), in the same order, and they are its
// last rows.  So in every column from the third on, block a + 1 is a copy
// of the R(m - 1, s - a - 1) elements right before it; block 0 is the same
// column of list(m - 1, s), one level down.  The first column is a fill
// per block, the second a fill per block of the level below, and the last
// two parts of list(2, t) are a ramp up and a ramp down.  For (3, 2), rows
// [0 0 2] [0 1 1] [0 2 0] [1 0 1] [1 1 0] [2 0 0]: the third column is
// 2 1 0 (block 0, the ramp of list(2, 2)), then 1 0 (a copy of the two
// before), then 0 (a copy of the one before).
//   double out[18];
//   combinatorics::columns::writeColumns(3, 2, 6, 0, 6, out);   // 6-by-3
//
// A range of rows is the same walk over the blocks that meet it.  A block
// that the range cuts is written by the walk one level down over the rows
// it holds; a block that the range holds whole is copied where the stretch
// it repeats was written within the range, else written one level down.
// The first and last rows of the range are described level by level
// (RowPath), so no block is sought by counting, and a range from any rank
// costs what as many rows from the first do.  Only the standard library
// and the compiler's vector extension are used.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "combinatorics/compositions.h"

namespace combinatorics {

// A part as the block's element.  The parts are whole and below 2^63
// wherever the block functions write them into a floating type (they
// refuse to otherwise), so the conversion goes through the signed type,
// which the processor converts in one instruction.
template <typename Element, typename Number>
inline Element toElement(Number part) {
  if constexpr (std::is_floating_point_v<Element> && std::is_unsigned_v<Number>) {
    return static_cast<Element>(static_cast<std::make_signed_t<Number>>(part));
  } else {
    return static_cast<Element>(part);
  }
}

namespace columns {

// The most parts the column writer takes: the walk goes one level down per
// part (a call each, on the stack), and a row's path has an entry per part.
constexpr std::uint64_t kMaxParts = 256;

// R(m, s) = C(s + m - 1, m - 1), the rows of list(m, s), m >= 1, where it
// fits 64 bits: C(s + k, k) in min(k, s) steps, each quotient exact (the
// product before it, in mulDiv, may pass 64 bits).
inline std::uint64_t rowsOf(std::uint64_t m, std::uint64_t s) {
  const std::uint64_t k = m - 1;
  const std::uint64_t steps = std::min(k, s);
  const std::uint64_t base = std::max(k, s);
  std::uint64_t rows = 1;
  for (std::uint64_t i = 1; i <= steps; i++) rows = mulDiv(rows, base + i, i);
  return rows;
}

// A row of list(n, L1) level by level: at level d it lies in list(n - d,
// s_d), the rows that share its first d parts, as row rank[d] of rows[d];
// part[d] is its part there, the block of that list which holds it.  Row 3
// of (3, 2), [1 0 1]: part 1 0 1, rank 3 0 0, rows 6 2 1.
struct RowPath {
  std::uint64_t part[kMaxParts];
  std::uint64_t rank[kMaxParts];
  std::uint64_t rows[kMaxParts];
};

// The path of row `rank` of list(n, L1), which has `rows` rows; n <=
// kMaxParts.  Block a of list(m, s) begins after the rows whose first part
// is below a, R(m, s) - R(m, s - a) of them, and R(m, t) = R(m - 1, t)
// (t + m - 1) / (m - 1).
inline void pathOfRow(std::uint64_t n, std::uint64_t L1, std::uint64_t rows, std::uint64_t rank,
                      RowPath* path) {
  std::uint64_t bars[kMaxParts];
  barsOfRow(n, L1, rank, bars);
  std::uint64_t left = 0;  // the border's 0
  for (std::uint64_t i = 0; i + 1 < n; i++) {
    path->part[i] = bars[i] - left - 1;
    left = bars[i];
  }
  path->part[n - 1] = (n - 1 + L1) - left;  // (n + L1 - left) - 1, the border's total
  path->rank[0] = rank;
  path->rows[0] = rows;
  std::uint64_t s = L1;
  for (std::uint64_t d = 0; d + 1 < n; d++) {
    const std::uint64_t m = n - d;
    const std::uint64_t t = s - path->part[d];
    path->rows[d + 1] = rowsOf(m - 1, t);
    const std::uint64_t fromBlock = mulDiv(path->rows[d + 1], t + m - 1, m - 1);  // R(m, t)
    path->rank[d + 1] = path->rank[d] - (path->rows[d] - fromBlock);
    s = t;
  }
}

// ---- The stretches ---------------------------------------------------------

// Fills and ramps are written 16 bytes at a time, in vectors of the
// compiler's vector extension (GCC's and Clang's), whatever the
// optimisation level: as plain loops, which GCC vectorises only from -O3
// on, at -O2 (Octave's flags, which the package builds with) the writing
// of (8, 24) and (16, 12) took about 1.1 times as long.
// Integer lanes compute in the unsigned type of their width, where a lane
// that passes its range (never stored) wraps instead of overflowing.  Both
// are inlined whatever the flags, so that every build of the module (the
// package's with Octave's flags among them) defines the same functions.
template <typename Element>
struct Lanes {
  using Lane = typename std::conditional_t<std::is_integral_v<Element>, std::make_unsigned<Element>,
                                           std::type_identity<Element>>::type;
  typedef Lane Vector __attribute__((vector_size(16)));
  static constexpr std::uint64_t kCount = 16 / sizeof(Element);
};

// count elements of the value.
template <typename Element>
[[gnu::always_inline]] inline void fill(Element* out, std::uint64_t count, std::uint64_t value) {
  using Vector = typename Lanes<Element>::Vector;
  constexpr std::uint64_t kLanes = Lanes<Element>::kCount;
  const Element element = toElement<Element>(value);
  const Vector lanes = static_cast<typename Lanes<Element>::Lane>(element) - Vector{};
  std::uint64_t i = 0;
  for (; i + 4 * kLanes <= count; i += 4 * kLanes) {
    for (std::uint64_t k = 0; k < 4; k++) std::memcpy(out + i + k * kLanes, &lanes, sizeof lanes);
  }
  for (; i < count; i++) out[i] = element;
}

// first, first + 1, ... (up) or first, first - 1, ... (down), count
// values, all within the element type's exact range, so that every sum of
// whole numbers that is stored is exact too.  Four vectors from one, so
// that the additions do not wait on each other.
template <typename Element>
[[gnu::always_inline]] inline void ramp(Element* out, std::uint64_t count, std::uint64_t first,
                                        bool up) {
  using Lane = typename Lanes<Element>::Lane;
  using Vector = typename Lanes<Element>::Vector;
  constexpr std::uint64_t kLanes = Lanes<Element>::kCount;
  std::uint64_t i = 0;
  if (count >= 4 * kLanes) {
    const Lane step = up ? Lane(1) : static_cast<Lane>(-1);
    Vector lanes = static_cast<Lane>(toElement<Element>(first)) - Vector{};
    for (std::uint64_t k = 0; k < kLanes; k++) lanes[k] += static_cast<Lane>(k) * step;
    const Vector advance = static_cast<Lane>(static_cast<Lane>(kLanes) * step) - Vector{};
    for (; i + 4 * kLanes <= count; i += 4 * kLanes) {
      const Vector second = lanes + advance;
      const Vector third = second + advance;
      const Vector fourth = third + advance;
      std::memcpy(out + i, &lanes, sizeof lanes);
      std::memcpy(out + i + kLanes, &second, sizeof second);
      std::memcpy(out + i + 2 * kLanes, &third, sizeof third);
      std::memcpy(out + i + 3 * kLanes, &fourth, sizeof fourth);
      lanes = fourth + advance;
    }
  }
  if (up) {
    for (; i < count; i++) out[i] = toElement<Element>(first + i);
  } else {
    for (; i < count; i++) out[i] = toElement<Element>(first - i);
  }
}

// ---- The walk --------------------------------------------------------------

// When a whole block of a column from the third on is copied rather than
// written anew.  A copy reads what it repeats, which costs: into touched
// memory a copy of a stretch just written, even from the first-level
// cache, took about 1.2 times what a fill of the same bytes took.  So a
// block is written anew where its fills and ramps are long, and copied
// where they are short (the set-up of each stretch costs more than the
// copy's reading), and only while what it repeats is still in cache.
struct CopyRule {
  std::size_t longestCopy;   // bytes: a longer block is written anew
  std::size_t shortestAnew;  // bytes: a block whose stretches average this
                             // much or more is written anew
};
constexpr CopyRule kCopyRule{std::size_t{1} << 19, 512};

// Column j of list(m, s), which has `rows` rows, over its rows [lo, hi)
// into out[0 .. hi - lo): lo is row lead->rank[d], or 0 without a lead; hi
// - 1 is row trail->rank[d], or the last without a trail.  d is the level
// of list(m, s) in the paths.
template <typename Element, CopyRule kRule = kCopyRule>
void writeColumn(Element* out, std::uint64_t m, std::uint64_t s, std::uint64_t rows,
                 std::uint64_t j, std::uint64_t d, const RowPath* lead, const RowPath* trail) {
  const std::uint64_t lo = lead != nullptr ? lead->rank[d] : 0;
  const std::uint64_t hi = trail != nullptr ? trail->rank[d] + 1 : rows;
  if (m == 1) {  // the one row [s]
    out[0] = toElement<Element>(s);
    return;
  }
  if (m == 2) {  // row r is [r, s - r]
    ramp(out, hi - lo, j == 0 ? lo : s - lo, j == 0);
    return;
  }
  // Block a begins at row `start` and holds `size` rows, R(m - 1, s - a);
  // the next holds R(m - 1, s - a - 1) = size (s - a) / (s - a + m - 2).
  std::uint64_t a = 0;
  std::uint64_t start = 0;
  std::uint64_t size = mulDiv(rows, m - 1, s + m - 1);  // R(m - 1, s)
  if (lead != nullptr) {
    a = lead->part[d];
    size = lead->rows[d + 1];
    start = lo - lead->rank[d + 1];
  }
  const std::uint64_t firstBlock = a;
  const std::uint64_t lastBlock = trail != nullptr ? trail->part[d] : s;
  // Block a written anew, column j - 1 of list(m - 1, t) with t = s - a, is
  // C(t + k, k) fills or ramps, k = min(j, m - 3) (the last two columns of
  // list(m - 1, t) are as many ramps as the third last has fills).  Counted
  // from the first block that could be copied on; 0 until then.
  const std::uint64_t k = std::min(j, m - 3);
  std::uint64_t stretches = 0;
  // Invariant: rows lo .. max(start, lo) - 1 of the column are final.
  for (;;) {
    const std::uint64_t x = std::max(start, lo);
    const std::uint64_t y = std::min(start + size, hi);
    Element* at = out + (x - lo);
    // Rows x .. y - 1 of block a repeat rows x - size .. y - 1 - size.
    bool copy = false;
    if (j >= 2 && x - lo >= size && size <= kRule.longestCopy / sizeof(Element)) {
      if (stretches == 0) stretches = rowsOf(k + 1, s - a);
      copy = size * sizeof(Element) < static_cast<Wide>(kRule.shortestAnew) * stretches;
    }
    if (j == 0) {
      fill(at, y - x, a);
    } else if (copy) {
      std::memcpy(at, at - size, (y - x) * sizeof(Element));
    } else {
      const RowPath* blockLead = a == firstBlock ? lead : nullptr;
      const RowPath* blockTrail = a == lastBlock ? trail : nullptr;
      writeColumn<Element, kRule>(at, m - 1, s - a, size, j - 1, d + 1, blockLead, blockTrail);
    }
    if (a == lastBlock) return;
    start += size;
    size = mulDiv(size, s - a, s - a + m - 2);
    if (stretches != 0) stretches = mulDiv(stretches, s - a, s - a + k);
    a++;
  }
}

// Rows first .. first + count - 1 (0-based) of list(n, L1), which has
// `rows` rows, into `block`, count by n, column after column; 1 <= n <=
// kMaxParts and count >= 1.  A range short of the whole list has its
// first and last rows' paths made (unranked) first.
template <typename Element, CopyRule kRule = kCopyRule>
void writeColumns(std::uint64_t n, std::uint64_t L1, std::uint64_t rows, std::uint64_t first,
                  std::uint64_t count, Element* block) {
  RowPath lead;
  RowPath trail;
  const bool cut = first > 0 || count < rows;
  if (cut) {
    pathOfRow(n, L1, rows, first, &lead);
    pathOfRow(n, L1, rows, first + count - 1, &trail);
  }
  for (std::uint64_t j = 0; j < n; j++) {
    writeColumn<Element, kRule>(block + j * count, n, L1, rows, j, 0, cut ? &lead : nullptr,
                                cut ? &trail : nullptr);
  }
}

}  // namespace columns
}  // namespace combinatorics
