// y = compositionBlock(n, L1, first, count[, class]): rows first .. first
// + count - 1 (1-based) of the list of compositions of L1 into n parts, in
// its lexicographic order, as a count-by-n matrix of the class (default
// double).  compositionBlock(3, 2, 3, 2) is [0 2 0; 1 0 1], rows 3 and 4
// of compositionList_mex(3, 2).  The combinatorics core's one writer, the
// module's own, writes the block from row first, which it unranks
// (combinatorics::writeListRows).
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "blocks/arguments.h"
#include "blocks/result.h"
#include "combinatorics/compositions.h"
#include "combinatorics/row_writer.h"
#include "mex.h"

namespace {

using namespace blocks;

constexpr char kUsage[] =
    "y = compositionBlock(n, L1, first, count) or y = compositionBlock(n, L1, first, count, class)";

// Rows first .. first + count - 1 of a list of `rows` rows; an empty block
// may start just past the end.
void checkSpan(std::uint64_t first, std::uint64_t count, std::uint64_t rows, const ListName& list) {
  if (first > rows && (count > 0 || first - 1 > rows)) {
    fail(kOutOfRange,
         "first = %" PRIu64 " is past the last row, %" PRIu64
         ", of %s; first may be at most %" PRIu64 " (or %" PRIu64 " with count = 0)",
         first, rows, list.text, rows, rows + 1);
  }
  if (count > rows - (first - 1)) {
    char last[48];
    wideText(static_cast<Wide>(first) + count - 1, last, sizeof last);
    fail(kOutOfRange,
         "first + count - 1 = %s is past the last row, %" PRIu64 ", of %s; from first = %" PRIu64
         ", count may be at most %" PRIu64,
         last, rows, list.text, first, rows - (first - 1));
  }
}

// Every part of a list is at most L1, and L1 is one (the row [0 ... 0 L1]).
void checkClass(const ElementClass& elementClass, std::uint64_t L1, const ListName& list) {
  if (L1 <= elementClass.largest) return;
  char holding[160] = "";
  std::size_t used = 0;
  for (const ElementClass& other : kElementClasses) {
    if (L1 > other.largest) continue;
    const int written = std::snprintf(holding + used, sizeof holding - used, "%s%s",
                                      used == 0 ? "" : ", ", other.name);
    if (written > 0) used += static_cast<std::size_t>(written);
  }
  fail(kClassTooSmall,
       "%s cannot hold every part of %s: the parts reach L1 = %" PRIu64
       ", and %s holds every whole number only up to %s; ask for a class that holds %" PRIu64
       ": %s",
       elementClass.name, list.text, L1, elementClass.name, elementClass.largestText, L1, holding);
}

}  // namespace

extern "C" BLOCKS_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                                          const mxArray* prhs[]) {
  checkCounts(kUsage, nrhs, 4, 5, nlhs, 1);
  const List list = readList(prhs[0], prhs[1]);
  const std::uint64_t n = list.n;
  const std::uint64_t L1 = list.L1;
  const std::uint64_t first = wholeScalar(prhs[2], "first", 1);
  const std::uint64_t count = wholeScalar(prhs[3], "count", 0);
  const ElementClass& elementClass = nrhs == 5 ? blocks::elementClass(prhs[4]) : kElementClasses[0];
  const std::optional<std::uint64_t> rows = countableRows(n, L1);
  if (!rows) failUncountable(n, L1, list.name.text);
  checkSpan(first, count, *rows, list.name);
  checkClass(elementClass, L1, list.name);

  // The cursor's block first: from newResult to finishResult nothing raises.
  auto* index =
      count > 0 ? static_cast<std::uint64_t*>(mxMalloc(n * sizeof(std::uint64_t))) : nullptr;
  const Result result = newResult(elementClass, count, n);
  if (count > 0) {
    visitElementType(elementClass.id, [&](auto type) {
      using Element = decltype(type);
      combinatorics::writeListRows(n, L1, first - 1, count, index,
                                   static_cast<Element*>(result.elements));
    });
  }
  mxFree(index);
  plhs[0] = finishResult(result);
}
