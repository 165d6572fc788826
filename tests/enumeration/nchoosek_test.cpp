// The combination matrix C = nchoosek(P, k): the description it returns for
// the scalar rule, the empty choice and the combinations, the successor
// generator against a brute-force enumeration, and each check with its
// chain and record.  E.g. nchoosek(1:4, 2) is 6-by-2 with rows [1 2] [1 3]
// [1 4] [2 3] [2 4] [3 4], and nchoosek([1], 2) raises
// "MATLAB:nchoosek:KOutOfRange".
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "enumeration/enumeration.h"
#include "host/emlrt.h"
#include "hosts/standin/standin.h"
#include "runtime/positions.h"
#include "tests/support/cases.h"
#include "tests/support/chains.h"
#include "tests/support/support.h"
#include "tests/support/sweep.h"

namespace {

using support::bitsOf;
using support::ExpectedRaise;
using support::expectRaise;
using support::kInf;
using support::kNaN;
using support::positionOf;
using support::raiseOf;

// P as colon describes it: 1:p, or a single value v.
ColonExtent oneTo(std::int32_t p) { return ColonExtent{p, 1.0, static_cast<double>(p), false}; }
ColonExtent single(double v) { return ColonExtent{1, v, v, false}; }

// C's rows as the description gives them, row by row: the cursor's
// combinations read through P's values.
std::vector<double> rowsOf(const Choice& choice) {
  if (choice.branch == ChoiceBranch::kScalar) return {choice.value};
  std::vector<double> rows;
  if (choice.branch == ChoiceBranch::kEmpty) return rows;
  std::vector<std::int32_t> index(static_cast<std::size_t>(choice.columns));
  CombinationCursor cursor = firstCombination(index.data(), choice.columns, choice.positions.count);
  for (std::int32_t i = 0; i < choice.rows; i++) {
    for (std::int32_t x : index) rows.push_back(colonElement(choice.positions, x - 1));
    advanceCombination(&cursor);
  }
  return rows;
}

class NchoosekTest : public support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
  }
  void release() {
    freeArray(&C);
    emlrtHeapReferenceStackLeaveFcnR2012b(&root);
  }
  DynamicArray* C = nullptr;
  DynamicArray* I = nullptr;  // the caller's slot for the index row
};

struct ValueCase {
  const char* name;
  ColonExtent P;
  double k;
  ChoiceBranch branch;
  std::int32_t rows;
  std::int32_t columns;
  std::vector<double> values;  // row by row
};

TEST_F(NchoosekTest, DescriptionOfEachBranch) {
  using enum ChoiceBranch;
  const double hi = 3.0 - std::ldexp(1.0, -51);
  const double mid = (1.0 + hi) / 2.0;
  // clang-format off
  const ValueCase cases[] = {
      {"1:4 choose 2",      oneTo(4), 2, kCombinations, 6, 2, {1, 2,  1, 3,  1, 4,  2, 3,  2, 4,  3, 4}},
      {"1:5 choose 3",      oneTo(5), 3, kCombinations, 10, 3, {1, 2, 3,  1, 2, 4,  1, 2, 5,  1, 3, 4,  1, 3, 5,
                                                                1, 4, 5,  2, 3, 4,  2, 3, 5,  2, 4, 5,  3, 4, 5}},
      {"1:3 choose 3",      oneTo(3), 3, kCombinations, 1, 3, {1, 2, 3}},
      {"1:3 choose 0",      oneTo(3), 0, kCombinations, 1, 0, {}},
      {"empty choose 0",    oneTo(0), 0, kCombinations, 1, 0, {}},
      {"empty choose 1",    oneTo(0), 1, kEmpty,        0, 1, {}},
      {"1:2 choose 3",      oneTo(2), 3, kEmpty,        0, 3, {}},
      {"empty choose 2^31 - 1", oneTo(0), 2147483647.0, kEmpty, 0, 2147483647, {}},
      {"[1] choose 0",      single(1), 0, kScalar,      1, 1, {1}},
      {"[1] choose 1",      single(1), 1, kScalar,      1, 1, {1}},
      {"[5] choose 2",      single(5), 2, kScalar,      1, 1, {10}},
      {"[2^53] choose 1",   single(9007199254740992.0), 1, kScalar, 1, 1, {9007199254740992.0}},
      // The rows carry a snapped P's values unchanged.
      {"snapped choose 2",  colonExtent(hi), 2, kCombinations, 3, 2, {1, mid,  1, hi,  mid, hi}},
  };
  // clang-format on
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    const support::RowScope row;
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
    const Choice choice = nchoosek(&working, c.P, c.k, &C, &I);
    EXPECT_EQ(choice.branch, c.branch);
    EXPECT_EQ(choice.rows, c.rows);
    EXPECT_EQ(choice.columns, c.columns);
    EXPECT_EQ(choice.positions.count, c.P.count);
    // C is sized as the host sizes it; the description stands for its elements.
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->dims[0], c.rows);
    EXPECT_EQ(C->dims[1], c.columns);
    const std::vector<double> values = rowsOf(choice);
    ASSERT_EQ(values.size(), c.values.size());
    for (std::size_t i = 0; i < values.size(); i++)
      EXPECT_EQ(bitsOf(values[i]), bitsOf(c.values[i])) << i;
    EXPECT_EQ(I, nullptr);  // the index row is released inside nchoosek
    EXPECT_TRUE(recording::warnings().empty());
    release();
  }
}

// Every q-subset of 1..p, each ascending, in lexicographic order: an
// independent enumeration by bit masks, sorted.
std::vector<std::vector<std::int32_t>> bruteForceCombinations(int p, int q) {
  std::vector<std::vector<std::int32_t>> rows;
  for (std::uint32_t mask = 0; mask < (1u << p); mask++) {
    if (std::popcount(mask) != q) continue;
    std::vector<std::int32_t> row;
    for (int i = 0; i < p; i++) {
      if (mask & (1u << i)) row.push_back(i + 1);
    }
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The cursor's first C(p, q) combinations are every q-subset of 1..p, in order.
TEST(CombinationCursor, StepsThroughEverySubsetInOrder) {
  for (int p = 0; p <= 12; p++) {
    for (int q = 0; q <= p; q++) {
      SCOPED_TRACE(::testing::Message() << "p = " << p << ", q = " << q);
      const std::vector<std::vector<std::int32_t>> expected = bruteForceCombinations(p, q);
      std::vector<std::int32_t> index(static_cast<std::size_t>(q));
      CombinationCursor cursor = firstCombination(index.data(), q, p);
      for (const std::vector<std::int32_t>& row : expected) {
        ASSERT_EQ(index, row);
        advanceCombination(&cursor);
      }
    }
  }
}

// The pivot and bound of each step for p = 4, q = 2.
TEST(CombinationCursor, PivotAndBoundOfEachStep) {
  const struct {
    std::vector<std::int32_t> after;
    std::int32_t pivot;
    std::int32_t bound;
    // clang-format off
  } steps[] = {
      {{1, 3}, 1, 4},
      {{1, 4}, 0, 3},
      {{2, 3}, 1, 4},
      {{2, 4}, 0, 3},
      {{3, 4}, -1, 2},
      {{3, 4}, -1, 2},
  };
  // clang-format on
  std::vector<std::int32_t> index(2);
  CombinationCursor cursor = firstCombination(index.data(), 2, 4);
  EXPECT_EQ(index, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(cursor.pivot, 1);
  EXPECT_EQ(cursor.bound, 4);
  for (std::size_t i = 0; i < std::size(steps); i++) {
    SCOPED_TRACE(i);
    advanceCombination(&cursor);
    EXPECT_EQ(index, steps[i].after);
    EXPECT_EQ(cursor.pivot, steps[i].pivot);
    EXPECT_EQ(cursor.bound, steps[i].bound);
  }
}

struct FailureCase {
  const char* name;
  ColonExtent P;
  double k;
  ExpectedRaise error;
  std::optional<ExpectedRaise> message;  // the host's "message" call before it
  bool warns;
};

TEST_F(NchoosekTest, ChecksRaiseWithTheirChains) {
  using namespace support;
  const ExpectedRaise invalidArg2Message{"MATLAB:nchoosek:InvalidArg2", kInvalidArg2Message,
                                         positionOf(kNchoosek27_5)};
  // clang-format off
  const FailureCase cases[] = {
      {"k = -1",              oneTo(4),     -1,    kInvalidArg2Raise,    invalidArg2Message, false},
      {"k = 0.5",             oneTo(4),     0.5,   kInvalidArg2Raise,    invalidArg2Message, false},
      {"k = NaN",             oneTo(4),     kNaN,  kInvalidArg2Raise,    invalidArg2Message, false},
      {"k = -Inf",            oneTo(4),     -kInf, kInvalidArg2Raise,    invalidArg2Message, false},
      {"[1] choose 2",        single(1),    2,     kKOutOfRangeRaise,    std::nullopt,       false},
      {"[NaN] choose 0",      single(kNaN), 0,     kNOutOfRangeRaise,    kNOutOfRangeRaise,  false},
      {"[NaN] choose +Inf",   single(kNaN), kInf,  kNOutOfRangeRaise,    kNOutOfRangeRaise,  false},
      {"[2^53 + 2] choose 1", single(9007199254740994.0), 1, kNOutOfRangeRaise, kNOutOfRangeRaise, false},
      {"1:40 choose 20",      oneTo(40),    20,    kNegativeRowsRaise,   std::nullopt,       false},
      {"1:70 choose 30",      oneTo(70),    30,    kNegativeRowsRaise,   std::nullopt,       true},
      {"1:3000 choose 1500",  oneTo(3000),  1500,  kNegativeRowsRaise,   std::nullopt,       true},
      // No 32-bit column count for k >= 2^31: a size error, never a
      // negative dimension.
      {"empty choose 3e9",    oneTo(0),     3e9,   kColumnsTooManyRaise, std::nullopt,       false},
      {"1:5 choose +Inf",     oneTo(5),     kInf,  kColumnsTooManyRaise, std::nullopt,       false},
  };
  // clang-format on
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const support::RowScope row;
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
    const auto raised = raiseOf([&] { nchoosek(&working, c.P, c.k, &C, &I); });
    ASSERT_TRUE(raised.has_value());
    expectRaise(raised, c.error);
    if (c.message) {
      const std::vector<recording::Record>& calls = recording::calls();
      ASSERT_EQ(calls.size(), 2u);
      EXPECT_EQ(calls[0].functionName, "message");
      expectRaise(calls[0], *c.message);
      // A bad k is found before C is created.
      if (c.error.identifier == "MATLAB:nchoosek:InvalidArg2") {
        EXPECT_EQ(recording::allocationCount(), 0u);
      }
    }
    EXPECT_EQ(recording::warnings().size(), c.warns ? 1u : 0u);
    EXPECT_EQ(C, nullptr);
    EXPECT_EQ(I, nullptr);
  }
}

// Allocation failures of the combination branch, each at its site: C's
// creation and capacity, the index row's creation and capacity.
TEST_F(NchoosekTest, AllocationFailuresRaiseAtTheirSites) {
  support::sweepAllocationFailures({
      .prepare = [&] { emlrtHeapReferenceStackEnterFcnR2012b(&root); },
      .call = [&] { return support::outcomeOf([&] { nchoosek(&working, oneTo(4), 2, &C, &I); }); },
      .finish =
          [&](const support::Outcome& outcome) {
            if (outcome.returned()) release();
            EXPECT_EQ(C, nullptr);  // freed, or released by the raise
            EXPECT_EQ(I, nullptr);
          },
      .sites = support::allocationsNamed(
          {"C header", "C sizes", "C elements", "I header", "I sizes", "I elements"}),
  });
}

// The index row's registration outlives nchoosek: the run-time releases it
// at a raise anywhere before the caller's bracket closes.  The caller's slot
// is null by then, so that release does nothing.
TEST_F(NchoosekTest, RaiseAfterReturnFindsTheIndexRowReleased) {
  nchoosek(&working, oneTo(6), 3, &C, &I);
  EXPECT_EQ(I, nullptr);
  EXPECT_EQ(standin::registeredReferences(), 2u);  // C and the index row
  freeArray(&C);
  const auto raised =
      raiseOf([&] { emlrtHeapAllocationErrorR2012b(&kCompositionList20_1, &working); });
  ASSERT_TRUE(raised.has_value());
  EXPECT_EQ(raised->record.identifier, "EMLRT:runTime:OutOfMemory");
}

}  // namespace
