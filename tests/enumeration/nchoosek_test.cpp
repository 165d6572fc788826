// The combination matrix C = nchoosek(P, k): the scalar rule, the empty
// choice, every k-combination in lexicographic order (against a brute-force
// enumeration), and each check with its chain and record.  E.g.
// nchoosek([1 2 3 4], 2) has rows [1 2] [1 3] [1 4] [2 3] [2 4] [3 4], and
// nchoosek([1], 2) raises "MATLAB:nchoosek:KOutOfRange".
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "enumeration/enumeration.h"
#include "host/emlrt.h"
#include "hosts/standin/standin.h"
#include "runtime/positions.h"
#include "tests/enumeration/support.h"

namespace {

using enumtest::Chain;
using enumtest::expectMatrix;
using enumtest::expectRaise;
using enumtest::ExpectedRaise;
using enumtest::raiseOf;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class NchoosekTest : public enumtest::RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
  }
  // P as a row of the given values, created as colon would.
  void makeRow(const std::vector<double>& values) {
    initArray(&working, &P, 2, &kCompositionList1_14, true);
    P->dims[0] = 1;
    P->dims[1] = static_cast<std::int32_t>(values.size());
    ensureCapacity(&working, P, 0, 8, &kCompositionList1_14);
    std::copy(values.begin(), values.end(), doubles(P));
  }
  void release() {
    freeArray(&C);
    freeArray(&P);
    emlrtHeapReferenceStackLeaveFcnR2012b(&root);
  }
  DynamicArray* P = nullptr;
  DynamicArray* C = nullptr;
};

std::vector<double> oneTo(int p) {
  std::vector<double> values;
  for (int i = 1; i <= p; i++) values.push_back(i);
  return values;
}

struct ValueCase {
  const char* name;
  std::vector<double> P;
  double k;
  std::int32_t rows;
  std::int32_t columns;
  std::vector<double> values;  // row by row
};

TEST_F(NchoosekTest, ValuesOfEachBranch) {
  const double hi = 3.0 - std::ldexp(1.0, -51);
  const double mid = (1.0 + hi) / 2.0;
  const ValueCase cases[] = {
      {"1:4 choose 2",      oneTo(4), 2, 6, 2, {1, 2,  1, 3,  1, 4,  2, 3,  2, 4,  3, 4}},
      {"1:5 choose 3",      oneTo(5), 3, 10, 3, {1, 2, 3,  1, 2, 4,  1, 2, 5,  1, 3, 4,  1, 3, 5,
                                                 1, 4, 5,  2, 3, 4,  2, 3, 5,  2, 4, 5,  3, 4, 5}},
      {"1:3 choose 3",      oneTo(3), 3, 1, 3, {1, 2, 3}},
      {"1:3 choose 0",      oneTo(3), 0, 1, 0, {}},
      {"empty choose 0",    {},       0, 1, 0, {}},
      {"empty choose 1",    {},       1, 0, 1, {}},
      {"1:2 choose 3",      oneTo(2), 3, 0, 3, {}},
      {"empty choose 2^31 - 1", {},   2147483647.0, 0, 2147483647, {}},
      {"[1] choose 0",      {1},      0, 1, 1, {1}},
      {"[1] choose 1",      {1},      1, 1, 1, {1}},
      {"[5] choose 2",      {5},      2, 1, 1, {10}},
      {"[2^53] choose 1",   {9007199254740992.0}, 1, 1, 1, {9007199254740992.0}},
      // The rows carry a snapped P's values unchanged.
      {"snapped choose 2",  {1, mid, hi}, 2, 3, 2, {1, mid,  1, hi,  mid, hi}},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    recording::reset();
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
    makeRow(c.P);
    nchoosek(&working, P, c.k, &C);
    expectMatrix(C, c.rows, c.columns, c.values);
    EXPECT_TRUE(recording::warnings().empty());
    release();
    EXPECT_EQ(recording::liveBlocks(), 0u);
  }
}

// Every q-subset of 1..p, each ascending, in lexicographic order: an
// independent enumeration by bit masks, sorted.
std::vector<std::vector<double>> bruteForceCombinations(int p, int q) {
  std::vector<std::vector<double>> rows;
  for (std::uint32_t mask = 0; mask < (1u << p); mask++) {
    if (std::popcount(mask) != q) continue;
    std::vector<double> row;
    for (int i = 0; i < p; i++) {
      if (mask & (1u << i)) row.push_back(i + 1);
    }
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST_F(NchoosekTest, SuccessorGeneratorMatchesBruteForce) {
  for (int p = 0; p <= 12; p++) {
    if (p == 1) continue;  // the scalar rule
    for (int q = 0; q <= p; q++) {
      SCOPED_TRACE(::testing::Message() << "p = " << p << ", q = " << q);
      recording::reset();
      emlrtHeapReferenceStackEnterFcnR2012b(&root);
      makeRow(oneTo(p));
      nchoosek(&working, P, q, &C);
      const std::vector<std::vector<double>> expected = bruteForceCombinations(p, q);
      std::vector<double> byRow;
      for (const auto& row : expected) byRow.insert(byRow.end(), row.begin(), row.end());
      expectMatrix(C, static_cast<std::int32_t>(expected.size()), q, byRow);
      release();
      EXPECT_EQ(recording::liveBlocks(), 0u);
    }
  }
}

struct FailureCase {
  const char* name;
  std::vector<double> P;
  double k;
  ExpectedRaise error;
  std::optional<ExpectedRaise> message;  // the host's "message" call before it
  bool warns;
};

TEST_F(NchoosekTest, ChecksRaiseWithTheirChains) {
  const Chain invalidMessage = {{"compositionList", 16}, {"nchoosek", 27}};
  const Chain invalidError = {{"compositionList", 16}, {"nchoosek", 25}};
  const Chain nOutOfRange = {{"compositionList", 16}, {"nchoosek", 43}, {"assert", 25}};
  const ExpectedRaise invalidArg2{"MATLAB:nchoosek:InvalidArg2", invalidError, {"nchoosek", 25, 15}};
  const ExpectedRaise invalidArg2Message{"MATLAB:nchoosek:InvalidArg2", invalidMessage, {"nchoosek", 27, 5}};
  const ExpectedRaise kOutOfRange{"MATLAB:nchoosek:KOutOfRange", {{"compositionList", 16}, {"nchoosek", 39}},
                                  {"eml_error", 20, 5}};
  const ExpectedRaise nOut{"MATLAB:nchoosek:NOutOfRange", nOutOfRange, {"assert", 25, 19}};
  const ExpectedRaise negativeRows{"EMLRT:runTime:NonNegativeSize", {{"compositionList", 16}},
                                   {"nchoosek", 54, 52}, {"-2147483648"}};
  const ExpectedRaise columnsTooMany{"EMLRT:runTime:SizeOverflow", {{"compositionList", 16}},
                                     {"compositionList", 1, 14}};
  const FailureCase cases[] = {
      {"k = -1",             oneTo(4),  -1,    invalidArg2, invalidArg2Message, false},
      {"k = 0.5",            oneTo(4),  0.5,   invalidArg2, invalidArg2Message, false},
      {"k = NaN",            oneTo(4),  kNaN,  invalidArg2, invalidArg2Message, false},
      {"k = -Inf",           oneTo(4),  -kInf, invalidArg2, invalidArg2Message, false},
      {"[1] choose 2",       {1},       2,     kOutOfRange, std::nullopt,       false},
      {"[NaN] choose 0",     {kNaN},    0,     nOut,        nOut,               false},
      {"[NaN] choose +Inf",  {kNaN},    kInf,  nOut,        nOut,               false},
      {"[2^53 + 2] choose 1", {9007199254740994.0}, 1, nOut, nOut,              false},
      {"1:40 choose 20",     oneTo(40), 20,    negativeRows, std::nullopt,      false},
      {"1:70 choose 30",     oneTo(70), 30,    negativeRows, std::nullopt,      true},
      {"1:3000 choose 1500", oneTo(3000), 1500, negativeRows, std::nullopt,     true},
      // No 32-bit column count for k >= 2^31: a size error, never a
      // negative dimension.
      {"empty choose 3e9",   {},        3e9,   columnsTooMany, std::nullopt,    false},
      {"1:5 choose +Inf",    oneTo(5),  kInf,  columnsTooMany, std::nullopt,    false},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    recording::reset();
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
    makeRow(c.P);
    const std::size_t allocationsBefore = recording::allocationCount();
    const auto raised = raiseOf([&] { nchoosek(&working, P, c.k, &C); });
    ASSERT_TRUE(raised.has_value());
    expectRaise(*raised, c.error);
    if (c.message) {
      const std::vector<recording::Record>& calls = recording::calls();
      ASSERT_EQ(calls.size(), 2u);
      EXPECT_EQ(calls[0].functionName, "message");
      expectRaise(calls[0], *c.message);
      // A bad k is found before C is created.
      if (c.error.identifier == "MATLAB:nchoosek:InvalidArg2") {
        EXPECT_EQ(recording::allocationCount(), allocationsBefore);
      }
    }
    EXPECT_EQ(recording::warnings().size(), c.warns ? 1u : 0u);
    EXPECT_EQ(P, nullptr);
    EXPECT_EQ(C, nullptr);
    EXPECT_EQ(recording::liveBlocks(), 0u);
    EXPECT_EQ(standin::openBrackets(), 0);
  }
}

// Allocation failures of the combination branch, each at its site: C's
// creation and capacity, the index row's creation and capacity.
TEST_F(NchoosekTest, AllocationFailuresRaiseAtTheirSites) {
  const Chain indexCreation = {{"compositionList", 16}, {"nchoosek", 55}, {"colon", 21}, {"colon", 75},
                               {"colon", 112}, {"colon", 151}, {"colon", 241}};
  const Chain indexGrowth = {{"compositionList", 16}, {"nchoosek", 55}, {"colon", 21}, {"colon", 75},
                             {"colon", 112}};
  const Chain given = {{"compositionList", 16}};
  const struct {
    std::size_t allocation;  // counted from the first after P
    Chain chain;
    enumtest::Where position;
  } cases[] = {
      {1, given,         {"compositionList", 16, 1}},
      {2, given,         {"compositionList", 16, 1}},
      {3, given,         {"nchoosek", 54, 5}},
      {4, indexCreation, {"nchoosek", 55, 5}},
      {5, indexCreation, {"nchoosek", 55, 5}},
      {6, indexGrowth,   {"colon", 152, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.allocation);
    recording::reset();
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
    makeRow(oneTo(4));
    recording::failAllocation(c.allocation);
    const auto raised = raiseOf([&] { nchoosek(&working, P, 2, &C); });
    ASSERT_TRUE(raised.has_value());
    expectRaise(*raised, {"EMLRT:runTime:OutOfMemory", c.chain, c.position});
    EXPECT_EQ(recording::liveBlocks(), 0u);
  }
}

// Fills the part of the stack that a returned call used with a pattern that
// is no valid address.
[[gnu::noinline]] void scribbleStack() {
  volatile unsigned char junk[16384];
  for (std::size_t i = 0; i < sizeof junk; i++) junk[i] = 0xA5;
}

// The index row's registration outlives nchoosek: the run-time releases it
// at a raise anywhere before the entry point's bracket closes.  The slot it
// was registered with must still be valid then, and null.
TEST_F(NchoosekTest, RaiseAfterReturnFindsTheIndexRowReleased) {
  makeRow(oneTo(6));
  nchoosek(&working, P, 3, &C);
  freeArray(&C);
  freeArray(&P);
  scribbleStack();
  const auto raised = raiseOf([&] { emlrtHeapAllocationErrorR2012b(&kCompositionList20_1, &working); });
  ASSERT_TRUE(raised.has_value());
  EXPECT_EQ(raised->identifier, "EMLRT:runTime:OutOfMemory");
  EXPECT_EQ(recording::liveBlocks(), 0u);
  EXPECT_EQ(standin::openBrackets(), 0);
}

}  // namespace
