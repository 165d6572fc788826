// The brute-force reference of the core's tests: the list of compositions
// of L1 into n parts found by counting through every n-tuple of 0..L1 like
// an odometer, which meets them in lexicographic order (for (2, 2): [0 2]
// [1 1] [2 0]); and the ten element types the writer's tests run in.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace reference {

using Row = std::vector<std::uint64_t>;

// The ten element types a block is written in, for typed tests.
using ElementTypes =
    ::testing::Types<double, float, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                     std::int32_t, std::uint32_t, std::int64_t, std::uint64_t>;

// Every composition of L1 into n parts, in lexicographic order: the
// n-tuples of 0..L1 whose sum is L1, (L1 + 1)^n tuples tried.
inline std::vector<Row> compositions(std::uint64_t n, std::uint64_t L1) {
  std::vector<Row> rows;
  Row row(n, 0);
  for (;;) {
    std::uint64_t sum = 0;
    for (std::uint64_t part : row) sum += part;
    if (sum == L1) rows.push_back(row);
    // The next n-tuple of 0..L1, the last entry fastest.
    std::size_t j = n;
    while (j > 0 && row[j - 1] == L1) row[--j] = 0;
    if (j == 0) return rows;
    row[j - 1]++;
  }
}

}  // namespace reference
