// compositionList(n, L1), computed by listCompositions: every row vector of
// n non-negative integers that sum to L1, in ascending lexicographic order,
// by stars and bars: the bars C = nchoosek(1:(n + L1 - 1), n - 1) are
// bordered by 0 and n + L1, and the gaps between neighbouring bars are the
// parts.  For n = 3, L1 = 2 the bars [1 2] [1 3] [1 4] [2 3] [2 4] [3 4]
// give the rows [0 0 2] [0 1 1] [0 2 0] [1 0 1] [1 1 0] [2 0 0].
#include <cstddef>
#include <cstdint>

#include "enumeration/enumeration.h"
#include "host/emlrt.h"
#include "runtime/diagnostics.h"
#include "runtime/dynamic_array.h"
#include "runtime/positions.h"

namespace {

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
  if (w > kMaxIndex - 2) raiseSizeError(frame, &kCompositionList1_14);
  return w + 2;
}

// out = diff(B, 1, 2) - 1 for B = [0, C, total].  Row i of B is [0, v(0),
// ..., v(q - 1), total] with v(j) P's value at the j-th position of the
// row's combination, so row i of out is (v(0) - 0) - 1, (v(1) - v(0)) - 1,
// ..., (total - v(q - 1)) - 1: the same operands and the same two roundings
// as storing the differences and then subtracting 1 from every element.
// The combinatorics core's writer forms those rows from the first
// combination on.  Where P is exactly 1, 2, ..., p and total = p + 1 (whole
// n and L1), every row is a composition of p - q into q + 1 whole parts,
// which the core's one writer writes as the block functions' rows are
// written (in columns where that pays); otherwise the rows go through P's
// values.  `scratch` is B's block, which holds m * (w + 2) doubles, nothing
// reads, and so can carry the cursor's w positions whenever there is a row.
void difference(const Choice& choice, double total, void* scratch, double* result) {
  switch (choice.branch) {
    case ChoiceBranch::kEmpty:  // no rows
      break;
    case ChoiceBranch::kScalar:  // B = [0, value, total]
      result[0] = (choice.value - 0.0) - 1.0;
      result[1] = (total - choice.value) - 1.0;
      break;
    case ChoiceBranch::kCombinations: {
      const ColonExtent& P = choice.positions;
      const auto rows = static_cast<std::size_t>(choice.rows);
      const bool identity = P.first == 1.0 && P.last == static_cast<double>(P.count);
      if (identity && total == static_cast<double>(P.count) + 1.0) {
        const auto q = static_cast<std::uint64_t>(choice.columns);
        const auto p = static_cast<std::uint64_t>(P.count);
        combinatorics::writeListRows(q + 1, p - q, 0, rows, static_cast<std::uint64_t*>(scratch),
                                     result);
        break;
      }
      std::int32_t* index = static_cast<std::int32_t*>(scratch);
      firstCombination(index, choice.columns, P.count);
      const combinatorics::RowSpan<std::int32_t> span{P.count, choice.columns, rows};
      if (identity) {
        // P is 1, 2, ..., p, but a non-integer total ends the rows.
        combinatorics::writeRows(
            span, index, total, [](std::int32_t x) { return static_cast<double>(x); }, result);
      } else {
        // An end that snapped to a non-integer hi shifts the upper half.
        combinatorics::writeRows(
            span, index, total, [&P](std::int32_t x) { return colonElement(P, x - 1); }, result);
      }
      break;
    }
  }
}

}  // namespace

// total = n + L1; P = 1:(total - 1); C = nchoosek(P, n - 1);
// B = [zeros(m,1), C, total*ones(m,1)]; out = diff(B, 1, 2) - 1
//
// Every array of the expression is created, sized and released as the
// host would, in the host's order and at its sites.  Only out is written:
// the differencing forms each row of out from what colon and nchoosek
// describe (P's extent, C's value or combination cursor), so P, C, T, Y and
// B, each about as large as the result or larger, are never written or
// read, and their untouched blocks cost neither time nor resident memory.
void listCompositions(const RuntimeFrame* frame, double n, double L1, DynamicArray* out) {
  emlrtHeapReferenceStackEnterFcnR2012b(frame);
  RuntimeFrame working = childFrame(frame, &kCompositionList16);

  const double total = L1 + n;
  DynamicArray* P = nullptr;
  const ColonExtent positions = colon(&working, total - 1.0, &P);
  DynamicArray* C = nullptr;
  DynamicArray* I = nullptr;  // the index row, live only inside nchoosek
  const Choice choice = nchoosek(&working, positions, n - 1.0, &C, &I);
  freeArray(&P);

  const std::int32_t m = choice.rows;
  const std::int32_t w = choice.columns;

  // T = total * ones(m, 1)
  DynamicArray* T = nullptr;
  initArray(&working, &T, 1, &kCompositionList20_1, true);
  T->dims[0] = m;
  // Grown under the caller's frame, not the working one, as the host grows
  // it: an error here stands at the header's 1:14, and its chain holds no
  // line of compositionList.
  ensureCapacity(frame, T, 0, kDoubleSize, &kCompositionList1_14);

  // Y = zeros(m, 1), made under the caller's frame as the host makes it
  // (again 1:14 with no line of compositionList in the chain); the working
  // frame moves to line 22 for Y's growth and all that follows.
  DynamicArray* Y = nullptr;
  initArray(frame, &Y, 1, &kCompositionList1_14, true);
  working.site = &kCompositionList22;
  Y->dims[0] = m;
  ensureCapacity(&working, Y, 0, kDoubleSize, &kCompositionList1_14);

  // B = [Y, C, T]
  DynamicArray* B = nullptr;
  initArray(&working, &B, 2, &kCompositionList1_14, true);
  const std::int32_t bColumns = borderedColumns(&working, w);
  B->dims[0] = m;
  B->dims[1] = bColumns;
  ensureCapacity(&working, B, 0, kDoubleSize, &kCompositionList1_14);
  freeArray(&Y);
  freeArray(&T);
  freeArray(&C);

  // out = diff(B, 1, 2) - 1
  const std::int32_t oldCount = elementCount(out);
  out->dims[0] = m;
  out->dims[1] = bColumns - 1;  // w + 1, fits since w + 2 does
  ensureCapacity(&working, out, oldCount, kDoubleSize, &kDiff78_1);
  // The row loop's check, and the column loop's, made once per row in the
  // host but the same for every row.  Neither can fire: m = 2147483647 or
  // w >= 2147483645 with a row needs a C of more than 2^30 elements, whose
  // growth has raised the size error first.
  if (m != 0) {
    if (m > kMaxIndex - 1) raiseForLoopOverflowBelow(&working, &kDiff90);
    if (bColumns > kMaxIndex - 1) raiseForLoopOverflowBelow(&working, &kDiff106);
  }
  difference(choice, total, B->storage, doubles(out));
  freeArray(&B);
  emlrtHeapReferenceStackLeaveFcnR2012b(frame);
}
