// An allocation failure at every site, through mexFunction: for each call
// of the shared table (tests/support/cases.h), the 1st, 2nd, ... allocation
// of the run-time allocator fails in turn until the call ends as it does
// without injection (the sweep of tests/support/sweep.h).  Each failure must
// raise "EMLRT:runTime:OutOfMemory" at the site and under the chain that the
// array concerned names (e.g. the 5th allocation of (3, 2) is P's element
// block: colon 284:1 under compositionList 16 > colon 21 > colon 79) and
// leave nothing live.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/recording/recording.h"
#include "tests/support/call.h"
#include "tests/support/cases.h"
#include "tests/support/sweep.h"

namespace {

// A call through mexFunction: its allocations are the result array's two,
// then those of the entry point.
struct Case {
  double n;
  double L1;
  std::vector<support::AllocationSite> sites;
  std::string naturalEnd;  // the identifier the call ends with, or "" for a result
};

// gtest names a failing case by this.
void PrintTo(const Case& c, std::ostream* os) {
  *os << "(" << c.n << ", " << c.L1 << ") with " << c.sites.size() << " allocations";
}

// The calls of the shared table, made when the tests are registered.
std::vector<Case> cases() {
  std::vector<Case> cases;
  for (const support::CallAllocations& call : support::callAllocations()) {
    std::vector<support::AllocationSite> sites = support::resultArrayAllocations();
    sites.insert(sites.end(), call.sites.begin(), call.sites.end());
    cases.push_back({call.n, call.L1, sites, call.naturalEnd});
  }
  return cases;
}

class AllocationFailureTest : public ::testing::TestWithParam<Case> {};

// mexFunction(1, ...) on (n, L1); the inputs, not the run-time's, are made
// first and stay live with the result (or without it) until the call is
// over.
TEST_P(AllocationFailureTest, EveryAllocationFailsAtItsSite) {
  const Case& c = GetParam();
  const mxArray* inputs[2] = {nullptr, nullptr};
  support::sweepAllocationFailures({
      .prepare =
          [&] {
            inputs[0] = recording::makeDouble(c.n);
            inputs[1] = recording::makeDouble(c.L1);
          },
      .call = [&] { return support::callModule(inputs); },
      .finish =
          [&](const support::Outcome& outcome) {
            EXPECT_EQ(recording::liveArrays(), outcome.returned() ? 3u : 2u);
            if (outcome.result != nullptr) recording::destroy(outcome.result);
            recording::destroy(inputs[0]);
            recording::destroy(inputs[1]);
            EXPECT_EQ(recording::liveArrays(), 0u);
          },
      .sites = c.sites,
      .naturalEnd = c.naturalEnd,
  });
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
