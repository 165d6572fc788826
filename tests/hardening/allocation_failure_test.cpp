// An allocation failure at every site: for each call, the 1st, 2nd, ...
// allocation of the run-time allocator fails in turn until the call ends as
// it does without injection.  Each failure must raise
// "EMLRT:runTime:OutOfMemory" at the site and under the chain that the array
// concerned names (e.g. the 5th allocation of (3, 2) is P's element block:
// colon 284:1 under compositionList 16 > colon 21 > colon 79) and leave
// nothing live.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <cstdint>
#include <string>
#include <vector>

#include "host/exports.h"
#include "hosts/recording/recording.h"
#include "hosts/standin/standin.h"

namespace {

using Chain = std::vector<recording::Site>;

// Where one allocation stands: its position record and its frame chain.
struct Site {
  const char* what;
  recording::Position position;
  Chain chain;
};

const char* const kListPath = "C:\\QUOR - upload\\compositionList.m";
const char* const kColonPath = "C:\\Program Files\\MATLAB\\R2014a\\toolbox\\eml\\lib\\matlab\\ops\\colon.m";
const char* const kNchoosekPath =
    "C:\\Program Files\\MATLAB\\R2014a\\toolbox\\eml\\lib\\matlab\\specfun\\nchoosek.m";
const char* const kDiffPath = "C:\\Program Files\\MATLAB\\R2014a\\toolbox\\eml\\lib\\matlab\\datafun\\diff.m";

const recording::Site kList16{"compositionList", 16};
const recording::Site kList22{"compositionList", 22};

const Site kResult{"the result's header or sizes", {"_coder_compositionList_api", "", 1, 1}, {}};
const Site kPCreate{"P's header or sizes", {"compositionList", kListPath, 1, 14},
                    {kList16, {"colon", 21}, {"colon", 79}, {"colon", 283}}};
const Site kPCapacity{"P's elements", {"colon", kColonPath, 284, 1}, {kList16, {"colon", 21}, {"colon", 79}}};
const Site kCCreate{"C's header or sizes", {"compositionList", kListPath, 16, 1}, {kList16}};
const Site kCScalar{"C's element under the scalar rule", {"compositionList", kListPath, 1, 14}, {kList16}};
const Site kCCombinations{"C's combinations", {"nchoosek", kNchoosekPath, 54, 5}, {kList16}};
const Site kICreate{"I's header or sizes", {"nchoosek", kNchoosekPath, 55, 5},
                    {kList16, {"nchoosek", 55}, {"colon", 21}, {"colon", 75}, {"colon", 112}, {"colon", 151},
                     {"colon", 241}}};
const Site kICapacity{"I's elements", {"colon", kColonPath, 152, 1},
                      {kList16, {"nchoosek", 55}, {"colon", 21}, {"colon", 75}, {"colon", 112}}};
const Site kTCreate{"T's header or sizes", {"compositionList", kListPath, 20, 1}, {kList16}};
const Site kTCapacity{"T's elements", {"compositionList", kListPath, 1, 14}, {}};
const Site kYCreate{"Y's header or sizes", {"compositionList", kListPath, 1, 14}, {}};
const Site kYCapacity{"Y's elements", {"compositionList", kListPath, 1, 14}, {kList22}};
const Site kBCreate{"B's header or sizes", {"compositionList", kListPath, 1, 14}, {kList22}};
const Site kBCapacity{"B's elements", {"compositionList", kListPath, 1, 14}, {kList22}};
const Site kOutCapacity{"the result's elements", {"diff", kDiffPath, 78, 1}, {kList22}};

struct Case {
  double n;
  double L1;
  // The allocations in order: a creation is two (header, then sizes).
  std::vector<const Site*> allocations;
  const char* naturalEnd;  // the identifier the call ends with, or "" for a result
};

std::vector<const Site*> sites(std::initializer_list<const Site*> list) { return list; }

// gtest names a failing case by this.
void PrintTo(const Case& c, std::ostream* os) {
  *os << "(" << c.n << ", " << c.L1 << ") with " << c.allocations.size() << " allocations";
}

class AllocationFailureTest : public ::testing::TestWithParam<Case> {};

// Calls mexFunction(1, ...) on (n, L1) with allocation `failing` made to
// fail (0: none); returns the raise's record, or an empty identifier.
recording::Record callWithFailure(double n, double L1, std::size_t failing, bool* returned) {
  recording::reset();
  mxArray* inputs[2] = {recording::makeDouble(n), recording::makeDouble(L1)};
  const mxArray* in[2] = {inputs[0], inputs[1]};
  mxArray* out[1] = {nullptr};
  if (failing != 0) recording::failAllocation(failing);
  recording::Record record;
  *returned = false;
  try {
    mexFunction(1, out, 2, in);
    *returned = true;
  } catch (const recording::Raised& raised) {
    record = raised.record;
  }
  EXPECT_EQ(recording::liveBlocks(), 0u) << "allocation " << failing;
  EXPECT_EQ(standin::openBrackets(), 0) << "allocation " << failing;
  EXPECT_EQ(recording::liveArrays(), *returned ? 3u : 2u) << "allocation " << failing;
  if (*returned) recording::destroy(out[0]);
  recording::destroy(inputs[0]);
  recording::destroy(inputs[1]);
  EXPECT_EQ(recording::liveArrays(), 0u) << "allocation " << failing;
  return record;
}

TEST_P(AllocationFailureTest, EveryAllocationFailsAtItsSite) {
  const Case& c = GetParam();
  bool returned = false;
  const recording::Record natural = callWithFailure(c.n, c.L1, 0, &returned);
  EXPECT_EQ(returned, std::string(c.naturalEnd).empty());
  EXPECT_EQ(natural.identifier, c.naturalEnd);
  EXPECT_EQ(recording::allocationCount(), c.allocations.size());

  for (std::size_t i = 1; i <= c.allocations.size(); i++) {
    const Site& site = *c.allocations[i - 1];
    SCOPED_TRACE(::testing::Message() << "allocation " << i << ", " << site.what);
    const recording::Record record = callWithFailure(c.n, c.L1, i, &returned);
    ASSERT_FALSE(returned);
    EXPECT_EQ(record.identifier, "EMLRT:runTime:OutOfMemory");
    EXPECT_EQ(record.functionName, "emlrtHeapAllocationErrorR2012b");
    EXPECT_TRUE(record.hasPosition);
    EXPECT_EQ(record.position, site.position);
    EXPECT_EQ(record.chain, site.chain);
    EXPECT_TRUE(record.arguments.empty());
  }
  // One past the last allocation fails nothing: the call ends as without.
  const recording::Record past = callWithFailure(c.n, c.L1, c.allocations.size() + 1, &returned);
  EXPECT_EQ(past.identifier, c.naturalEnd);
}

const Site* const R = &kResult;
const Site* const P = &kPCreate;
const Site* const Pc = &kPCapacity;
const Site* const C = &kCCreate;
const Site* const Cs = &kCScalar;
const Site* const Cc = &kCCombinations;
const Site* const I = &kICreate;
const Site* const Ic = &kICapacity;
const Site* const T = &kTCreate;
const Site* const Tc = &kTCapacity;
const Site* const Y = &kYCreate;
const Site* const Yc = &kYCapacity;
const Site* const B = &kBCreate;
const Site* const Bc = &kBCapacity;
const Site* const Oc = &kOutCapacity;

const Case kCases[] = {
    // Combinations with elements: every array has a block.
    {3, 2, sites({R, R, P, P, Pc, C, C, Cc, I, I, Ic, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}), ""},
    {2, 2.5, sites({R, R, P, P, Pc, C, C, Cc, I, I, Ic, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}), ""},
    {12, 6, sites({R, R, P, P, Pc, C, C, Cc, I, I, Ic, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}), ""},
    // The scalar rule: C is 1-by-1.
    {1, 1, sites({R, R, P, P, Pc, C, C, Cs, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}), ""},
    {2, 0, sites({R, R, P, P, Pc, C, C, Cs, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}), ""},
    // P empty, one combination of no elements: C and I are 1-by-0.
    {1, 0, sites({R, R, P, P, C, C, I, I, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}), ""},
    {1, 0.5, sites({R, R, P, P, C, C, I, I, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}), ""},
    // The empty choice: no row, so no block after P's.
    {2, -1, sites({R, R, P, P, C, C, T, T, Y, Y, B, B}), ""},
    {4, -1, sites({R, R, P, P, Pc, C, C, T, T, Y, Y, B, B}), ""},
    // Calls that end in an error of their own after some allocations.
    {31, 40, sites({R, R, P, P, Pc, C, C}), "EMLRT:runTime:NonNegativeSize"},
    {0, 3, sites({R, R, P, P, Pc}), "MATLAB:nchoosek:InvalidArg2"},
    {3, -1, sites({R, R, P, P, Pc, C, C}), "MATLAB:nchoosek:KOutOfRange"},
    {1, NAN, sites({R, R, P, P, Pc, C, C}), "MATLAB:nchoosek:NOutOfRange"},
    {1, INFINITY, sites({R, R}), "Coder:MATLAB:pmaxsize"},
    {3e9, -3e9, sites({R, R, P, P, C, C}), "EMLRT:runTime:SizeOverflow"},
    {2147483647, -2147483646, sites({R, R, P, P, C, C, T, T, Y, Y, B, B}), "EMLRT:runTime:SizeOverflow"},
};

INSTANTIATE_TEST_SUITE_P(Calls, AllocationFailureTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // e.g. "n3_L1_2", "n2_L1_2p5", "n3000000000_L1_m3000000000"
                           std::string name;
                           for (double x : {info.param.n, info.param.L1}) {
                             char text[32];
                             std::snprintf(text, sizeof text, "%.10g", x);
                             name += name.empty() ? "n" : "_L1_";
                             for (const char* t = text; *t != '\0'; t++) {
                               if (*t == '-') name += 'm';
                               else if (*t == '.') name += 'p';
                               else if (std::isalnum(static_cast<unsigned char>(*t))) name += *t;
                             }
                           }
                           return name;
                         });

}  // namespace
