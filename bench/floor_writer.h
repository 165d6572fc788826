// The floor of the benchmarks: the composition matrix of (n, L1) written
// once, row after row, into a block the caller supplies, with nothing else
// done.  It is what any implementation must at least spend on its result;
// every figure of the benchmarks is read as a multiple of it.
//
//   compositionRows(3, 2) == 6;  writeCompositions(3, 2, 6, out) leaves the
//   column-major 6-by-3 matrix with rows [0 0 2] [0 1 1] [0 2 0] [1 0 1]
//   [1 1 0] [2 0 0] in out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// C(n + L1 - 1, n - 1), the number of rows, for whole n >= 1 and L1 >= 0
// whose count fits 63 bits (every size of the benchmarks).
inline std::int64_t compositionRows(std::int64_t n, std::int64_t L1) {
  std::int64_t rows = 1;
  for (std::int64_t j = 1; j < n; j++) rows = rows * (L1 + j) / j;  // exact at every step
  return rows;
}

// Writes the rows in ascending lexicographic order: from one row the next
// comes by raising the rightmost part that still has a non-zero part after
// it, clearing the parts between, and putting the rest into the last part.
// Mostly that is the last but one part, taking one from the last.
inline void writeCompositions(std::int32_t n, std::int32_t L1, std::size_t rows, double* out) {
  if (n <= 0 || rows == 0) return;
  const std::size_t columns = static_cast<std::size_t>(n);
  std::vector<double> part(columns, 0.0);  // whole numbers, exact as doubles
  part[columns - 1] = L1;
  for (std::size_t i = 0;; i++) {
    double* cell = out + i;
    for (std::size_t j = 0; j < columns; j++, cell += rows) *cell = part[j];
    if (i + 1 == rows) break;
    if (part[columns - 1] > 0.0) {
      part[columns - 2] += 1.0;
      part[columns - 1] -= 1.0;
      continue;
    }
    // The last part is 0: raise the part before the last non-zero one.
    std::size_t j = columns - 2;
    while (part[j] == 0.0) j--;
    const double rest = part[j];
    part[j] = 0.0;
    part[j - 1] += 1.0;
    part[columns - 1] = rest - 1.0;
  }
}

}  // namespace bench
