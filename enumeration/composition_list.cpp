// compositionList(n, L1): every row vector of n non-negative integers that
// sum to L1, in ascending lexicographic order, by stars and bars: the bars
// C = nchoosek(1:(n + L1 - 1), n - 1) are bordered by 0 and n + L1, and the
// gaps between neighbouring bars are the parts.  For n = 3, L1 = 2 the bars
// [1 2] [1 3] [1 4] [2 3] [2 4] [3 4] give the rows [0 0 2] [0 1 1] [0 2 0]
// [1 0 1] [1 1 0] [2 0 0].
#include <cstdint>
#include <cstring>

#include "enumeration/enumeration.h"
#include "host/emlrt.h"
#include "host/exports.h"
#include "runtime/diagnostics.h"
#include "runtime/dynamic_array.h"
#include "runtime/positions.h"

namespace {

constexpr std::int32_t kMaxLoopIndex = 2147483646;
constexpr std::size_t kRowBlock = 512;

// numel(array): within its capacity, so the product fits.
std::int32_t elementCount(const DynamicArray* array) {
  std::int32_t count = 1;
  for (std::int32_t i = 0; i < array->dimCount; i++) count *= array->dims[i];
  return count;
}

// w + 2, the bordered matrix's column count.  For w >= 2147483646 (the
// empty choice with n >= 2147483647) it does not fit 32 bits: rather than
// hand on a wrapped, negative count, it is the run-time's size error at
// B's site, before anything is sized with it.
std::int32_t borderedColumns(const RuntimeFrame* frame, std::int32_t w) {
  if (w > INT32_MAX - 2) raiseSizeError(frame, &kCompositionList1_14);
  return w + 2;
}

void copyColumns(double* to, const double* from, std::size_t count) {
  if (count != 0) std::memcpy(to, from, count * sizeof(double));  // from is null when count is 0
}

// out = diff([0, C, total], 1, 2) - 1 for the combination matrix that
// nchoosek left unwritten, formed row by row from the generator.  Row i of
// B is [0, v(0), ..., v(q - 1), total] with v(j) P's value at the row's
// j-th position, so row i of the result is (v(0) - 0) - 1, (v(1) - v(0)) - 1,
// ..., (total - v(q - 1)) - 1: the same operands and the same two roundings
// as the differencing of B below.  `value(x)` is P's value at 1-based
// position x.  `index` is room for the q positions of the index row.
template <typename Value>
void differenceCombinations(double* result, std::size_t rows, std::int32_t q, std::int32_t p,
                            double total, std::int32_t* index, Value value) {
  for (std::int32_t j = 0; j < q; j++) index[j] = j + 1;
  std::int32_t t = q - 1;
  std::int32_t u = p;
  // Invariant: rows 0 .. i - 1 of out are final and index holds row i.
  for (std::size_t i = 0; i < rows; i++) {
    double* cell = result + i;
    double left = 0.0;  // B(i, 0), Y's zero
    for (std::int32_t j = 0; j < q; j++, cell += rows) {
      const double right = value(index[j]);
      *cell = (right - left) - 1.0;
      left = right;
    }
    *cell = (total - left) - 1.0;  // B(i, w + 1), T's element
    advanceCombination(index, q, p, t, u);
  }
}

}  // namespace

// total = n + L1; P = 1:(total - 1); C = nchoosek(P, n - 1);
// B = [zeros(m,1), C, total*ones(m,1)]; out = diff(B, 1, 2) - 1
//
// Every array of the expression is created, sized and released as the
// host would, in the host's order and at its sites.  In the combination
// branch, though, C and B are each about as large as the result, and
// nothing but the differencing ever reads their elements (nor those of T
// and Y): there the differencing forms each row of out straight from
// nchoosek's generator and P's values, and C, B and T are never written.
// Writing them would touch twice the result's size of fresh memory once
// more and read it back, for values no one sees (about three times the
// cost of the whole call, measured).  Their blocks, never touched, cost
// neither time nor resident memory.  The scalar rule and the empty choice,
// whose C is one element or none, take the expression's data flow as
// written.
void compositionList(const RuntimeFrame* frame, double n, double L1, DynamicArray* out) {
  emlrtHeapReferenceStackEnterFcnR2012b(frame);
  RuntimeFrame working = childFrame(frame, &kCompositionList16);

  const double total = L1 + n;
  DynamicArray* P = nullptr;
  colon(&working, total - 1.0, &P);
  DynamicArray* C = nullptr;
  const bool rowsLeft = nchoosek(&working, P, n - 1.0, &C, CombinationRows::kLeftToCaller);
  freeArray(&P);

  const std::int32_t m = C->dims[0];
  const std::int32_t w = C->dims[1];
  const std::size_t rows = static_cast<std::size_t>(m);

  // T = total * ones(m, 1)
  DynamicArray* T = nullptr;
  initArray(&working, &T, 1, &kCompositionList20_1, true);
  T->dims[0] = m;
  ensureCapacity(frame, T, 0, 8, &kCompositionList1_14);
  double* totals = doubles(T);
  if (!rowsLeft) {
    for (std::size_t i = 0; i < rows; i++) totals[i] = total;
  }

  // Y = zeros(m, 1): a fresh block of the zeroing allocator, so no fill.
  DynamicArray* Y = nullptr;
  initArray(frame, &Y, 1, &kCompositionList1_14, true);
  working.site = &kCompositionList22;
  Y->dims[0] = m;
  ensureCapacity(&working, Y, 0, 8, &kCompositionList1_14);

  // B = [Y, C, T]: column-major, so column 0, columns 1 .. w and column
  // w + 1 are three contiguous runs.
  DynamicArray* B = nullptr;
  initArray(&working, &B, 2, &kCompositionList1_14, true);
  const std::int32_t bColumns = borderedColumns(&working, w);
  B->dims[0] = m;
  B->dims[1] = bColumns;
  ensureCapacity(&working, B, 0, 8, &kCompositionList1_14);
  double* bordered = doubles(B);
  if (!rowsLeft) {
    copyColumns(bordered, doubles(Y), rows);
    copyColumns(bordered + rows, doubles(C), rows * static_cast<std::size_t>(w));
    copyColumns(bordered + rows * (static_cast<std::size_t>(w) + 1), totals, rows);
  }
  freeArray(&Y);
  freeArray(&T);
  freeArray(&C);

  // out = diff(B, 1, 2) - 1
  const std::int32_t oldCount = elementCount(out);
  const std::int32_t outColumns = bColumns - 1;  // w + 1, fits since w + 2 does
  out->dims[0] = m;
  out->dims[1] = outColumns;
  ensureCapacity(&working, out, oldCount, 8, &kDiff78_1);
  if (m != 0) {
    if (m > kMaxLoopIndex) raiseForLoopOverflowBelow(&working, &kDiff90);
    // The column loop's check is made once per row; it cannot change from
    // row to row, so it is made once for all rows.
    if (bColumns > kMaxLoopIndex) raiseForLoopOverflowBelow(&working, &kDiff106);
  }
  // Each element is the difference rounded, then 1 subtracted and rounded
  // again: the same two roundings as storing the difference and subtracting
  // 1 from every element afterwards.
  double* result = doubles(out);
  if (rowsLeft) {
    // B's block, m * (w + 2) doubles, holds the generator's w positions.
    std::int32_t* index = int32s(B);
    // What colon filled P from.  hi is not NaN here (that P has one element),
    // so this asks the host for nothing that colon did not.
    const ColonExtent positions = colonExtent(total - 1.0);
    const std::int32_t p = positions.count;
    if (positions.first == 1.0 && positions.last == static_cast<double>(p)) {
      // P is exactly 1, 2, ..., p (every whole hi).
      differenceCombinations(result, rows, w, p, total, index,
                             [](std::int32_t x) { return static_cast<double>(x); });
    } else {
      // An end that snapped to a non-integer hi shifts the upper half.
      differenceCombinations(result, rows, w, p, total, index, [&positions](std::int32_t x) {
        return colonElement(positions, x - 1);
      });
    }
  } else {
    const std::size_t columns = static_cast<std::size_t>(outColumns);
    // Rows go in blocks small enough to stay in the cache, so that each
    // column of B is read from memory once although two differences use it.
    // Invariant: rows 0 .. start - 1 of out are final.
    for (std::size_t start = 0; start < rows; start += kRowBlock) {
      const std::size_t count = rows - start < kRowBlock ? rows - start : kRowBlock;
      for (std::size_t j = 0; j < columns; j++) {
        const double* left = bordered + j * rows + start;
        const double* right = left + rows;
        double* to = result + j * rows + start;
        for (std::size_t i = 0; i < count; i++) to[i] = (right[i] - left[i]) - 1.0;
      }
    }
  }
  freeArray(&B);
  emlrtHeapReferenceStackLeaveFcnR2012b(frame);
}
