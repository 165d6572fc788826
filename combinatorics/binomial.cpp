// Exact binomial coefficients by the multiplicative rule
//   C(p - s + i, i) = C(p - s + i - 1, i - 1) * (p - s + i) / i,   i = 1 .. s,
// with s = min(k, p - k), each quotient exact: C(5, 2) is 1 * 4 / 1 = 4,
// then 4 * 5 / 2 = 10.  The terms grow with i (each factor is at least
// twice its i), so a term beyond 64 bits means the coefficient is too.
#include "combinatorics/binomial.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>
#include <vector>

namespace combinatorics {
namespace {

// A whole number in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint64_t kBase = 1000000000;

// number *= factor, the factor taken in base-10^9 parts so that no
// product of two parts leaves 64 bits.
void multiply(Limbs& number, std::uint64_t factor) {
  Limbs product(number.size() + 3, 0);  // a 64-bit factor has at most 3 parts
  for (std::size_t t = 0; factor > 0; t++, factor /= kBase) {
    const std::uint64_t part = factor % kBase;
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < number.size(); j++) {
      const std::uint64_t sum = number[j] * part + product[j + t] + carry;
      product[j + t] = static_cast<std::uint32_t>(sum % kBase);
      carry = sum / kBase;
    }
    for (std::size_t j = number.size() + t; carry > 0; j++) {
      const std::uint64_t sum = product[j] + carry;
      product[j] = static_cast<std::uint32_t>(sum % kBase);
      carry = sum / kBase;
    }
  }
  while (product.size() > 1 && product.back() == 0) product.pop_back();
  number.swap(product);
}

// number /= divisor, which divides it.  The rest stays below the divisor,
// so rest * 10^9 + limb fits 64 bits for any divisor below 2^32.
void divideExactly(Limbs& number, std::uint64_t divisor) {
  std::uint64_t rest = 0;
  for (std::size_t j = number.size(); j-- > 0;) {
    const std::uint64_t part = rest * kBase + number[j];
    number[j] = static_cast<std::uint32_t>(part / divisor);
    rest = part % divisor;
  }
  while (number.size() > 1 && number.back() == 0) number.pop_back();
}

}  // namespace

std::optional<std::uint64_t> binomial(std::uint64_t p, std::uint64_t k) {
  if (k > p) return 0;
  const std::uint64_t steps = std::min(k, p - k);
  std::uint64_t term = 1;
  for (std::uint64_t i = 1; i <= steps; i++) {
    // term * factor / i in 64 bits: with g = gcd(term, i), i / g divides
    // the factor, since it divides term / g * factor and shares nothing
    // with term / g.
    const std::uint64_t g = std::gcd(term, i);
    const std::uint64_t factor = (p - steps + i) / (i / g);
    const std::uint64_t reduced = term / g;
    if (reduced > std::numeric_limits<std::uint64_t>::max() / factor) return std::nullopt;
    term = reduced * factor;
  }
  return term;
}

std::string binomialDigits(std::uint64_t p, std::uint64_t k) {
  if (k > p) return "0";
  const std::uint64_t steps = std::min(k, p - k);
  Limbs number{1};
  for (std::uint64_t i = 1; i <= steps; i++) {
    multiply(number, p - steps + i);
    divideExactly(number, i);
  }
  std::string digits = std::to_string(number.back());
  for (std::size_t j = number.size() - 1; j-- > 0;) {
    const std::string limb = std::to_string(number[j]);
    digits += std::string(9 - limb.size(), '0') + limb;
  }
  return digits;
}

}  // namespace combinatorics
