// Brute-force references for the core's tests: the list of compositions
// of L1 into n parts found by counting through every n-tuple of 0..L1 like
// an odometer, which meets them in lexicographic order (for (2, 2): [0 2]
// [1 1] [2 0]), and binomial
// coefficients as decimal digits by Pascal's rule, C(N, k) = C(N - 1,
// k - 1) + C(N - 1, k), added digit by digit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace reference {

using Row = std::vector<std::uint64_t>;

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

// a + b for decimal digit strings.
inline std::string add(const std::string& a, const std::string& b) {
  std::string sum;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; i++) {
    int digit = carry;
    if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
    if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
    sum += static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return sum;
}

// Pascal's triangle to row `rows` as digit strings: pascal[N][k], k <= N.
inline std::vector<std::vector<std::string>> pascal(std::size_t rows) {
  std::vector<std::vector<std::string>> triangle(rows + 1);
  for (std::size_t N = 0; N <= rows; N++) {
    triangle[N].assign(N + 1, "1");
    for (std::size_t k = 1; k < N; k++)
      triangle[N][k] = add(triangle[N - 1][k - 1], triangle[N - 1][k]);
  }
  return triangle;
}

}  // namespace reference
