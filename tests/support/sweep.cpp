// The allocation-failure sweep (sweep.h).
#include "tests/support/sweep.h"

#include <cstddef>
#include <optional>

namespace support {

namespace {

struct Run {
  std::optional<recording::Raised> raised;  // nothing: the call returned
  std::size_t allocations;                  // made by the call itself
};

// One run on a fresh host, allocation `failing` of the call made to fail
// (0: none); the row's end checks what it left behind.
Run runOnce(const SweptCall& swept, std::size_t failing, std::source_location where) {
  const RowScope row(where);
  swept.prepare();
  const std::size_t before = recording::allocationCount();
  if (failing != 0) recording::failAllocation(failing);
  Run run{raiseOf(swept.call), 0};
  run.allocations = recording::allocationCount() - before;
  swept.finish(!run.raised.has_value());
  return run;
}

// How a run ended, and how the call ends without a failure: "returned", or
// "raised " and the identifier.
std::string endOf(const Run& run) {
  return run.raised ? "raised " + run.raised->record.identifier : "returned";
}
std::string naturalEndOf(const SweptCall& swept) {
  return swept.naturalEnd.empty() ? "returned" : "raised " + swept.naturalEnd;
}

}  // namespace

void sweepAllocationFailures(const SweptCall& swept, std::source_location where) {
  {
    SCOPED_TRACE("no allocation failing");
    const Run natural = runOnce(swept, 0, where);
    EXPECT_EQ(endOf(natural), naturalEndOf(swept));
    EXPECT_EQ(natural.allocations, swept.sites.size()) << "allocations made by the call";
  }
  for (std::size_t i = 1; i <= swept.sites.size(); i++) {
    const AllocationSite& site = swept.sites[i - 1];
    SCOPED_TRACE(::testing::Message() << "allocation " << i << " failing, " << site.what);
    const Run run = runOnce(swept, i, where);
    expectRaise(run.raised, {"EMLRT:runTime:OutOfMemory", site.chain, site.position});
    if (run.raised) {
      EXPECT_EQ(run.raised->record.functionName, "emlrtHeapAllocationErrorR2012b");
    }
  }
  SCOPED_TRACE("the allocation after the last one failing");
  EXPECT_EQ(endOf(runOnce(swept, swept.sites.size() + 1, where)), naturalEndOf(swept));
}

}  // namespace support
