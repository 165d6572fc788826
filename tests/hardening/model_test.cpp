// The fuzzer's model checked against values worked out by hand, so that an
// agreement between model and module means both are right: e.g. (3, 2) is
// the 6-by-3 matrix [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0], (31, 40)
// warns and then fails the non-negative size check, (1, 2^23 + 1) runs out
// of memory growing P beyond 64 MiB.
#include "fuzz/model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/cases.h"

namespace {

using hardening::Call;
using hardening::Input;
using hardening::InputKind;
using hardening::Outcome;
using hardening::Where;

Outcome modelOf(double n, double L1) {
  return hardening::expectedOutcome(
      Call{1, {Input{InputKind::kDouble, n}, Input{InputKind::kDouble, L1}}});
}

// The results worked out by hand that the module must give too
// (tests/support/cases.h).
TEST(ModelTest, ResultsWorkedOutByHand) {
  for (const support::WorkedValue& c : support::workedValues()) {
    SCOPED_TRACE(c.name);
    const Outcome o = modelOf(c.n, c.L1);
    ASSERT_FALSE(o.raised) << o.identifier;
    EXPECT_FALSE(o.warned);
    EXPECT_EQ(o.rows, c.rows);
    EXPECT_EQ(o.columns, c.columns);
    ASSERT_EQ(o.values.size(), c.byRow.size());
    for (std::int32_t i = 0; i < c.rows; i++) {
      for (std::int32_t j = 0; j < c.columns; j++) {
        const double expected = c.byRow[static_cast<std::size_t>(i * c.columns + j)];
        const double actual = o.values[static_cast<std::size_t>(i + j * c.rows)];
        EXPECT_EQ(support::bitsOf(actual), support::bitsOf(expected))
            << "(" << i << ", " << j << "): " << actual << " vs " << expected;
      }
    }
  }
}

// 1:hi snaps to the integer N when hi is strictly within hi * 2^-51 of it.
// In units of hi's last place u that tolerance is hi / 2^51 / u: just below
// 3 (u = 2^-51) it is 3 less a little, so 2u away snaps and 3u does not;
// around 6 (u = 2^-50) it is 3 less or more a little, so 3u above snaps and
// 3u below does not; just above 4 it is 2 and a little.  With n = 2 the
// result's rows are the p positions, row i [P(i) - 1, (total - P(i)) - 1]
// with total = hi + 1 (every hi here is one that total - 1 gives exactly).
TEST(ModelTest, SnappingAtTheEdgeOfTheTolerance) {
  struct Case {
    double hi;
    std::int32_t count;  // p, the rows of (2, hi - 1)
    double last;         // P(p), snapped to hi or not
    // clang-format off
  } cases[] = {
      {3.0 - 0x2p-51, 3, 3.0 - 0x2p-51},
      {3.0 - 0x3p-51, 2, 2.0},
      {6.0 - 0x2p-50, 6, 6.0 - 0x2p-50},
      {6.0 - 0x3p-50, 5, 5.0},
      {6.0 + 0x3p-50, 6, 6.0 + 0x3p-50},
      {6.0 + 0x4p-50, 6, 6.0},
      {4.0 + 0x2p-50, 4, 4.0 + 0x2p-50},
      {4.0 + 0x3p-50, 4, 4.0},
      {1.0 + 0x1p-51, 1, 1.0},  // snaps, but a single element is the first value, 1
      {2.0 - 0x1p-51, 2, 2.0 - 0x1p-51},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hi = " << std::hexfloat << c.hi);
    const double L1 = c.hi - 1.0;
    ASSERT_EQ(L1 + 2.0 - 1.0, c.hi);  // every operand exact
    const Outcome o = modelOf(2, L1);
    ASSERT_FALSE(o.raised) << o.identifier;
    EXPECT_EQ(o.rows, c.count);
    EXPECT_EQ(o.columns, 2);
    const double firstColumnOfLastRow = o.values[static_cast<std::size_t>(c.count - 1)];
    EXPECT_EQ(std::bit_cast<std::uint64_t>(firstColumnOfLastRow),
              std::bit_cast<std::uint64_t>(c.last - 1.0));
  }
}

struct ErrorCase {
  double n;
  double L1;
  const char* identifier;
  Where position;
  bool warned;
};

TEST(ModelTest, FirstFailingCheckWorkedOutByHand) {
  const Where pmax{"colon", 404, 15};
  const Where invalid{"nchoosek", 25, 15};
  const Where nonNegative{"nchoosek", 54, 52};
  const Where list{"compositionList", 1, 14};
  // clang-format off
  const ErrorCase cases[] = {
      {0, 3, "MATLAB:nchoosek:InvalidArg2", invalid, false},
      {1.5, 3, "MATLAB:nchoosek:InvalidArg2", invalid, false},
      {-1, 3, "MATLAB:nchoosek:InvalidArg2", invalid, false},
      {NAN, 3, "MATLAB:nchoosek:InvalidArg2", invalid, false},
      {-INFINITY, 3, "MATLAB:nchoosek:InvalidArg2", invalid, false},
      {0, 3e9, "Coder:MATLAB:pmaxsize", pmax, false},          // the length comes first
      {1, 2147483648.0, "Coder:MATLAB:pmaxsize", pmax, false},
      {1, INFINITY, "Coder:MATLAB:pmaxsize", pmax, false},
      {INFINITY, 1, "Coder:MATLAB:pmaxsize", pmax, false},
      {1, 2147483648.0 - 0x1p-22, "Coder:MATLAB:pmaxsize", pmax, false},  // snaps up to 2^31
      {3, -1, "MATLAB:nchoosek:KOutOfRange", {"eml_error", 20, 5}, false},
      {2, NAN, "MATLAB:nchoosek:NOutOfRange", {"assert", 25, 19}, false},
      {INFINITY, -INFINITY, "MATLAB:nchoosek:NOutOfRange", {"assert", 25, 19}, false},
      {21, 20, "EMLRT:runTime:NonNegativeSize", nonNegative, false},
      {31, 40, "EMLRT:runTime:NonNegativeSize", nonNegative, true},
      {1501, 1500, "EMLRT:runTime:NonNegativeSize", nonNegative, true},
      // 1:2147483647 has a valid count but no capacity of 2^31 elements.
      {1, 2147483647, "EMLRT:runTime:SizeOverflow", {"colon", 284, 1}, false},
      // Beyond the 64 MiB cap: P of 2^23 + 1 doubles needs a 2^24 block.
      {1, 8388609, "EMLRT:runTime:OutOfMemory", {"colon", 284, 1}, false},
      // C of 2^22 + 1 rows and one column, 2^23 doubles: 64 MiB, allowed;
      // then B's 3 columns need 2^24 doubles.
      {2, 4194304, "EMLRT:runTime:OutOfMemory", list, false},
      // An empty choice whose column count does not fit 32 bits.
      {3e9, -3e9, "EMLRT:runTime:SizeOverflow", list, false},
      {2147483649.0, -2147483649.0, "EMLRT:runTime:SizeOverflow", list, false},
      // ... or whose bordered column count w + 2 does not.
      {2147483647, -2147483646, "EMLRT:runTime:SizeOverflow", list, false},
      {2147483648.0, -2147483647, "EMLRT:runTime:SizeOverflow", list, false},
  };
  // clang-format on
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "n = " << c.n << ", L1 = " << c.L1);
    const Outcome o = modelOf(c.n, c.L1);
    ASSERT_TRUE(o.raised);
    EXPECT_EQ(o.identifier, c.identifier);
    EXPECT_TRUE(o.hasPosition);
    EXPECT_EQ(o.position, c.position);
    EXPECT_EQ(o.warned, c.warned);
  }
}

// Under the quick fuzz target's 1 MiB cap (2^17 doubles): P = 1:2^17 just
// fits; (2, 43689) has B of 43690 * 3 = 131070 doubles, which fits, and
// (2, 43690) one row more, whose B needs a block of 2^18 doubles.
TEST(ModelTest, QuickAllocationCap) {
  const auto quick = [](double n, double L1) {
    const std::vector<Input> inputs = {Input{InputKind::kDouble, n}, Input{InputKind::kDouble, L1}};
    return hardening::expectedOutcome(Call{1, inputs, hardening::kQuickAllocationCap});
  };
  const Outcome fits = quick(1, 131072);
  ASSERT_FALSE(fits.raised) << fits.identifier;
  EXPECT_EQ(fits.rows, 1);
  EXPECT_EQ(fits.columns, 1);
  EXPECT_EQ(fits.values, std::vector<double>{131072});

  const Outcome longer = quick(1, 131073);
  ASSERT_TRUE(longer.raised);
  EXPECT_EQ(longer.identifier, "EMLRT:runTime:OutOfMemory");
  EXPECT_EQ(longer.position, (Where{"colon", 284, 1}));

  const Outcome rows = quick(2, 43689);
  ASSERT_FALSE(rows.raised) << rows.identifier;
  EXPECT_EQ(rows.rows, 43690);
  EXPECT_EQ(rows.values[43689], 43689.0);  // row 43689 is [43689 0]

  const Outcome more = quick(2, 43690);
  ASSERT_TRUE(more.raised);
  EXPECT_EQ(more.identifier, "EMLRT:runTime:OutOfMemory");
  EXPECT_EQ(more.position, (Where{"compositionList", 1, 14}));
  EXPECT_FALSE(modelOf(2, 43690).raised);  // under the large cap
}

TEST(ModelTest, CountAndArgumentChecksComeFirst) {
  const Input three{InputKind::kDouble, 3};
  const Input bad{InputKind::kChar, 0};
  struct Case {
    Call call;
    const char* identifier;
    const char* argument;
    // clang-format off
  } cases[] = {
      {{1, {}}, "EMLRT:runTime:WrongNumberOfInputs", ""},
      {{2, {three}}, "EMLRT:runTime:WrongNumberOfInputs", ""},
      {{0, {three, three, three}}, "EMLRT:runTime:WrongNumberOfInputs", ""},
      {{2, {bad, bad}}, "EMLRT:runTime:TooManyOutputArguments", ""},
      {{1, {bad, bad}}, "EMLRT:runTime:WrongClass", "n"},
      {{1, {three, {InputKind::kInt32, 0}}}, "EMLRT:runTime:WrongClass", "L1"},
      {{1, {three, {InputKind::kLogical, 0}}}, "EMLRT:runTime:WrongClass", "L1"},
      {{1, {{InputKind::kComplex, 3}, three}}, "EMLRT:runTime:ComplexMismatch", "n"},
      {{1, {three, {InputKind::kRow, 0}}}, "EMLRT:runTime:WrongSize", "L1"},
      {{0, {{InputKind::kEmpty, 0}, bad}}, "EMLRT:runTime:WrongSize", "n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Outcome o = hardening::expectedOutcome(c.call);
    EXPECT_TRUE(o.raised);
    EXPECT_EQ(o.identifier, c.identifier);
    EXPECT_FALSE(o.hasPosition);
    EXPECT_EQ(o.argumentName, c.argument);
  }
}

TEST(ModelTest, CoefficientsAndCounts) {
  bool warns = true;
  EXPECT_EQ(hardening::coefficient(4, 2, &warns), 6.0);
  EXPECT_FALSE(warns);
  EXPECT_EQ(hardening::coefficient(5, 3, &warns), 10.0);
  EXPECT_EQ(hardening::coefficient(0, 0, &warns), 1.0);
  EXPECT_EQ(hardening::coefficient(1, 1, &warns), 1.0);
  EXPECT_EQ(hardening::coefficient(40, 20, &warns), 137846528820.0);
  EXPECT_FALSE(warns);
  EXPECT_NEAR(hardening::coefficient(70, 30, &warns), 5.534774005814351e19, 1e5);
  EXPECT_TRUE(warns);
  EXPECT_EQ(hardening::coefficient(2000, 1000, &warns), INFINITY);
  EXPECT_TRUE(warns);
  EXPECT_EQ(hardening::coefficient(3000, 1500, &warns), INFINITY);
  EXPECT_TRUE(std::isnan(hardening::coefficient(NAN, 2, &warns)));
  EXPECT_TRUE(warns);
  EXPECT_TRUE(std::isnan(hardening::coefficient(INFINITY, 2, &warns)));

  EXPECT_EQ(hardening::countOf(2.9), 2);
  EXPECT_EQ(hardening::countOf(-2.9), -2);
  EXPECT_EQ(hardening::countOf(2147483647.5), 2147483647);
  EXPECT_EQ(hardening::countOf(2147483648.0), INT32_MIN);
  EXPECT_EQ(hardening::countOf(-2147483648.5), INT32_MIN);
  EXPECT_EQ(hardening::countOf(INFINITY), INT32_MIN);
  EXPECT_EQ(hardening::countOf(NAN), INT32_MIN);
}

}  // namespace
