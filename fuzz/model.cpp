// The model of one call: the count checks, the argument checks, then
// total = n + L1, P = 1:(total - 1), C = nchoosek(P, n - 1) and
// diff([0, C, total], 1, 2) - 1, each array sized and grown as the module's
// growable arrays are (16 * 2^j elements, at most 2^30, blocks above the cap
// failing).  (2, 2.5): P = [1 2 3], C = [1; 2; 3], rows [0 2.5] [1 1.5] [2 0.5].
#include "fuzz/model.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace hardening {
namespace {

constexpr double kTwo53 = 9007199254740992.0;
constexpr std::int64_t kInt32Max = 2147483647;
constexpr std::int32_t kDoubleBytes = 8;
constexpr std::int32_t kIndexBytes = 4;

const Where kNoPosition{"", 0, 0};

// The end of the modelled call by an error.
struct Failure {
  std::string identifier;
  Where position;
  bool hasPosition;
};

[[noreturn]] void fail(const std::string& identifier, const Where& position) {
  throw Failure{identifier, position, true};
}

// Growing a fresh array (capacity 0) to hold the product of `sizes`: the
// product and each doubling must stay within 32 signed bits (the size
// error), and the block must not exceed `cap` bytes (out of memory).
void grow(std::size_t cap, std::initializer_list<std::int64_t> sizes, std::int32_t elementBytes,
          const Where& site) {
  std::uint64_t needed = 1;
  for (std::int64_t size : sizes) {
    // A size reaches the run-time's product as an unsigned 32-bit value.
    needed *= static_cast<std::uint32_t>(static_cast<std::int32_t>(size));
    if (needed > static_cast<std::uint64_t>(kInt32Max)) fail("EMLRT:runTime:SizeOverflow", site);
  }
  if (needed == 0) return;
  std::uint64_t capacity = 16;
  while (capacity < needed) {
    capacity *= 2;
    if (capacity > static_cast<std::uint64_t>(kInt32Max)) fail("EMLRT:runTime:SizeOverflow", site);
  }
  if (capacity * static_cast<std::uint64_t>(elementBytes) > cap) {
    fail("EMLRT:runTime:OutOfMemory", site);
  }
}

// The nearest integer, halves away from zero.
double roundHalfAway(double y) {
  if (!std::isfinite(y)) return y;
  const double whole = std::trunc(y);
  const double rest = y - whole;  // exact
  if (rest >= 0.5) return whole + 1.0;
  if (rest <= -0.5) return whole - 1.0;
  return whole;
}

// 1:hi as the host's colon operator makes it, read from its defining rule:
// the count is floor(hi) and the last value floor(hi), unless hi lies
// strictly within hi * 2^-51 of an integer N; then the end snaps, the count
// is N and the last value hi itself.  NaN gives the one value NaN, an end
// below 1 nothing, and a count beyond 32 signed bits (hi = +Inf included)
// is too long.
struct Positions {
  bool tooLong = false;
  std::int64_t count = 0;
  double first = 1.0;
  double last = 0.0;
};

Positions positionsOf(double hi) {
  Positions P;
  if (std::isnan(hi)) {
    P.count = 1;
    P.first = hi;
    P.last = hi;
    return P;
  }
  if (!(hi >= 1.0)) return P;
  // Every hi from 2^31 on has at least 2^31 elements, whether it snaps or not.
  if (!(hi < 2147483648.0)) {
    P.tooLong = true;
    return P;
  }
  // Exactly, in integers: hi = M / 2^S with 2^52 <= M < 2^53 and
  // 22 <= S <= 52, so floor(hi) = M >> S and hi lies r units of 2^-S above
  // it.  The tolerance hi * 2^-51 is M / 2^51 of those units, and a whole
  // distance is below it when distance * 2^51 <= M - 1.
  int exponent = 0;  // hi = fraction * 2^exponent with 1/2 <= fraction < 1
  const double fraction = std::frexp(hi, &exponent);
  const auto M = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int S = 53 - exponent;
  const std::uint64_t whole = M >> S;
  const std::uint64_t r = M - (whole << S);
  const auto within = [M](std::uint64_t distance) { return distance <= (M - 1) >> 51; };
  if (within(r)) {
    P.count = static_cast<std::int64_t>(whole);  // hi is whole or just above it
    P.last = hi;
  } else if (within((std::uint64_t{1} << S) - r)) {
    P.count = static_cast<std::int64_t>(whole) + 1;  // just below the next integer
    P.last = hi;
  } else {
    P.count = static_cast<std::int64_t>(whole);
    P.last = static_cast<double>(whole);
  }
  if (P.count > kInt32Max) P.tooLong = true;  // hi just below 2^31 snaps up to it
  return P;
}

// Element i of 1:hi.  The first element is the first value.  Of the others,
// one nearer the start than the end is counted up from the first value, one
// nearer the end is counted down from the last value (the last element is the
// last value), and the one equally far from both ends (an odd count's middle)
// is the mean of the two values.
double positionValue(const Positions& P, std::int64_t i) {
  if (i == 0) return P.first;
  const std::int64_t fromStart = i;
  const std::int64_t fromEnd = (P.count - 1) - i;
  if (fromStart < fromEnd) return P.first + static_cast<double>(fromStart);
  if (fromEnd < fromStart) return P.last - static_cast<double>(fromEnd);
  return (P.first + P.last) / 2.0;
}

// C(i, j) = P[c_j - 1] for the i-th q-subset c of 1 .. p in lexicographic
// order, column-major in r rows; past the last subset the last one repeats
// (the generator keeps it once it is exhausted).
std::vector<double> combinationMatrix(const Positions& P, std::int64_t q, std::int64_t r) {
  const std::int64_t p = P.count;
  std::vector<double> C(static_cast<std::size_t>(r * q));
  std::vector<std::int64_t> c(static_cast<std::size_t>(q));
  for (std::int64_t j = 0; j < q; j++) c[static_cast<std::size_t>(j)] = j + 1;
  for (std::int64_t i = 0; i < r; i++) {
    for (std::int64_t j = 0; j < q; j++) {
      C[static_cast<std::size_t>(i + j * r)] = positionValue(P, c[static_cast<std::size_t>(j)] - 1);
    }
    // The rightmost entry below its maximum p - q + j + 1 advances, and
    // every entry right of it restarts one above its left neighbour.
    std::int64_t j = q - 1;
    while (j >= 0 && c[static_cast<std::size_t>(j)] == p - q + j + 1) j--;
    if (j < 0) continue;
    c[static_cast<std::size_t>(j)]++;
    for (std::int64_t t = j + 1; t < q; t++) {
      c[static_cast<std::size_t>(t)] = c[static_cast<std::size_t>(t - 1)] + 1;
    }
  }
  return C;
}

// Fills *outcome with the result and the warning; an error throws Failure
// after the warning (if any) is already noted.
void compute(double n, double L1, std::size_t cap, Outcome* outcome) {
  const Where kList1_14{"compositionList", 1, 14};

  const double total = L1 + n;
  const double hi = total - 1.0;
  const Positions P = positionsOf(hi);
  if (P.tooLong) fail("Coder:MATLAB:pmaxsize", {"colon", 404, 15});
  grow(cap, {1, P.count}, kDoubleBytes, {"colon", 284, 1});

  const double k = n - 1.0;
  if (!(k >= 0.0) || k != std::floor(k)) fail("MATLAB:nchoosek:InvalidArg2", {"nchoosek", 25, 15});

  std::int64_t m = 0;         // rows of C
  std::int64_t w = 0;         // columns of C
  std::vector<double> C;      // column-major, under the scalar rule
  bool combinations = false;  // C is filled once every check has passed
  if (P.count == 1) {
    const double v = P.first;
    if (k > v) fail("MATLAB:nchoosek:KOutOfRange", {"eml_error", 20, 5});
    if (!(v <= kTwo53)) fail("MATLAB:nchoosek:NOutOfRange", {"assert", 25, 19});
    grow(cap, {1, 1}, kDoubleBytes, kList1_14);
    bool warns = false;
    C = {coefficient(v, k, &warns)};
    outcome->warned = outcome->warned || warns;
    m = 1;
    w = 1;
  } else if (k > static_cast<double>(P.count)) {
    // No 32-bit column count exists for k >= 2^31: a size error.
    if (countOf(k) < 0) fail("EMLRT:runTime:SizeOverflow", kList1_14);
    m = 0;
    w = countOf(k);
  } else {
    const std::int64_t q = countOf(std::floor(k));
    bool warns = false;
    const std::int64_t r =
        countOf(std::floor(coefficient(static_cast<double>(P.count), k, &warns)));
    outcome->warned = outcome->warned || warns;
    if (r < 0 || q < 0) fail("EMLRT:runTime:NonNegativeSize", {"nchoosek", 54, 52});
    grow(cap, {r, q}, kDoubleBytes, {"nchoosek", 54, 5});
    grow(cap, {1, q}, kIndexBytes, {"colon", 152, 1});
    if ((q >= 2 && q == kInt32Max) || (r >= 1 && r == kInt32Max) || (r >= 1 && q == kInt32Max)) {
      fail("Coder:toolbox:int_forloop_overflow", {"eml_int_forloop_overflow_check", 74, 15});
    }
    m = r;
    w = q;
    combinations = true;
  }

  grow(cap, {m}, kDoubleBytes, kList1_14);  // T
  grow(cap, {m}, kDoubleBytes, kList1_14);  // Y
  if (w + 2 > kInt32Max) fail("EMLRT:runTime:SizeOverflow", kList1_14);
  grow(cap, {m, w + 2}, kDoubleBytes, kList1_14);  // B
  grow(cap, {m, w + 1}, kDoubleBytes, {"diff", 78, 1});
  if (m != 0 && (m == kInt32Max || w + 2 > 2147483646)) {
    fail("Coder:toolbox:int_forloop_overflow", {"eml_int_forloop_overflow_check", 74, 15});
  }

  if (combinations) C = combinationMatrix(P, w, m);
  // Row i of B is [0, C(i, :), total]; the result is its differences, less 1.
  outcome->rows = static_cast<std::int32_t>(m);
  outcome->columns = static_cast<std::int32_t>(w + 1);
  outcome->values.assign(static_cast<std::size_t>(m * (w + 1)), 0.0);
  for (std::int64_t i = 0; i < m; i++) {
    double left = 0.0;
    for (std::int64_t j = 0; j <= w; j++) {
      const double right = j < w ? C[static_cast<std::size_t>(i + j * m)] : total;
      outcome->values[static_cast<std::size_t>(i + j * m)] = (right - left) - 1.0;
      left = right;
    }
  }
}

// The argument check of one input: class, then complexity, then size.
void checkArgument(const Input& input, const std::string& name, Outcome* outcome) {
  const char* identifier = nullptr;
  // clang-format off
  switch (input.kind) {
    case InputKind::kDouble:  return;
    case InputKind::kInt32:
    case InputKind::kChar:
    case InputKind::kLogical: identifier = "EMLRT:runTime:WrongClass"; break;
    case InputKind::kComplex: identifier = "EMLRT:runTime:ComplexMismatch"; break;
    case InputKind::kRow:
    case InputKind::kEmpty:   identifier = "EMLRT:runTime:WrongSize"; break;
  }
  // clang-format on
  outcome->argumentName = name;
  throw Failure{identifier, kNoPosition, false};
}

}  // namespace

std::int32_t countOf(double x) {
  const double whole = std::trunc(x);
  if (whole >= -2147483648.0 && whole <= 2147483647.0) return static_cast<std::int32_t>(whole);
  return INT32_MIN;  // beyond the range, +-Inf and NaN
}

double coefficient(double N, double k, bool* warns) {
  double result = NAN;  // of an infinite or NaN argument
  if (std::isfinite(N) && std::isfinite(k)) {
    // By symmetry C(N, k) = C(N, N - k), taken only when k is strictly more
    // than half of N: C(4, 2) keeps k = 2.
    const double kept = 2.0 * k > N ? N - k : k;
    if (kept > 1000.0) {
      result = INFINITY;  // not evaluated
    } else {
      // The factors (d + 1) / 1, (d + 2) / 2, ..., (d + kept) / kept with
      // d = N - kept, each rounded on its own, then multiplied into the
      // product one at a time from the first to the last.
      const double d = N - kept;
      std::vector<double> factors;
      for (double j = 1.0; j <= kept; j += 1.0) factors.push_back((d + j) / j);
      double product = 1.0;
      for (const double factor : factors) product *= factor;
      result = roundHalfAway(product);
    }
  }
  *warns = !(result <= kTwo53);  // NaN and +Inf warn too
  return result;
}

Outcome expectedOutcome(const Call& call) {
  Outcome outcome;
  try {
    if (call.inputs.size() != 2)
      throw Failure{"EMLRT:runTime:WrongNumberOfInputs", kNoPosition, false};
    if (call.outputCount > 1)
      throw Failure{"EMLRT:runTime:TooManyOutputArguments", kNoPosition, false};
    checkArgument(call.inputs[0], "n", &outcome);
    checkArgument(call.inputs[1], "L1", &outcome);
    compute(call.inputs[0].value, call.inputs[1].value, call.allocationCap, &outcome);
  } catch (const Failure& failure) {
    outcome.rows = 0;
    outcome.columns = 0;
    outcome.values.clear();
    outcome.raised = true;
    outcome.identifier = failure.identifier;
    outcome.hasPosition = failure.hasPosition;
    outcome.position = failure.position;
  }
  return outcome;
}

}  // namespace hardening
