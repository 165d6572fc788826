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
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/recording/recording.h"
#include "hosts/standin/standin.h"
#include "mex/exports.h"
#include "runtime/positions.h"
#include "tests/support/cases.h"
#include "tests/support/chains.h"

namespace {

using support::AllocationSite;

// An allocation's site from the shared table of compositionList(3, 2), by
// what it is ("P header", "C elements", ...).
const AllocationSite* site(const char* what) {
  for (const AllocationSite& site : support::smallCallAllocations()) {
    if (std::string(site.what) == what) return &site;
  }
  ADD_FAILURE() << "no allocation " << what;
  return nullptr;
}

struct Case {
  double n;
  double L1;
  // The allocations in order: a creation is two (header, then sizes).
  std::vector<const AllocationSite*> allocations;
  const char* naturalEnd;  // the identifier the call ends with, or "" for a result
};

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
    const AllocationSite& site = *c.allocations[i - 1];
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

// The calls and their allocations, made when the tests are registered.
std::vector<Case> cases() {
  static const AllocationSite kScalarElement{"C's element under the scalar rule",
                                             support::kEntryLine16,
                                             support::positionOf(kCompositionList1_14)};
  const AllocationSite* const R = &support::resultArrayAllocations()[0];
  const AllocationSite* const P = site("P header");
  const AllocationSite* const Pc = site("P elements");
  const AllocationSite* const C = site("C header");
  const AllocationSite* const Cs = &kScalarElement;
  const AllocationSite* const Cc = site("C elements");
  const AllocationSite* const I = site("I header");
  const AllocationSite* const Ic = site("I elements");
  const AllocationSite* const T = site("T header");
  const AllocationSite* const Tc = site("T elements");
  const AllocationSite* const Y = site("Y header");
  const AllocationSite* const Yc = site("Y elements");
  const AllocationSite* const B = site("B header");
  const AllocationSite* const Bc = site("B elements");
  const AllocationSite* const Oc = site("out elements");
  return {
      // Combinations with elements: every array has a block.
      {3, 2, {R, R, P, P, Pc, C, C, Cc, I, I, Ic, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}, ""},
      {2, 2.5, {R, R, P, P, Pc, C, C, Cc, I, I, Ic, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}, ""},
      {12, 6, {R, R, P, P, Pc, C, C, Cc, I, I, Ic, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}, ""},
      // The scalar rule: C is 1-by-1.
      {1, 1, {R, R, P, P, Pc, C, C, Cs, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}, ""},
      {2, 0, {R, R, P, P, Pc, C, C, Cs, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}, ""},
      // P empty, one combination of no elements: C and I are 1-by-0.
      {1, 0, {R, R, P, P, C, C, I, I, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}, ""},
      {1, 0.5, {R, R, P, P, C, C, I, I, T, T, Tc, Y, Y, Yc, B, B, Bc, Oc}, ""},
      // The empty choice: no row, so no block after P's.
      {2, -1, {R, R, P, P, C, C, T, T, Y, Y, B, B}, ""},
      {4, -1, {R, R, P, P, Pc, C, C, T, T, Y, Y, B, B}, ""},
      // Calls that end in an error of their own after some allocations.
      {31, 40, {R, R, P, P, Pc, C, C}, "EMLRT:runTime:NonNegativeSize"},
      {0, 3, {R, R, P, P, Pc}, "MATLAB:nchoosek:InvalidArg2"},
      {3, -1, {R, R, P, P, Pc, C, C}, "MATLAB:nchoosek:KOutOfRange"},
      {1, NAN, {R, R, P, P, Pc, C, C}, "MATLAB:nchoosek:NOutOfRange"},
      {1, INFINITY, {R, R}, "Coder:MATLAB:pmaxsize"},
      {3e9, -3e9, {R, R, P, P, C, C}, "EMLRT:runTime:SizeOverflow"},
      {2147483647, -2147483646, {R, R, P, P, C, C, T, T, Y, Y, B, B}, "EMLRT:runTime:SizeOverflow"},
  };
}

INSTANTIATE_TEST_SUITE_P(Calls, AllocationFailureTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // e.g. "n3_L1_2", "n2_L1_2p5", "n3000000000_L1_m3000000000"
                           std::string name;
                           for (double x : {info.param.n, info.param.L1}) {
                             char text[32];
                             std::snprintf(text, sizeof text, "%.10g", x);
                             name += name.empty() ? "n" : "_L1_";
                             for (const char* t = text; *t != '\0'; t++) {
                               if (*t == '-')
                                 name += 'm';
                               else if (*t == '.')
                                 name += 'p';
                               else if (std::isalnum(static_cast<unsigned char>(*t)))
                                 name += *t;
                             }
                           }
                           return name;
                         });

}  // namespace
