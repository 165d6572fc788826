// Tables that more than one test runs: results worked out by hand, which
// the module (tests/enumeration) and the fuzzer's model (tests/hardening)
// must both give, and the allocations of calls with the site and chain at
// which each one's failure is raised, which colon, nchoosek, the entry point
// and the gateway (with the result array's own two before them) must show.
//   workedValues()[4] is (3, 2): 6-by-3, rows [0 0 2] [0 1 1] [0 2 0] ...
//   smallCallAllocations()[2] is P's element block, colon 284:1 under
//   compositionList 16 > colon 21 > colon 79.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/support/support.h"
#include "tests/support/sweep.h"

namespace support {

struct WorkedValue {
  const char* name;
  double n;
  double L1;
  std::int32_t rows;
  std::int32_t columns;
  std::vector<double> byRow;  // the rows, as a matrix is written
};

// Every branch of the computation: the combinations, the scalar rule, the
// empty results, fractional and snapped ends; none warns.
const std::vector<WorkedValue>& workedValues();

// The 19 allocations of compositionList(3, 2) after the result array, in order.
const std::vector<AllocationSite>& smallCallAllocations();
// Those of them named, in the order given: allocationsNamed({"P header",
// "P sizes", "P elements"}) are colon's, P's creation and growth.
std::vector<AllocationSite> allocationsNamed(std::initializer_list<const char*> names);
// The result array's header and its sizes, made by the marshalling layer
// before the entry point runs.
const std::vector<AllocationSite>& resultArrayAllocations();

struct CallAllocations {
  double n;
  double L1;
  std::vector<AllocationSite> sites;  // after the result array, in order
  const char* naturalEnd;             // the identifier the call ends with, "" for a result
};

// Calls of every branch, and calls that end in an error of their own after
// some allocations, each with its allocations.
const std::vector<CallAllocations>& callAllocations();

}  // namespace support
