// The composition matrix of (n, L1) written column after column, each
// column as a few long fills, ramps and copies of its own earlier stretches
// rather than element by element: the same doubles, bit for bit, as the
// module's row writers give for whole ends (every part a whole number).
//
// Why it works.  list(m, s), the rows of m parts summing to s in ascending
// order, is the blocks a = 0, 1, ..., s of rows [a, list(m - 1, s - a)].
// The rows of list(m - 1, s) whose first part is 1 or more are, with that
// part less 1, exactly list(m - 1, s - 1), in the same order, and they are
// its last rows.  So in every column from the third on, block a + 1 is a
// copy of the R(m - 1, s - a - 1) elements right before it, and only block
// 0 is new: the same column of list(m - 1, s), one level down.  The first
// column is a fill per block, the second a fill per block of the level
// below, and two parts are a ramp up and a ramp down.  For (3, 2), rows
// [0 0 2] [0 1 1] [0 2 0] [1 0 1] [1 1 0] [2 0 0]: the third column is
// 2 1 0 (block 0, the ramp of list(2, 2)), then 1 0 (a copy of the two
// before), then 0 (a copy of the one before).
//   double out[18];
//   bench::writeCompositionColumns(3, 2, out);   // column-major 6-by-3
// A column takes few fills and copies (O(n * L1) of them, or O(L1^2) for
// the second), so the whole matrix costs about what writing its bytes once
// costs, plus a read from cache of what the copies repeat.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bench {
namespace columns {

// R(m, s) = C(s + m - 1, m - 1), the rows of list(m, s), for m >= 1.  Exact
// at every step: each partial product is a binomial times at most s + m.
inline std::uint64_t rowsOf(std::int64_t m, std::int64_t s) {
  std::uint64_t rows = 1;
  for (std::int64_t j = 1; j < m; j++)
    rows = rows * static_cast<std::uint64_t>(s + j) / static_cast<std::uint64_t>(j);
  return rows;
}

// The block sizes R(m - 1, s - a) for a = 0, 1, ..., s, one after another:
// C(t + k, k) for t = s, s - 1, ..., 0 with k = m - 2, each from the one
// before as C(t + k - 1, k) = C(t + k, k) * t / (t + k) (exact: the product
// is at most the result's rows times t, below 2^63 for every matrix whose
// rows fit 32 bits).
class BlockSizes {
 public:
  BlockSizes(std::int64_t m, std::int64_t s) : k_(m - 2), t_(s), size_(rowsOf(m - 1, s)) {}
  std::size_t operator*() const { return static_cast<std::size_t>(size_); }
  void next() {
    if (k_ > 0 && t_ > 0)
      size_ = size_ * static_cast<std::uint64_t>(t_) / static_cast<std::uint64_t>(t_ + k_);
    t_--;
  }

 private:
  std::int64_t k_;
  std::int64_t t_;
  std::uint64_t size_;
};

// first, first + step, ... (count values, step +-1).  Four at a time from
// one base, so that the additions do not wait on each other; every value is
// a whole number below 2^31, so each sum is exact.
inline void ramp(double* out, std::int64_t first, std::int64_t count, double step) {
  double base = static_cast<double>(first);
  std::int64_t i = 0;
  for (; i + 4 <= count; i += 4, base += 4.0 * step) {
    out[i] = base;
    out[i + 1] = base + step;
    out[i + 2] = base + 2.0 * step;
    out[i + 3] = base + 3.0 * step;
  }
  for (; i < count; i++, base += step) out[i] = base;
}

// The first column of list(m, s): each a = 0, ..., s for its block.
// Returns the elements written, R(m, s).
inline std::size_t writeFirstColumn(double* out, std::int64_t m, std::int64_t s) {
  if (m == 1) {
    out[0] = static_cast<double>(s);
    return 1;
  }
  if (m == 2) {  // blocks of one row: 0, 1, ..., s
    ramp(out, 0, s + 1, 1.0);
    return static_cast<std::size_t>(s) + 1;
  }
  std::size_t at = 0;
  BlockSizes size(m, s);
  for (std::int64_t a = 0; a <= s; a++, size.next()) {
    std::fill_n(out + at, *size, static_cast<double>(a));
    at += *size;
  }
  return at;
}

// The longest block copied (512 KiB of doubles): one just written that
// long is still in cache, so the copy reads it there; a longer one is
// written anew from its own smaller blocks, as block 0 is, rather than
// read back from memory (at (16, 12), 1.10 against 1.55 times memset).
constexpr std::size_t kCopyLimit = std::size_t{1} << 16;

// Column j >= 1 of list(m, s), m > j.  Returns the elements written.
inline std::size_t writeLaterColumn(double* out, std::int64_t m, std::int64_t s, std::int64_t j) {
  if (m == 2) {  // the last of two parts: s, s - 1, ..., 0
    ramp(out, s, s + 1, -1.0);
    return static_cast<std::size_t>(s) + 1;
  }
  // Block 0 is column j - 1 of list(m - 1, s); block a holds column j - 1
  // of list(m - 1, s - a): for j = 1 the first column of each, for later
  // columns the last R(m - 1, s - a) elements before it, copied while they
  // are short enough to be in cache, else written as block 0 is.
  std::size_t at =
      j == 1 ? writeFirstColumn(out, m - 1, s) : writeLaterColumn(out, m - 1, s, j - 1);
  BlockSizes size(m, s);
  size.next();
  for (std::int64_t a = 1; a <= s; a++, size.next()) {
    if (j == 1) {
      at += writeFirstColumn(out + at, m - 1, s - a);
    } else if (*size <= kCopyLimit) {
      std::memcpy(out + at, out + at - *size, *size * sizeof(double));
      at += *size;
    } else {
      at += writeLaterColumn(out + at, m - 1, s - a, j - 1);
    }
  }
  return at;
}

}  // namespace columns

// Writes the R(n, L1)-by-n matrix of list(n, L1), column-major, into out.
inline void writeCompositionColumns(std::int32_t n, std::int32_t L1, double* out) {
  if (n <= 0) return;
  const std::size_t rows = columns::writeFirstColumn(out, n, L1);
  for (std::int32_t j = 1; j < n; j++)
    columns::writeLaterColumn(out + static_cast<std::size_t>(j) * rows, n, L1, j);
}

}  // namespace bench
