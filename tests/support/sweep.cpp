// The allocation-failure sweep (sweep.h).
#include "tests/support/sweep.h"

#include <cstdint>
#include <cstring>

namespace support {

namespace {

// The allocations a sweep counts and fails: the host's, or the run-time
// allocator's.
std::size_t allocationsMade(bool host) {
  return host ? recording::hostAllocationCount() : recording::allocationCount();
}
void failAllocationAt(bool host, std::size_t n) {
  host ? recording::failHostAllocation(n) : recording::failAllocation(n);
}

struct Run {
  Outcome outcome;          // its result let go of by `finish`, and null
  std::size_t allocations;  // made by the call itself
  bool stored;              // whether it stored a result
};

// One run on a fresh host, allocation `failing` of the call made to fail
// (0: none); `inspect` sees the result before `finish` lets go of it, and
// the row's end checks what the run left behind.
Run runOnce(const SweptCall& swept, std::size_t failing,
            const std::function<void(const mxArray*)>& inspect, std::source_location where) {
  const RowScope row(where);
  const bool host = !swept.sites.has_value();
  swept.prepare();
  const std::size_t before = allocationsMade(host);
  if (failing != 0) failAllocationAt(host, failing);
  Run run{swept.call(), 0, false};
  failAllocationAt(host, 0);  // one the call did not reach fails nothing after it
  run.allocations = allocationsMade(host) - before;
  run.stored = run.outcome.result != nullptr;
  if (run.stored) inspect(run.outcome.result);
  swept.finish(run.outcome);
  run.outcome.result = nullptr;
  return run;
}

// How a run ended, and how the call ends without a failure: "returned", or
// "raised " and the identifier.
std::string endOf(const Outcome& outcome) {
  if (!outcome.unexpected.empty()) return outcome.unexpected;
  return outcome.raised ? "raised " + outcome.raised->identifier : "returned";
}
std::string naturalEndOf(const SweptCall& swept) {
  return swept.naturalEnd.empty() ? "returned" : "raised " + swept.naturalEnd;
}

// A result's sizes and its elements' bits.
struct Values {
  std::vector<std::int32_t> dims;
  std::vector<unsigned char> bytes;
};
std::size_t bytesOf(const std::vector<std::int32_t>& dims) {
  std::size_t count = sizeof(double);
  for (std::int32_t d : dims) count *= static_cast<std::size_t>(d);
  return count;
}
Values valuesOf(const mxArray* result) {
  Values values{recording::dims(result), {}};
  const auto* data = reinterpret_cast<const unsigned char*>(recording::doubleData(result));
  values.bytes.assign(data, data + bytesOf(values.dims));
  return values;
}
bool sameValues(const mxArray* result, const Values& values) {
  if (recording::dims(result) != values.dims) return false;
  return values.bytes.empty() ||
         std::memcmp(recording::doubleData(result), values.bytes.data(), values.bytes.size()) == 0;
}

}  // namespace

SweepCounts sweepAllocationFailures(const SweptCall& swept, std::source_location where) {
  std::optional<Values> natural;
  const auto keep = [&](const mxArray* result) { natural = valuesOf(result); };
  std::size_t naturalAllocations = 0;
  {
    SCOPED_TRACE("no allocation failing");
    const Run run = runOnce(swept, 0, keep, where);
    EXPECT_EQ(endOf(run.outcome), naturalEndOf(swept));
    if (swept.sites) {
      EXPECT_EQ(run.allocations, swept.sites->size()) << "allocations made by the call";
    }
    naturalAllocations = run.allocations;
  }
  SweepCounts counts{swept.sites ? swept.sites->size() : naturalAllocations, 0, 0};
  const auto noResult = [](const mxArray*) {};
  for (std::size_t i = 1; i <= counts.allocations; i++) {
    const AllocationSite* site = swept.sites ? &(*swept.sites)[i - 1] : nullptr;
    SCOPED_TRACE(::testing::Message()
                 << "allocation " << i << " failing" << (site != nullptr ? ", " : "")
                 << (site != nullptr ? site->what : ""));
    const Run run = runOnce(swept, i, noResult, where);
    EXPECT_GE(run.allocations, i) << "the call ended before the allocation that fails";
    EXPECT_FALSE(run.stored) << "a result was stored";
    if (site != nullptr) {
      expectRaise(run.outcome, {"EMLRT:runTime:OutOfMemory", site->chain, site->position});
    } else {
      EXPECT_EQ(endOf(run.outcome), "raised EMLRT:runTime:OutOfMemory");
    }
    if (!run.outcome.raised) continue;
    const bool atSite = run.outcome.raised->functionName == "emlrtHeapAllocationErrorR2012b";
    if (site != nullptr) {
      EXPECT_TRUE(atSite) << "raised by " << run.outcome.raised->functionName;
    }
    (atSite ? counts.atSites : counts.atCalls)++;
  }
  SCOPED_TRACE("the allocation after the last one failing");
  bool returnedTheSame = !natural.has_value();
  const auto compare = [&](const mxArray* result) {
    returnedTheSame = natural && sameValues(result, *natural);
  };
  const Run last = runOnce(swept, counts.allocations + 1, compare, where);
  EXPECT_EQ(endOf(last.outcome), naturalEndOf(swept));
  EXPECT_EQ(last.allocations, naturalAllocations) << "allocations made by the call";
  EXPECT_TRUE(returnedTheSame) << "the result differs from the untouched call's";
  return counts;
}

}  // namespace support
