// A model of one call of the module, written from the described behaviour
// alone, for the fuzzer and the hardening tests to check the module against:
// the first failing check (identifier, position), the warning, or the result.
//   expectedOutcome({1, {double 3, double 2}}) is a 6-by-3 result, rows
//   [0 0 2] [0 1 1] [0 2 0] [1 0 1] [1 1 0] [2 0 0]; expectedOutcome of
//   (31, 40) warns, then raises "EMLRT:runTime:NonNegativeSize".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hardening {

// Every allocation of more than the call's cap fails in the checked runs:
// the quick cap keeps the common call small and fast (the default fuzz
// target), the large one lets results reach 8 Mi doubles (the large target
// and the hand-worked values).
constexpr std::size_t kQuickAllocationCap = std::size_t{1} << 20;
constexpr std::size_t kLargeAllocationCap = std::size_t{64} << 20;

// One input as the caller passes it.
enum class InputKind : std::uint8_t {
  kDouble,   // a real double scalar: the only valid kind
  kComplex,  // a complex double scalar
  kInt32,    // an int32 scalar
  kChar,     // a 1-by-3 character row
  kLogical,  // a logical scalar
  kRow,      // a 1-by-2 double row of zeros
  kEmpty,    // a 0-by-0 double
};

struct Input {
  InputKind kind;
  double value;  // of a kDouble or the real part of a kComplex
};

struct Call {
  std::int32_t outputCount;
  std::vector<Input> inputs;
  std::size_t allocationCap = kLargeAllocationCap;  // bytes; larger blocks fail
};

// A position record as function, line and column.
struct Where {
  std::string functionName;
  std::int32_t line;
  std::int32_t column;
  friend bool operator==(const Where&, const Where&) = default;
};

struct Outcome {
  bool raised = false;
  std::string identifier;  // of the error, when raised
  bool hasPosition = false;
  Where position{"", 0, 0};
  std::string argumentName;  // the argument checks: "n" or "L1"
  bool warned = false;       // the large-coefficient warning was issued
  std::int32_t rows = 0;     // the result, when not raised
  std::int32_t columns = 0;
  std::vector<double> values;  // column-major
};

Outcome expectedOutcome(const Call& call);

// Pieces of the model the hardening tests also use on their own.
// The double as a 32-bit count: truncated, or -2147483648 when it does not fit.
std::int32_t countOf(double x);
// The binomial coefficient with the host's rounding order, and whether it warns.
double coefficient(double N, double k, bool* warns);

}  // namespace hardening
