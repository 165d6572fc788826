// The entry point compositionList(n, L1): every vector of n non-negative
// integers summing to L1, one per row in lexicographic order, with the
// scalar rule, the empty results, each failure in the order it can fire,
// allocation failures at every site, and the host-call sequence of a small
// call.  E.g. compositionList(3, 2) is [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0;
// 2 0 0] and compositionList(1, 1) is [0 0].
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/emlrt.h"
#include "mex/exports.h"
#include "runtime/dynamic_array.h"
#include "runtime/positions.h"
#include "tests/support/cases.h"
#include "tests/support/chains.h"
#include "tests/support/support.h"
#include "tests/support/sweep.h"

namespace {

using support::ExpectedRaise;
using support::expectMatrix;
using support::expectRaise;
using support::kInf;
using support::kNaN;
using support::positionOf;
using support::raiseOf;

// Calls the entry point as the marshalling layer does: inside a bracket,
// with an empty registered result array made under the root frame.
class CompositionListTest : public support::HostTest {
 protected:
  void begin() {
    emlrtHeapReferenceStackEnterFcnR2012b(&root);
    initArray(&root, &out, 2, &kCoderApi1_1, true);
  }
  void call(double n, double L1) { compositionList(&root, n, L1, out); }
  void end() {
    freeArray(&out);
    emlrtHeapReferenceStackLeaveFcnR2012b(&root);
  }
  // The raise that compositionList(n, L1) ends with, or nothing.
  std::optional<recording::Raised> raiseFor(double n, double L1) {
    begin();
    const auto raised = raiseOf([&] { call(n, L1); });
    if (!raised) end();
    return raised;
  }
  // compositionList(n, L1) for a sweep, the result array made before it.
  support::SweptCall sweptCall(double n, double L1,
                               const std::vector<support::AllocationSite>& sites,
                               const char* naturalEnd) {
    return {.prepare = [this] { begin(); },
            .call = [this, n, L1] { return support::outcomeOf([=, this] { call(n, L1); }); },
            .finish =
                [this](const support::Outcome& outcome) {
                  if (outcome.returned()) end();
                  EXPECT_EQ(out, nullptr);  // freed, or released by the raise
                },
            .sites = sites,
            .naturalEnd = naturalEnd};
  }
  DynamicArray* out = nullptr;
};

// The results worked out by hand (tests/support/cases.h).
TEST_F(CompositionListTest, ResultsOfEachBranch) {
  for (const support::WorkedValue& c : support::workedValues()) {
    SCOPED_TRACE(c.name);
    const support::RowScope row;
    begin();
    call(c.n, c.L1);
    expectMatrix(out, c.rows, c.columns, c.byRow);
    EXPECT_TRUE(recording::warnings().empty());
    // Only the result's blocks are left: its header, sizes and elements.
    EXPECT_EQ(recording::liveBlocks(), out->storage == nullptr ? 2u : 3u);
    end();
  }
}

// The compositions of L1 into n parts in lexicographic order, written
// independently: the first part runs up from 0, the rest recursively.
void compositionsInto(int n, int L1, std::vector<double>& prefix,
                      std::vector<std::vector<double>>& rows) {
  if (n == 1) {
    prefix.push_back(L1);
    rows.push_back(prefix);
    prefix.pop_back();
    return;
  }
  for (int first = 0; first <= L1; first++) {
    prefix.push_back(first);
    compositionsInto(n - 1, L1 - first, prefix, rows);
    prefix.pop_back();
  }
}

double binomial(int N, int k) {
  double c = 1;
  for (int i = 1; i <= k; i++) c = c * (N - k + i) / i;
  return c;
}

TEST_F(CompositionListTest, AllCompositionsForSmallArguments) {
  for (int n = 1; n <= 10; n++) {
    for (int L1 = 0; L1 <= 10; L1++) {
      SCOPED_TRACE(::testing::Message() << "n = " << n << ", L1 = " << L1);
      std::vector<std::vector<double>> rows;
      std::vector<double> prefix;
      compositionsInto(n, L1, prefix, rows);
      ASSERT_EQ(static_cast<double>(rows.size()), binomial(n + L1 - 1, n - 1));
      if (n + L1 == 2) rows = {{0, 0}};  // the scalar rule: [0 0] also for n = 1
      const support::RowScope row;
      begin();
      call(n, L1);
      const std::int32_t columns = static_cast<std::int32_t>(rows[0].size());
      std::vector<double> byRow;
      for (const auto& row : rows) byRow.insert(byRow.end(), row.begin(), row.end());
      expectMatrix(out, static_cast<std::int32_t>(rows.size()), columns, byRow);
      // Each row sums to L1 (but for the scalar rule of n = 1) and the rows
      // strictly increase.
      const double* values = doubles(out);
      const std::int32_t m = out->dims[0];
      for (std::int32_t i = 0; i < m && !(n == 1 && L1 == 1); i++) {
        double sum = 0;
        for (std::int32_t j = 0; j < columns; j++) sum += values[i + j * m];
        EXPECT_EQ(sum, L1);
      }
      for (std::int32_t i = 1; i < m; i++) {
        std::int32_t j = 0;
        while (j < columns && values[i - 1 + j * m] == values[i + j * m]) j++;
        ASSERT_LT(j, columns);
        EXPECT_LT(values[i - 1 + j * m], values[i + j * m]);
      }
      end();
    }
  }
}

struct FailureCase {
  const char* name;
  double n;
  double L1;
  ExpectedRaise error;
  bool warns;  // the large-coefficient warning comes first
};

TEST_F(CompositionListTest, FailuresInTheOrderTheyFire) {
  using namespace support;
  const ExpectedRaise borderedTooWide{"EMLRT:runTime:SizeOverflow", kEntryLine22,
                                      positionOf(kCompositionList1_14)};
  // clang-format off
  const FailureCase cases[] = {
      {"n=+Inf L1=0",                 kInf, 0,            kMaxSizeRaise,          false},
      {"n=+Inf L1=+Inf",              kInf, kInf,         kMaxSizeRaise,          false},
      {"n=1 L1=+Inf",                 1,    kInf,         kMaxSizeRaise,          false},
      {"n=1 L1=2147483648",           1,    2147483648.0, kMaxSizeRaise,          false},
      {"n=0 L1=3e9: P comes first",   0,    3e9,          kMaxSizeRaise,          false},
      {"n=1 L1=2147483647",           1,    2147483647.0, kPositionsTooManyRaise, false},
      {"n=0 L1=3",                    0,    3,            kInvalidArg2Raise,      false},
      {"n=1.5 L1=2",                  1.5,  2,            kInvalidArg2Raise,      false},
      {"n=-1 L1=5",                   -1,   5,            kInvalidArg2Raise,      false},
      {"n=NaN L1=1",                  kNaN, 1,            kInvalidArg2Raise,      false},
      {"n=-Inf L1=1",                 -kInf, 1,           kInvalidArg2Raise,      false},
      {"n=3 L1=-1",                   3,    -1,           kKOutOfRangeRaise,      false},
      {"n=2 L1=NaN",                  2,    kNaN,         kNOutOfRangeRaise,      false},
      {"n=+Inf L1=-Inf",              kInf, -kInf,        kNOutOfRangeRaise,      false},
      {"n=21 L1=20: below 2^53",      21,   20,           kNegativeRowsRaise,     false},
      {"n=31 L1=40: above 2^53",      31,   40,           kNegativeRowsRaise,     true},
      {"n=1501 L1=1500: +Inf",        1501, 1500,         kNegativeRowsRaise,     true},
      // Column counts beyond 32 bits are size errors where they are formed,
      // never wrapped: k itself for the empty choice, w + 2 for B.
      {"n=3e9 L1=-3e9",               3e9,  -3e9,         kColumnsTooManyRaise,   false},
      {"n=2147483647 L1=-2147483646", 2147483647.0, -2147483646.0, borderedTooWide, false},
      {"n=2147483648 L1=-2147483647", 2147483648.0, -2147483647.0, borderedTooWide, false},
  };
  // clang-format on
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const support::RowScope row;
    const auto raised = raiseFor(c.n, c.L1);
    ASSERT_TRUE(raised.has_value());
    expectRaise(raised, c.error);
    const std::vector<recording::Record> warnings = recording::warnings();
    ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
    if (c.warns) {
      const std::vector<recording::Record>& calls = recording::calls();
      std::size_t warningAt = calls.size();
      for (std::size_t i = 0; i < calls.size(); i++) {
        if (calls[i].functionName == "warning") warningAt = i;
      }
      EXPECT_EQ(warningAt + 1, calls.size() - 1);  // the error is the next record, and the last
      expectRaise(calls.back(), c.error);
    }
    EXPECT_EQ(out, nullptr);  // the result array too was released
  }
}

// compositionList(3, 2) makes 19 allocations after the result array
// (tests/support/cases.h); each one failing in turn is the out-of-memory
// error at the site of that array operation, and leaves nothing behind.
TEST_F(CompositionListTest, EachAllocationFailingRaisesAtItsSite) {
  support::sweepAllocationFailures(sweptCall(3, 2, support::smallCallAllocations(), ""));
}

// The other branches, and the calls that end in an error of their own,
// every allocation failing in turn: an out-of-memory error at its site and
// nothing left behind.
TEST_F(CompositionListTest, AllocationFailuresInEveryBranchLeaveNothing) {
  for (const support::CallAllocations& c : support::callAllocations()) {
    SCOPED_TRACE(::testing::Message() << "n = " << c.n << ", L1 = " << c.L1);
    support::sweepAllocationFailures(sweptCall(c.n, c.L1, c.sites, c.naturalEnd));
  }
}

// The host-visible sequence of compositionList(3, 2), pinned line by line:
// every allocation with its size, registration, size product, check and
// release, in order (blocks #1 and #2 are the result array's).  The loops
// between these calls may change; this sequence may not.
TEST_F(CompositionListTest, HostCallSequenceOfASmallCall) {
  begin();
  const std::size_t start = recording::hostLog().size();
  call(3, 2);
  // clang-format off
  const std::vector<std::string> expected = {
      "emlrtHeapReferenceStackEnterFcnR2012b",
      // P = 1:4
      "emlrtMallocMex 32 -> #3",
      "emlrtPushHeapReferenceStackR2012b",
      "emlrtMallocMex 8 -> #4",
      "emlrtSizeMulR2012b 1 1 -> 1",
      "emlrtSizeMulR2012b 1 4 -> 4",
      "emlrtCallocMex 16 8 -> #5",
      // C = nchoosek(P, 2): 6 rows from nCk(4, 2)
      "emlrtMallocMex 32 -> #6",
      "emlrtPushHeapReferenceStackR2012b",
      "emlrtMallocMex 8 -> #7",
      "emlrtForLoopVectorCheckR2012b 1 1 2 6 2",
      "emlrtSizeMulR2012b 1 6 -> 6",
      "emlrtSizeMulR2012b 6 2 -> 12",
      "emlrtCallocMex 16 8 -> #8",
      // the index row I, freed at once; then P
      "emlrtMallocMex 32 -> #9",
      "emlrtPushHeapReferenceStackR2012b",
      "emlrtMallocMex 8 -> #10",
      "emlrtSizeMulR2012b 1 1 -> 1",
      "emlrtSizeMulR2012b 1 2 -> 2",
      "emlrtCallocMex 16 4 -> #11",
      "emlrtFreeMex #11",
      "emlrtFreeMex #10",
      "emlrtFreeMex #9",
      "emlrtFreeMex #5",
      "emlrtFreeMex #4",
      "emlrtFreeMex #3",
      // T, then Y
      "emlrtMallocMex 32 -> #12",
      "emlrtPushHeapReferenceStackR2012b",
      "emlrtMallocMex 4 -> #13",
      "emlrtSizeMulR2012b 1 6 -> 6",
      "emlrtCallocMex 16 8 -> #14",
      "emlrtMallocMex 32 -> #15",
      "emlrtPushHeapReferenceStackR2012b",
      "emlrtMallocMex 4 -> #16",
      "emlrtSizeMulR2012b 1 6 -> 6",
      "emlrtCallocMex 16 8 -> #17",
      // B = [Y, C, T]; then Y, T and C freed
      "emlrtMallocMex 32 -> #18",
      "emlrtPushHeapReferenceStackR2012b",
      "emlrtMallocMex 8 -> #19",
      "emlrtSizeMulR2012b 1 6 -> 6",
      "emlrtSizeMulR2012b 6 4 -> 24",
      "emlrtSizeMulR2012b 16 2 -> 32",
      "emlrtCallocMex 32 8 -> #20",
      "emlrtFreeMex #17",
      "emlrtFreeMex #16",
      "emlrtFreeMex #15",
      "emlrtFreeMex #14",
      "emlrtFreeMex #13",
      "emlrtFreeMex #12",
      "emlrtFreeMex #8",
      "emlrtFreeMex #7",
      "emlrtFreeMex #6",
      // out = diff(B, 1, 2) - 1; then B freed
      "emlrtSizeMulR2012b 1 6 -> 6",
      "emlrtSizeMulR2012b 6 3 -> 18",
      "emlrtSizeMulR2012b 16 2 -> 32",
      "emlrtCallocMex 32 8 -> #21",
      "emlrtFreeMex #20",
      "emlrtFreeMex #19",
      "emlrtFreeMex #18",
      "emlrtHeapReferenceStackLeaveFcnR2012b",
  };
  // clang-format on
  const std::vector<std::string>& log = recording::hostLog();
  const std::vector<std::string> actual(log.begin() + static_cast<std::ptrdiff_t>(start),
                                        log.end());
  EXPECT_EQ(actual, expected);
  end();
}

// The host is asked for NaN once per NaN end (by colon), whichever branch
// follows; a fast path that looks at P's ends again must not ask again.
TEST_F(CompositionListTest, NaNIsAskedOfTheHostOnlyByColon) {
  struct {
    double n, L1;
    std::size_t nanCalls;
  } const cases[] = {{2, kNaN, 1}, {3, 2, 0}, {2, 2 - std::ldexp(1.0, -51), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "n = " << c.n << ", L1 = " << c.L1);
    const support::RowScope row;
    (void)raiseFor(c.n, c.L1);
    const std::vector<std::string>& log = recording::hostLog();
    const auto nanCalls = std::count(log.begin(), log.end(), std::string("mxGetNaN"));
    EXPECT_EQ(static_cast<std::size_t>(nanCalls), c.nanCalls);
  }
}

}  // namespace
