// One allocation-failure sweep for the call of every layer and every host:
// the call runs once as it is, then once with each of its allocations
// failing in turn, then once with the allocation after its last one
// failing, each run on a fresh host (a RowScope).  Each failing allocation
// must end the call in "EMLRT:runTime:OutOfMemory", with no result and
// nothing left behind, and the last run must end as the first, with the
// same result.  The allocations failed are those of the run-time allocator
// (the module's blocks), whose sites a table names: the call must make
// exactly those, and each must raise at the site and under the chain that
// its table names; or all that the host makes for the run-time (its blocks
// and the arrays it creates), as many as the untouched call makes, each
// raising wherever its failure is met.  E.g. colon's table is P's header,
// sizes and elements, the third failing at colon 284:1 under
// compositionList 16 > colon 21 > colon 79:
//   DynamicArray* P = nullptr;
//   sweepAllocationFailures({.prepare = [&] { emlrtHeapReferenceStackEnterFcnR2012b(&root); },
//                            .call = [&] { return outcomeOf([&] { colon(&working, 5.0, &P); }); },
//                            .finish = [&](const Outcome& outcome) { ... },
//                            .sites = allocationsNamed({"P header", "P sizes", "P elements"})});
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "tests/support/call.h"
#include "tests/support/support.h"

namespace support {

// One allocation of the run-time allocator: what it is for, and the chain
// and position at which its failure is raised.
struct AllocationSite {
  const char* what;
  Chain chain;
  Position position;
};

// A call as a sweep runs it on a fresh host: `prepare` makes what the call
// is given (a bracket, the result array, the inputs, a limit on block
// sizes) and is not swept; `call` is swept; `finish` runs after it either
// way, given how it ended, and releases what the test holds (a result), as
// the caller would.  Without `sites`, the host's allocations are failed.
struct SweptCall {
  std::function<void()> prepare = [] {};
  std::function<Outcome()> call;
  std::function<void(const Outcome&)> finish = [](const Outcome&) {};
  std::optional<std::vector<AllocationSite>> sites = std::nullopt;  // its allocations, in order
  std::string naturalEnd = "";  // the identifier it ends with, "" for a return
};

// How the failures of a sweep ended: raised at a site of the module (an
// allocation of the run-time allocator), or by the run-time call that made
// an array.
struct SweepCounts {
  std::size_t allocations;  // made by the untouched call
  std::size_t atSites;
  std::size_t atCalls;
};

// A row that leaves something behind fails at `where`, the caller's line.
SweepCounts sweepAllocationFailures(const SweptCall& swept,
                                    std::source_location where = std::source_location::current());

}  // namespace support
