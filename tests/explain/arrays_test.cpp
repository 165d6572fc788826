// Which calls fit (explain/arrays.h), against the module itself: run
// through its size checks alone (recording::runSizeChecksOnly), a call at
// each bound that the explainer finds, the largest whole L1 for an n and
// the largest n for an L1, gets past every size check, and the call one
// beyond it fails with a size error.  E.g. compositionList(12, 19) fits,
// with a bordered matrix of 710,154,900 elements, and (12, 20), of
// 1,100,740,095, does not.
#include "explain/arrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "hosts/recording/recording.h"
#include "runtime/positions.h"
#include "tests/explain/module_call.h"
#include "tests/support/chains.h"
#include "tests/support/support.h"

namespace {

// How the module's call ends when its blocks cost nothing: past every size
// check (a result of no rows, or the refusal of the result's block at its
// growth), with a size error, or otherwise (the text says how).
struct SizeOutcome {
  bool fits;
  bool sizeError;
  std::string text;
};

SizeOutcome sizeOutcome(double n, double L1) {
  recording::reset();
  recording::runSizeChecksOnly();
  const std::optional<recording::Raised> raised = explain_test::raiseOfCall(n, L1);
  if (!raised) return {true, false, "a result"};
  const recording::Record& e = raised->record;
  const bool atTheResult = e.identifier == "EMLRT:runTime:OutOfMemory" &&
                           e.chain == support::kEntryLine22 &&
                           e.position == support::positionOf(kDiff78_1);
  const bool sizeError = e.identifier == "EMLRT:runTime:SizeOverflow" ||
                         e.identifier == "EMLRT:runTime:NonNegativeSize" ||
                         e.identifier == "Coder:MATLAB:pmaxsize";
  return {atTheResult, sizeError, e.identifier + ": " + e.text};
}

// The bound fits in the module and the call one beyond it does not.
void expectBound(double boundN, double boundL1, double beyondN, double beyondL1) {
  SCOPED_TRACE(::testing::Message() << "bound (" << boundN << ", " << boundL1 << ")");
  EXPECT_TRUE(explain::callFits(boundN, boundL1));
  EXPECT_FALSE(explain::callFits(beyondN, beyondL1));
  const SizeOutcome bound = sizeOutcome(boundN, boundL1);
  EXPECT_TRUE(bound.fits) << bound.text;
  const SizeOutcome beyond = sizeOutcome(beyondN, beyondL1);
  EXPECT_TRUE(beyond.sizeError) << "(" << beyondN << ", " << beyondL1 << "): " << beyond.text;
}

// Each of the call's bounds, where it has one: with its n (a whole n >= 1)
// the largest whole L1, and with its L1 (a finite L1 >= 0) the largest n;
// where none fits, the smallest call of the kind does not.
void expectBoundsOf(double n, double L1) {
  if (n >= 1 && n == std::floor(n)) {
    const std::optional<double> largest = explain::largestFittingL1(n);
    if (largest) {
      expectBound(n, *largest, n, *largest + 1);
    } else {
      EXPECT_TRUE(sizeOutcome(n, 0).sizeError) << "(" << n << ", 0) fits";
    }
  }
  if (std::isfinite(L1) && L1 >= 0) {
    const std::optional<double> largest = explain::largestFittingN(L1);
    if (largest) {
      expectBound(*largest, L1, *largest + 1, L1);
    } else {
      EXPECT_TRUE(sizeOutcome(1, L1).sizeError) << "(1, " << L1 << ") fits";
    }
  }
}

using FittingTest = support::HostTest;

// The calls whose messages give bounds: each fails in size, and each of
// its bounds holds in the module.
TEST_F(FittingTest, TheBoundsOfCallsThatDoNotFitHoldInTheModule) {
  struct Call {
    double n, L1;
  };
  // clang-format off
  const Call calls[] = {
    {12, 20}, {16, 16}, {3, 46338}, {14, 20}, {21, 20}, {21, 20.5}, {31, 40}, {1501, 1500},
    {1e6, 1e6},
    {1, 2147483647},        // the vector, and no n fits with this L1
    {1, 1073741825},        // the vector one beyond 2^30
    {1073741824, 0},        // the bordered matrix of one row, 2^30 + 1 columns
    {1073741834, -5},       // the vector, and no whole L1 >= 0 fits with this n
    {2, 357913941},         // the bordered matrix of 3 columns
    {0, 3e9},               // the vector too long, n no count
  };
  // clang-format on
  for (const Call& call : calls) {
    SCOPED_TRACE(::testing::Message() << "(" << call.n << ", " << call.L1 << ")");
    const support::RowScope row;
    EXPECT_FALSE(explain::callFits(call.n, call.L1));
    const SizeOutcome outcome = sizeOutcome(call.n, call.L1);
    EXPECT_TRUE(outcome.sizeError) << outcome.text;
    expectBoundsOf(call.n, call.L1);
  }
}

// Every n from 1 to 40 with the largest L1 that fits, and every L1 from 0
// to 40 with the largest n: the first of them is 1:2^30, the last, among
// others, a call whose bordered matrix alone is beyond 2^30.
TEST_F(FittingTest, TheBoundsOfSmallInputsHoldInTheModule) {
  for (int i = 0; i <= 40; i++) {
    SCOPED_TRACE(::testing::Message() << "i = " << i);
    const support::RowScope row;
    if (i >= 1) expectBoundsOf(i, support::kNaN);
    expectBoundsOf(support::kNaN, i);
  }
}

}  // namespace
