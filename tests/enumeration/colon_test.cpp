// The position vector P = 1:hi: element counts, snapping, the values from
// both ends, NaN and infinite ends, and the raises for a vector that is too
// long or cannot be held.  E.g. 1:4.5 is [1 2 3 4] and 1:(3 - 2^-51) is
// [1, (1 + hi) / 2, hi].
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "enumeration/enumeration.h"
#include "host/emlrt.h"
#include "runtime/dynamic_array.h"
#include "tests/support/cases.h"
#include "tests/support/chains.h"
#include "tests/support/support.h"
#include "tests/support/sweep.h"

namespace {

using support::bitsOf;
using support::expectRaise;
using support::kInf;
using support::kNaN;
using support::positionOf;
using support::raiseOf;

class ColonTest : public support::HostTest {
 protected:
  // colon(hi) in a bracket, as the entry point calls it, where it raises:
  // the raise, which released P.
  std::optional<recording::Raised> raiseFor(double hi) {
    DynamicArray* P = nullptr;
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
    const auto raised = raiseOf([&] { colon(&working, hi, &P); });
    EXPECT_EQ(P, nullptr);
    return raised;
  }
};

struct ColonCase {
  const char* name;
  double hi;
  std::vector<double> values;
};

// colon makes P 1-by-p and returns the extent whose elements are P's values.
TEST_F(ColonTest, ValuesBitForBit) {
  const double snap3 = 3.0 - std::ldexp(1.0, -51);
  const double snap5 = 5.0 - std::ldexp(1.0, -50);
  // clang-format off
  const ColonCase cases[] = {
      {"5",          5.0,   {1, 2, 3, 4, 5}},
      {"4.5",        4.5,   {1, 2, 3, 4}},
      {"2.2",        2.2,   {1, 2}},
      {"1.9",        1.9,   {1}},
      {"1",          1.0,   {1}},
      {"2",          2.0,   {1, 2}},
      {"6 (even)",   6.0,   {1, 2, 3, 4, 5, 6}},
      {"0.5",        0.5,   {}},
      {"0",          0.0,   {}},
      {"-3",         -3.0,  {}},
      {"-Inf",       -kInf, {}},
      {"NaN",        kNaN,  {kNaN}},
      // Within the tolerance below an integer, the last value snaps to hi
      // itself and the upper half counts down from it; the middle is off
      // the integers by half as much.
      {"3 - 2^-51",  snap3, {1, (1 + snap3) / 2, snap3}},
      {"5 - 2^-50",  snap5, {1, 2, (1 + snap5) / 2, snap5 - 1, snap5}},
  };
  // clang-format on
  for (const ColonCase& c : cases) {
    SCOPED_TRACE(c.name);
    const support::RowScope row;
    DynamicArray* P = nullptr;
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
    const ColonExtent extent = colon(&working, c.hi, &P);
    const std::vector<double>& expected = c.values;
    const auto count = static_cast<std::int32_t>(expected.size());
    ASSERT_EQ(P->dims[0], 1);
    ASSERT_EQ(P->dims[1], count);
    ASSERT_EQ(extent.count, count);
    for (std::int32_t j = 0; j < count; j++) {
      EXPECT_EQ(bitsOf(colonElement(extent, j)), bitsOf(expected[static_cast<std::size_t>(j)]))
          << "position " << j;
    }
    freeArray(&P);
    emlrtHeapReferenceStackLeaveFcnR2012b(&root);
  }
}

// The snapped values are off the integers: 1:(3 - 2^-51) has a middle value
// that is not 2 and a last value that is not 3.
TEST(ColonElement, SnappedEndIsNotRoundedToAnInteger) {
  const double hi = 3.0 - std::ldexp(1.0, -51);
  const ColonExtent extent = colonExtent(hi);
  EXPECT_NE(bitsOf(colonElement(extent, 1)), bitsOf(2.0));
  EXPECT_EQ(bitsOf(colonElement(extent, 2)), bitsOf(hi));
}

struct ExtentCase {
  const char* name;
  double hi;
  std::int32_t count;
  double first;
  double last;
  bool tooLong;
};

// The count and the two ends, also where the vector itself could not be
// held (2^31 - 1 elements are beyond every array).
TEST(ColonExtent, CountAndEnds) {
  // clang-format off
  const ExtentCase cases[] = {
      {"4.5",                  4.5,                                4,          1, 4,                      false},
      {"1.9",                  1.9,                                1,          1, 1,                      false},
      {"0",                    0.0,                                0,          1, 0,                      false},
      {"2^30",                 1073741824.0,                       1073741824, 1, 1073741824.0,           false},
      {"2147483647",           2147483647.0,                       2147483647, 1, 2147483647.0,           false},
      {"2147483647.9",         2147483647.9,                       2147483647, 1, 2147483647.0,           false},
      {"2147483648",           2147483648.0,                       0,          1, 2147483648.0,           true},
      // 2^31 - 2^-22 is within the tolerance and snaps up, to 2^31 elements.
      {"2147483648 - 2^-22",   2147483648.0 - std::ldexp(1.0, -22), 0,         1, 2147483648.0 - std::ldexp(1.0, -22), true},
  };
  // clang-format on
  for (const ExtentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ColonExtent extent = colonExtent(c.hi);
    EXPECT_EQ(extent.tooLong, c.tooLong);
    if (c.tooLong) continue;
    EXPECT_EQ(extent.count, c.count);
    EXPECT_EQ(bitsOf(extent.first), bitsOf(c.first));
    EXPECT_EQ(bitsOf(extent.last), bitsOf(c.last));
  }
  const ColonExtent infinite = colonExtent(kInf);
  EXPECT_TRUE(infinite.tooLong);
}

struct TooLongCase {
  const char* name;
  double hi;
};

// A vector longer than 2^31 - 1 raises pmaxsize through the host's message
// and error, before P is created.
TEST_F(ColonTest, TooLongRaisesMaxSizeWithItsChain) {
  // clang-format off
  const TooLongCase cases[] = {
      {"+Inf",               kInf},
      {"2147483648",         2147483648.0},
      {"2147483648 - 2^-22", 2147483648.0 - std::ldexp(1.0, -22)},
      {"3e9",                3e9},
  };
  // clang-format on
  for (const TooLongCase& c : cases) {
    SCOPED_TRACE(c.name);
    const support::RowScope row;
    const auto raised = raiseFor(c.hi);
    ASSERT_TRUE(raised.has_value());
    expectRaise(raised, support::kMaxSizeRaise);
    const std::vector<recording::Record>& calls = recording::calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].functionName, "message");
    expectRaise(calls[0],
                {"Coder:MATLAB:pmaxsize", support::kMaxSizeMessage, positionOf(kColon405_5)});
    EXPECT_EQ(calls[1].functionName, "error");
    EXPECT_EQ(recording::allocationCount(), 0u);
  }
}

// 2^31 - 1 elements pass the length test; growing P to them is the size
// error at colon 284:1, raised before any element block is asked for.
TEST_F(ColonTest, LongestCountsRaiseSizeErrorWithoutAllocating) {
  const TooLongCase cases[] = {{"2147483647", 2147483647.0}, {"2147483647.9", 2147483647.9}};
  for (const TooLongCase& c : cases) {
    SCOPED_TRACE(c.name);
    const support::RowScope row;
    const auto raised = raiseFor(c.hi);
    ASSERT_TRUE(raised.has_value());
    expectRaise(raised, support::kPositionsTooManyRaise);
    EXPECT_EQ(recording::allocationCount(), 2u);  // P's header and dimension sizes only
  }
}

// Allocation failures: P's header and dims at its creation site under
// colon 283, its elements at colon 284:1 under colon 79.
TEST_F(ColonTest, AllocationFailuresRaiseAtTheirSites) {
  DynamicArray* P = nullptr;
  support::sweepAllocationFailures({
      .prepare = [&] { emlrtHeapReferenceStackEnterFcnR2012b(&root); },
      .call = [&] { return support::outcomeOf([&] { colon(&working, 5.0, &P); }); },
      .finish =
          [&](const support::Outcome& outcome) {
            if (outcome.returned()) {
              freeArray(&P);
              emlrtHeapReferenceStackLeaveFcnR2012b(&root);
            }
            EXPECT_EQ(P, nullptr);  // freed, or released by the raise
          },
      .sites = support::allocationsNamed({"P header", "P sizes", "P elements"}),
  });
}

}  // namespace
