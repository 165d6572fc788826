// Counting, ranking and unranking the list of compositions, exactly.  The
// counts are binomial coefficients C(N, k) made by the product
// C(N - k + i, i) = C(N - k + i - 1, i - 1) * (N - k + i) / i, i = 1..k,
// whose every quotient is whole; ranks follow the combinatorial number
// system: the lexicographic rank of bars c_1 < ... < c_q in 1..p is
// C(p, q) - 1 - sum_i C(p - c_i, q - i + 1).  E.g. the bars (2, 3) of
// [1 0 1] in the list of (3, 2) have rank 6 - 1 - (C(2, 2) + C(1, 1)) = 3.
#include "combinatorics/compositions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace combinatorics {

namespace {

__extension__ typedef unsigned __int128 Wide;  // a product of two 64-bit numbers

constexpr std::uint64_t kMax64 = UINT64_MAX;

// a * b / d for a quotient known to be whole and to fit 64 bits; 64-bit
// arithmetic where the product fits, which it mostly does.
std::uint64_t mulDiv(std::uint64_t a, std::uint64_t b, std::uint64_t d) {
  const Wide product = static_cast<Wide>(a) * b;
  if (product >> 64 == 0) return static_cast<std::uint64_t>(product) / d;
  return static_cast<std::uint64_t>(product / d);
}

}  // namespace

// k' = min(k, N - k) steps; C(N - k' + i, i) grows with i, so the first
// quotient beyond 64 bits means the result is too.
std::optional<std::uint64_t> binomial(std::uint64_t N, std::uint64_t k) {
  if (k > N) return 0;
  const std::uint64_t steps = std::min(k, N - k);
  const std::uint64_t base = N - steps;
  std::uint64_t value = 1;
  for (std::uint64_t i = 1; i <= steps; i++) {
    const Wide quotient = static_cast<Wide>(value) * (base + i) / i;
    if (quotient > kMax64) return std::nullopt;
    value = static_cast<std::uint64_t>(quotient);
  }
  return value;
}

std::optional<std::uint64_t> compositionCount(std::uint64_t n, std::uint64_t L1) {
  return binomial(n - 1 + L1, n - 1);
}

// ---- Decimal digits of any size ------------------------------------------

namespace {

constexpr std::uint64_t kLimbBase = 1000000000;  // base-10^9 limbs, least significant first

// limbs = limbs * factor / divisor, the quotient whole.  Arithmetic is
// Number: 64 bits where factor and divisor are below 2^32 (a limb times
// either fits), 128 bits otherwise.
template <typename Number>
void multiplyThenDivide(std::vector<std::uint32_t>& limbs, std::uint64_t factor,
                        std::uint64_t divisor) {
  Number carry = 0;
  for (std::uint32_t& limb : limbs) {
    const Number product = static_cast<Number>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  for (; carry > 0; carry /= kLimbBase)
    limbs.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
  Number rest = 0;
  for (std::size_t j = limbs.size(); j-- > 0;) {
    const Number part = rest * kLimbBase + limbs[j];
    limbs[j] = static_cast<std::uint32_t>(part / divisor);
    rest = part % divisor;
  }
  while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
}

}  // namespace

// The same product in base-10^9 limbs.  The steps are taken in batches
// whose factors, and whose divisors, multiply to less than 2^32; after
// each batch the number is a whole C(N - k' + j, j), so every division is
// exact.  C(N - k' + j, j) grows with j: once it has more than maxDigits
// digits, so has the result.  Before any work, a lower bound,
// C(N, k') >= (N / k')^k', refuses what is certainly too long.
std::optional<std::string> binomialDigits(std::uint64_t N, std::uint64_t k, std::size_t maxDigits) {
  constexpr Wide kBatchLimit = Wide{1} << 32;
  if (k > N) return std::string("0");
  const std::uint64_t steps = std::min(k, N - k);
  if (steps > 0) {
    const double atLeast = static_cast<double>(steps) *
                           std::log10(static_cast<double>(N) / static_cast<double>(steps));
    if (atLeast > static_cast<double>(maxDigits) + 1.0) return std::nullopt;
  }
  const std::uint64_t base = N - steps;
  const std::size_t maxLimbs = maxDigits / 9 + 2;
  std::vector<std::uint32_t> limbs{1};
  for (std::uint64_t i = 1; i <= steps;) {
    std::uint64_t factor = base + i;
    std::uint64_t divisor = i;
    for (i++; i <= steps && static_cast<Wide>(factor) * (base + i) < kBatchLimit &&
              static_cast<Wide>(divisor) * i < kBatchLimit;
         i++) {
      factor *= base + i;
      divisor *= i;
    }
    if (factor < kBatchLimit && divisor < kBatchLimit) {
      multiplyThenDivide<std::uint64_t>(limbs, factor, divisor);
    } else {
      multiplyThenDivide<Wide>(limbs, factor, divisor);
    }
    if (limbs.size() > maxLimbs) return std::nullopt;
  }
  std::string digits = std::to_string(limbs.back());
  for (std::size_t j = limbs.size() - 1; j-- > 0;) {
    const std::string limb = std::to_string(limbs[j]);
    digits += std::string(9 - limb.size(), '0') + limb;
  }
  if (digits.size() > maxDigits) return std::nullopt;
  return digits;
}

// ---- Ranks -----------------------------------------------------------------

// The complement x = C(p, q) - 1 - rank is written greedily as
// sum_i C(d_i, q - i + 1) with p > d_1 > d_2 > ... : each d_i is the
// largest below d_{i-1} whose coefficient is at most what is left of x, and
// the bar is c_i = p - d_i.  Every coefficient met is at most C(p, q), so
// all fit 64 bits.  Each d_i is sought downward from d_{i-1} - 1, a few
// steps of C(d - 1, k) = C(d, k) (d - k) / d first (the d_i mostly lie
// close together), then by halving what is left of the range.
void barsOfRow(std::uint64_t n, std::uint64_t L1, std::uint64_t rank, std::uint64_t* bars) {
  constexpr int kSteps = 8;
  const std::uint64_t q = n - 1;
  const std::uint64_t p = n - 1 + L1;
  if (q == 0) return;
  std::uint64_t x = *binomial(p, q) - 1 - rank;
  std::uint64_t d = p - 1;
  std::uint64_t c = *binomial(d, q);  // C(d, k) for the k of the bar being placed
  for (std::uint64_t i = 0; i < q; i++) {
    const std::uint64_t k = q - i;
    for (int s = 0; s < kSteps && c > x; s++, d--) c = mulDiv(c, d - k, d);
    if (c > x) {
      // C(low, k) <= x < C(high, k); C(k - 1, k) = 0.
      std::uint64_t low = k - 1;
      std::uint64_t high = d;
      while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (*binomial(middle, k) <= x) {
          low = middle;
        } else {
          high = middle;
        }
      }
      d = low;
      c = *binomial(d, k);
    }
    x -= c;
    bars[i] = p - d;
    if (k > 1) {  // the next bar's start: C(d - 1, k - 1) = C(d, k) k / d, d >= k - 1 >= 1
      c = mulDiv(c, k, d);
      d--;
    }
  }
}

std::uint64_t rankOfParts(std::uint64_t n, std::uint64_t L1, const std::uint64_t* parts) {
  const std::uint64_t q = n - 1;
  const std::uint64_t p = n - 1 + L1;
  std::uint64_t rest = *binomial(p, q) - 1;
  std::uint64_t bar = 0;
  for (std::uint64_t i = 0; i < q; i++) {
    bar += parts[i] + 1;
    rest -= *binomial(p - bar, q - i);
  }
  return rest;
}

}  // namespace combinatorics
