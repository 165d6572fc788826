// r = compositionRank(Y) and r = compositionRank(n, L1, Y): the 1-based
// rank of each row of Y in the list of compositions it belongs to, as a
// column.  compositionRank(Y) ranks each row in the list of (columns(Y),
// the row's sum); compositionRank(n, L1, Y) in the list of (n, L1), of
// which every row must be a composition.  compositionRank([1 0 1; 0 0 2])
// is [4; 1].  r is double where every row's list has at most 2^53 rows,
// uint64 otherwise (a list of more than 2^64 - 1 rows is refused).  Every
// row is checked before r is made; the ranks are then made row by row.
#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "blocks/arguments.h"
#include "blocks/result.h"
#include "combinatorics/compositions.h"
#include "mex.h"

namespace {

using namespace blocks;

constexpr char kUsage[] = "r = compositionRank(Y) or r = compositionRank(n, L1, Y)";

// What is ranked: Y's rows, of `parts` columns each, in the list of
// (parts, L1) for a fixed L1, or each in the list of its own sum.
struct Ranking {
  std::size_t rows;
  std::uint64_t parts;
  std::optional<std::uint64_t> L1;  // the fixed list's L1
};

// Part j of row i, read exactly (both 0-based), or the raise that names it.
template <typename T>
std::uint64_t partOf(const T* Y, const Ranking& ranking, std::size_t i, std::uint64_t j) {
  const T value = Y[i + j * ranking.rows];
  const Number number = readNumber(value);
  if (number.reading == Reading::kWhole) return number.whole;
  char what[96];
  std::snprintf(what, sizeof what, "part %" PRIu64 " of row %zu of Y", j + 1, i + 1);
  return wholeOrFail(value, what, 0);
}

// The sum of row i's parts, which must fit 64 bits.
template <typename T>
std::uint64_t sumOf(const T* Y, const Ranking& ranking, std::size_t i) {
  std::uint64_t sum = 0;
  for (std::uint64_t j = 0; j < ranking.parts; j++) {
    const std::uint64_t part = partOf(Y, ranking, i, j);
    if (part > UINT64_MAX - sum) {
      fail(kOutOfRange, "the parts of row %zu of Y sum to more than %s", i + 1, kMax64Text);
    }
    sum += part;
  }
  return sum;
}

// Checks every row, and returns the most rows of any row's list.
template <typename T>
std::uint64_t checkRows(const T* Y, const Ranking& ranking) {
  std::uint64_t most = 0;
  if (ranking.L1) most = *countableRows(ranking.parts, *ranking.L1);
  for (std::size_t i = 0; i < ranking.rows; i++) {
    const std::uint64_t sum = sumOf(Y, ranking, i);
    if (ranking.L1) {
      if (sum != *ranking.L1) {
        fail(kNotComposition,
             "row %zu of Y is no composition of L1 = %" PRIu64 " into n = %" PRIu64
             " parts: its parts sum to %" PRIu64,
             i + 1, *ranking.L1, ranking.parts, sum);
      }
      continue;
    }
    const std::optional<std::uint64_t> rows = countableRows(ranking.parts, sum);
    if (!rows) {
      char list[128];
      std::snprintf(list, sizeof list,
                    "row %zu of Y is a composition of %" PRIu64 " into %" PRIu64
                    " parts, whose list",
                    i + 1, sum, ranking.parts);
      failUncountable(ranking.parts, sum, list);
    }
    most = std::max(most, *rows);
  }
  return most;
}

// The ranks, 1-based, into r; `parts` is room for a row.
template <typename T, typename Rank>
void rankRows(const T* Y, const Ranking& ranking, std::uint64_t* parts, Rank* r) {
  for (std::size_t i = 0; i < ranking.rows; i++) {
    std::uint64_t sum = 0;
    for (std::uint64_t j = 0; j < ranking.parts; j++) {
      parts[j] = readNumber(Y[i + j * ranking.rows]).whole;
      sum += parts[j];
    }
    r[i] = static_cast<Rank>(combinatorics::rankOfParts(ranking.parts, sum, parts) + 1);
  }
}

}  // namespace

extern "C" BLOCKS_EXPORT void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                                          const mxArray* prhs[]) {
  const int inputs = nrhs <= 1 ? 1 : 3;
  checkCounts(kUsage, nrhs, inputs, inputs, nlhs, 1);
  const mxArray* Y = prhs[nrhs - 1];
  Ranking ranking{0, 0, std::nullopt};
  std::optional<List> list;  // the fixed list
  if (nrhs == 3) {
    list = readList(prhs[0], prhs[1]);
    ranking.parts = list->n;
    ranking.L1 = list->L1;
  }
  checkRealNumeric(Y, "Y", "matrix");
  if (mxGetNumberOfDimensions(Y) != 2) {
    fail(kWrongSize, "Y must be a matrix, one composition a row; it has %zu dimensions",
         static_cast<std::size_t>(mxGetNumberOfDimensions(Y)));
  }
  ranking.rows = mxGetM(Y);
  const std::uint64_t columns = mxGetN(Y);
  if (list) {
    if (!countableRows(list->n, list->L1)) failUncountable(list->n, list->L1, list->name.text);
    if (columns != ranking.parts) {
      fail(kNotComposition,
           "Y has %" PRIu64 " columns, but a composition of L1 = %" PRIu64 " into n = %" PRIu64
           " parts has %" PRIu64,
           columns, *ranking.L1, ranking.parts, ranking.parts);
    }
  } else {
    if (columns == 0) {
      fail(kNotComposition, "Y has no columns, but a composition has at least 1 part");
    }
    ranking.parts = columns;
  }

  visitElementType(mxGetClassID(Y), [&](auto type) {
    using T = decltype(type);
    const T* data = static_cast<const T*>(mxGetData(Y));
    const bool asDouble = checkRows(data, ranking) <= kFlintmax;
    // The parts' block first: from newResult to finishResult nothing raises.
    auto* parts = ranking.rows > 0
                      ? static_cast<std::uint64_t*>(mxMalloc(ranking.parts * sizeof(std::uint64_t)))
                      : nullptr;
    const Result r = newResult(kElementClasses[asDouble ? 0 : 9], ranking.rows, 1);
    if (ranking.rows > 0) {
      if (asDouble) {
        rankRows(data, ranking, parts, static_cast<double*>(r.elements));
      } else {
        rankRows(data, ranking, parts, static_cast<std::uint64_t*>(r.elements));
      }
    }
    mxFree(parts);
    plhs[0] = finishResult(r);
  });
}
