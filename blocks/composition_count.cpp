// c = compositionCount(n, L1) and [c, digits] = compositionCount(n, L1):
// the rows of the list of compositions of L1 into n parts,
// C(n + L1 - 1, n - 1), exactly.  c is a double up to 2^53, a uint64 up to
// 2^64 - 1, and Inf beyond (with a warning, unless the digits are asked
// for); digits is the count's decimal digits, any size up to kMostDigits.
// compositionCount(21, 20) is 137846528820; [c, d] = compositionCount(31,
// 40) gives c = Inf and d = "55347740058143507128".
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "blocks/arguments.h"
#include "combinatorics/binomial.h"
#include "combinatorics/compositions.h"
#include "mex.h"

namespace {

using namespace blocks;

constexpr char kUsage[] = "c = compositionCount(n, L1) or [c, digits] = compositionCount(n, L1)";

// The most digits a count is given with: the time of its digits grows
// with the square of their number (C(60000, 30000), 18,060 digits, took
// 0.3 s here).
constexpr std::size_t kMostDigits = 20000;

// The decimal digits of C(p, k), or nothing where they would be more than
// kMostDigits, known before they are made: C(p, s) >= (p / s)^s refuses
// the hopeless at once (s = min(k, p - k)), and what that lets through has
// s below 70,000, whose log10 C(p, s), summed term by term, is far closer
// than half a digit.
std::optional<std::string> countDigits(std::uint64_t p, std::uint64_t k) {
  const std::uint64_t steps = k > p ? 0 : std::min(k, p - k);
  const double most = static_cast<double>(kMostDigits);
  if (steps > 0 &&
      static_cast<double>(steps) * std::log10(static_cast<double>(p) / static_cast<double>(steps)) >
          most) {
    return std::nullopt;
  }
  double log10Count = 0.0;
  for (std::uint64_t i = 1; i <= steps; i++) {
    log10Count += std::log10(static_cast<double>(p - steps + i) / static_cast<double>(i));
  }
  if (log10Count > most + 0.5) return std::nullopt;  // more digits, for certain
  std::string digits = combinatorics::binomialDigits(p, k);
  if (digits.size() > kMostDigits) return std::nullopt;
  return digits;
}

}  // namespace

extern "C" BLOCKS_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                                          const mxArray* prhs[]) {
  checkCounts(kUsage, nrhs, 2, 2, nlhs, 2);
  const List list = readList(prhs[0], prhs[1]);
  const std::uint64_t n = list.n;
  const std::uint64_t L1 = list.L1;
  if (n - 1 > UINT64_MAX - L1) failUncountable(n, L1, list.name.text);
  const std::optional<std::uint64_t> rows = combinatorics::compositionCount(n, L1);

  const bool withDigits = nlhs >= 2;
  std::optional<std::string> digits;
  if (withDigits) {
    digits = countDigits(n - 1 + L1, n - 1);
    if (!digits) {
      fail(kOutOfRange,
           "%s has a count of more than %zu digits, more than compositionCount gives; "
           "c = compositionCount(%" PRIu64 ", %" PRIu64 ") alone is Inf",
           list.name.text, kMostDigits, n, L1);
    }
  }
  if (!rows && !withDigits) {
    mexWarnMsgIdAndTxt(kCountBeyondUint64,
                       "%s has more than %s rows, and c is Inf; "
                       "[c, digits] = compositionCount(%" PRIu64 ", %" PRIu64
                       ") gives the count's decimal digits",
                       list.name.text, kMax64Text, n, L1);
  }

  if (!rows) {
    plhs[0] = mxCreateDoubleScalar(mxGetInf());
  } else if (*rows <= kFlintmax) {
    plhs[0] = mxCreateDoubleScalar(static_cast<double>(*rows));
  } else {
    plhs[0] = mxCreateNumericMatrix(1, 1, mxUINT64_CLASS, mxREAL);
    *static_cast<std::uint64_t*>(mxGetData(plhs[0])) = *rows;
  }
  if (withDigits) plhs[1] = mxCreateString(digits->c_str());
}
