// One allocation-failure sweep for the call of every layer: the call runs
// once as it is, then once with each of its allocations failing in turn,
// then once with the allocation after its last one failing, each run on a
// fresh host (a RowScope).  The call must make exactly the allocations of
// its table; each failing one must end it in "EMLRT:runTime:OutOfMemory" at
// the site and under the chain that its table names, with nothing left
// behind; and the last run must end as the first.  E.g. colon's table is
// P's header, sizes and elements, the third failing at colon 284:1 under
// compositionList 16 > colon 21 > colon 79:
//   DynamicArray* P = nullptr;
//   sweepAllocationFailures({.prepare = [&] { emlrtHeapReferenceStackEnterFcnR2012b(&root); },
//                            .call = [&] { colon(&working, 5.0, &P); },
//                            .finish = [&](bool returned) { ... },
//                            .sites = allocationsNamed({"P header", "P sizes", "P elements"})});
#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <vector>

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
// is given (a bracket, the result array, the inputs) and is not swept;
// `call` is swept; `finish` runs after it either way, told whether it
// returned, and releases what the test holds, as the caller would.
struct SweptCall {
  std::function<void()> prepare = [] {};
  std::function<void()> call;
  std::function<void(bool returned)> finish = [](bool) {};
  std::vector<AllocationSite> sites;  // the call's allocations, in order
  std::string naturalEnd = "";        // the identifier it ends with, "" for a return
};

// A row that leaves something behind fails at `where`, the caller's line.
void sweepAllocationFailures(const SweptCall& swept,
                             std::source_location where = std::source_location::current());

}  // namespace support
