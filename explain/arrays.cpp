// The arrays of a call and which calls fit (arrays.h), by the module's own
// rules: P's count by colonExtent, the capacity an array grows to by
// grownCapacity, the row count by the exact binomial (which the host's
// rounded nCk equals wherever the rows have a 32-bit count).
#include "explain/arrays.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "combinatorics/binomial.h"
#include "enumeration/enumeration.h"
#include "host/records.h"
#include "runtime/dynamic_array.h"

namespace explain {
namespace {

constexpr std::uint64_t kMaxCount = kMaxIndex;
constexpr double kTwoTo31 = 2147483648.0;

bool isWhole(double x) { return std::isfinite(x) && x == std::floor(x); }

// The largest whole x in [lo, hi) with fits(x), where fits(lo) holds,
// fits(hi) does not, and fits holds for every whole number up to a bound
// and for none beyond it.
template <class Fits>
double largestFitting(double lo, double hi, Fits fits) {
  while (hi - lo > 1) {
    const double middle = std::floor(lo + (hi - lo) / 2);
    (fits(middle) ? lo : hi) = middle;
  }
  return lo;
}

}  // namespace

std::uint64_t elementsOf(ArraySize size) {
  if (size.rows != 0 && size.columns > std::numeric_limits<std::uint64_t>::max() / size.rows)
    return std::numeric_limits<std::uint64_t>::max();
  return size.rows * size.columns;
}

std::uint64_t blockBytes(std::uint64_t elements, std::uint64_t elementSize) {
  const std::uint64_t room =
      grownCapacity<std::uint64_t>(0, elements, [](std::uint64_t c) { return 2 * c; });
  return room * elementSize;
}

// ensureCapacity's size products are each a 32-bit count, the sizes one by
// one and then the capacity's doublings, the last of which reaches the
// capacity grownCapacity gives.
bool arrayFits(ArraySize size) {
  if (size.rows > kMaxCount || size.columns > kMaxCount) return false;
  const std::uint64_t elements = elementsOf(size);
  if (elements > kMaxCount) return false;
  return grownCapacity<std::uint64_t>(0, elements, [](std::uint64_t c) { return 2 * c; }) <=
         kMaxCount;
}

// hi = (L1 + n) - 1, as the computation forms it; no NaN reaches
// colonExtent, which would ask the host for its NaN.
std::optional<std::uint64_t> positionsOf(double n, double L1) {
  if (!std::isfinite(n) || !std::isfinite(L1)) return std::nullopt;
  const ColonExtent extent = colonExtent((L1 + n) - 1.0);
  if (extent.tooLong) return std::nullopt;
  return static_cast<std::uint64_t>(extent.count);
}

// nchoosek takes the scalar rule for one value, the empty choice for k
// above p, and every combination otherwise.
std::optional<CallArrays> callArrays(double n, double L1) {
  if (!isWhole(n) || n < 1 || n >= 0x1p63) return std::nullopt;
  const std::optional<std::uint64_t> positions = positionsOf(n, L1);
  if (!positions) return std::nullopt;
  const std::uint64_t p = *positions;
  const std::uint64_t k = static_cast<std::uint64_t>(n - 1);
  if (p == 1) return CallArrays{p, k, true, 1, 1};
  if (k > p) return CallArrays{p, k, false, 0, k};
  return CallArrays{p, k, false, combinatorics::binomial(p, k), k};
}

bool callFits(double n, double L1) {
  const std::optional<CallArrays> arrays = callArrays(n, L1);
  if (!arrays || !arrayFits(arrays->vector()) || !arrays->rows) return false;
  const bool combinations = !arrays->scalarRule && arrays->chosen <= arrays->positions;
  if (combinations && !arrayFits({1, arrays->chosen})) return false;  // the index row 1:k
  return arrayFits(arrays->choice()) && arrayFits(arrays->column()) &&
         arrayFits(arrays->bordered()) && arrayFits(arrays->result());
}

// No call with n + L1 - 1 of 2^31 or more fits: its vector is too long.
std::optional<double> largestFittingL1(double n) {
  if (!callFits(n, 0)) return std::nullopt;
  return largestFitting(0, kTwoTo31, [n](double L1) { return callFits(n, L1); });
}

std::optional<double> largestFittingN(double L1) {
  if (!(L1 >= 0) || !callFits(1, L1)) return std::nullopt;
  return largestFitting(1, kTwoTo31, [L1](double n) { return callFits(n, L1); });
}

}  // namespace explain
