// The combination matrix C = nchoosek(P, k) and the binomial coefficient
// nCk(N, k) behind its row count, with the host's checks and rounding.
// nchoosek([1 2 3 4], 2) is the 6-by-2 matrix with rows [1 2] [1 3] [1 4]
// [2 3] [2 4] [3 4]; nchoosek([5], 2) is the scalar rule, [nCk(5, 2)] = [10];
// nchoosek([1 2], 3) is 0-by-3.
#include <cstdint>

#include "enumeration/enumeration.h"
#include "host/emlrt.h"
#include "host/mathutil.h"
#include "host/mx.h"
#include "runtime/diagnostics.h"
#include "runtime/positions.h"

namespace {

constexpr double kFlintMax = 9007199254740992.0;  // 2^53
constexpr double kMaxProductLength = 1000.0;      // beyond this nCk is +Inf unevaluated

// error(message('MATLAB:nchoosek:InvalidArg2')): message at nchoosek 27,
// error at nchoosek 25, both directly below `frame`.
[[noreturn]] void raiseInvalidArg2(const RuntimeFrame* frame) {
  const mxArray* identifier = makeCharArray(frame, "MATLAB:nchoosek:InvalidArg2");
  const RuntimeFrame messageFrame = childFrame(frame, &kNchoosek27);
  const RuntimeFrame errorFrame = childFrame(frame, &kNchoosek25);
  callMatlabError(&errorFrame, callMatlabMessage(&messageFrame, identifier, &kNchoosek27_5),
                  &kNchoosek25_15);
}

// eml_error('MATLAB:nchoosek:KOutOfRange'), raised by the run-time itself.
[[noreturn]] void raiseKOutOfRange(const RuntimeFrame* frame39) {
  emlrtErrorWithMessageIdR2012b(frame39, &kEmlError20_5, "MATLAB:nchoosek:KOutOfRange", 0);
}

// coder.internal.assert(v <= flintmax, 'MATLAB:nchoosek:NOutOfRange'): one
// frame (nchoosek 43 > assert 25) and one record for message and error.
[[noreturn]] void raiseNOutOfRange(const RuntimeFrame* frame) {
  const RuntimeFrame frame43 = childFrame(frame, &kNchoosek43);
  const mxArray* identifier = makeCharArray(&frame43, "MATLAB:nchoosek:NOutOfRange");
  const RuntimeFrame assertFrame = childFrame(&frame43, &kAssert25);
  callMatlabError(&assertFrame, callMatlabMessage(&assertFrame, identifier, &kAssert25_19),
                  &kAssert25_19);
}

// A size of the combination matrix must not be negative; a count that did
// not fit 32 bits arrives here as -2147483648.
void checkNonNegative(const RuntimeFrame* frame, std::int32_t size) {
  if (size >= 0) return;
  emlrtNonNegativeCheckR2012b(static_cast<double>(size), &kNchoosek54_52NonNegative, frame);
}

// C = [nCk(v, k)] under the scalar rule, P = [v].
Choice scalarRule(const RuntimeFrame* frame, const ColonExtent& P, double k, DynamicArray* C) {
  const double v = colonElement(P, 0);
  if (k > v) {
    const RuntimeFrame frame39 = childFrame(frame, &kNchoosek39);
    raiseKOutOfRange(&frame39);
  }
  if (!(v <= kFlintMax)) raiseNOutOfRange(frame);  // NaN fails too
  C->dims[0] = 1;
  C->dims[1] = 1;
  // At compositionList's header, 1:14, as the host sizes C in the scalar
  // and empty branches (the combinations' C is sized at nchoosek 54:5).
  ensureCapacity(frame, C, 0, kDoubleSize, &kCompositionList1_14);
  const RuntimeFrame frame45 = childFrame(frame, &kNchoosek45);
  return Choice{ChoiceBranch::kScalar, 1, 1, nCk(&frame45, v, k), P};
}

// C = zeros(0, k) when k exceeds numel(P).  A k of 2^31 or more has no
// 32-bit column count: rather than hand on the wrapped -2147483648, the
// count is a size error where it is formed, at C's capacity site.
Choice emptyChoice(const RuntimeFrame* frame, const ColonExtent& P, double k, DynamicArray* C) {
  C->dims[0] = 0;
  ensureCapacity(frame, C, 0, kDoubleSize, &kCompositionList1_14);
  const std::int32_t columns = truncateToInt32(k);
  if (columns < 0) raiseSizeError(frame, &kCompositionList1_14);
  C->dims[1] = columns;
  ensureCapacity(frame, C, 0, kDoubleSize, &kCompositionList1_14);
  return Choice{ChoiceBranch::kEmpty, 0, columns, 0.0, P};
}

// Every q-combination of P's p entries, one per row in lexicographic order
// of their positions: r = C(p, k) rows.  The host's generator needs the
// index row I = 1:q, which is created and sized here as the host would; the
// rows themselves are the caller's to form, from a CombinationCursor.
Choice combinations(const RuntimeFrame* frame, const ColonExtent& P, double k, DynamicArray* C,
                    DynamicArray** I) {
  const std::int32_t p = P.count;
  const std::int32_t q = truncateToInt32(muDoubleScalarFloor(k));
  const RuntimeFrame frame53 = childFrame(frame, &kNchoosek53);
  const std::int32_t r =
      truncateToInt32(muDoubleScalarFloor(nCk(&frame53, static_cast<double>(p), k)));
  checkNonNegative(frame, r);
  checkNonNegative(frame, q);
  C->dims[0] = r;
  C->dims[1] = q;
  ensureCapacity(frame, C, 0, kDoubleSize, &kNchoosek54_5);

  // I = 1:q, the host's integer colon, created under nchoosek 55 > colon 21 >
  // colon 75 > colon 112 > colon 151 > colon 241 and grown under colon 112.
  const RuntimeFrame frame55 = childFrame(frame, &kNchoosek55);
  const RuntimeFrame frame21 = childFrame(&frame55, &kColon21);
  const RuntimeFrame frame75 = childFrame(&frame21, &kColon75);
  const RuntimeFrame frame112 = childFrame(&frame75, &kColon112);
  const RuntimeFrame frame151 = childFrame(&frame112, &kColon151);
  const RuntimeFrame frame241 = childFrame(&frame151, &kColon241);
  initArray(&frame241, I, 2, &kNchoosek55_5, true);
  (*I)->dims[0] = 1;
  (*I)->dims[1] = q > 0 ? q : 0;
  ensureCapacity(&frame112, *I, 0, kInt32Size, &kColon152_1);

  // The host's loop checks, where its loops stand: filling I (a loop
  // entered for q >= 2), then the rows (r >= 1), then the columns of each
  // row (q >= 1; the same for every row, so made once, when there is a
  // row).  A count of 2147483647 has entered its loop, so each check tests
  // its count alone, and the column check the row loop's entry as well.
  // None can fire: each needs q or r to be 2147483647, and C's or I's
  // growth to more than 2^30 elements has raised the size error first.
  if (q == kMaxIndex) raiseForLoopOverflowBelow(&frame112, &kColon156);
  if (r == kMaxIndex) raiseForLoopOverflowBelow(frame, &kNchoosek58);
  if (r >= 1 && q == kMaxIndex) raiseForLoopOverflowBelow(frame, &kNchoosek59);
  freeArray(I);
  return Choice{ChoiceBranch::kCombinations, r, q, 0.0, P};
}

}  // namespace

// nCk(N, k): k' = min(k, N - k) (a strict excess only), then
// round(prod((d + (1:k')) ./ (1:k'))) with d = N - k', or +Inf for k' > 1000.
double nCk(const RuntimeFrame* frame, double N, double k) {
  double result;
  if (muDoubleScalarIsInf(N) || muDoubleScalarIsNaN(N) || muDoubleScalarIsInf(k) ||
      muDoubleScalarIsNaN(k)) {
    result = mxGetNaN();
  } else {
    const double reduced = k > N / 2.0 ? N - k : k;
    if (reduced > kMaxProductLength) {
      result = mxGetInf();
    } else {
      const std::int32_t count = truncateToInt32(reduced);
      emlrtForLoopVectorCheckR2012b(1.0, 1.0, reduced, kDoubleClass, count, &kNchoosek103_13,
                                    frame);
      const double d = N - reduced;
      // The order is fixed on purpose: each quotient (j + d) / j is rounded
      // on its own and multiplied into y from left to right; regrouping
      // would change the row count for large coefficients.
      double y = 1.0;
      for (std::int32_t j = 1; j <= count; j++) {
        const double jd = static_cast<double>(j);
        y = y * ((jd + d) / jd);
      }
      result = muDoubleScalarRound(y);
    }
  }
  if (!(result <= kFlintMax)) {  // NaN and +Inf warn too
    const RuntimeFrame frame116 = childFrame(frame, &kNchoosek116);
    warnLargeCoefficient(&frame116);
  }
  return result;
}

// C = nchoosek(P, k): k must be a non-negative integer (+Inf passes); then
// the scalar rule for numel(P) = 1, the empty choice for k > numel(P), and
// the combinations otherwise.
Choice nchoosek(const RuntimeFrame* frame, const ColonExtent& P, double k, DynamicArray** C,
                DynamicArray** I) {
  if (!(k >= 0.0) || k != muDoubleScalarFloor(k)) raiseInvalidArg2(frame);
  // At compositionList 16:1, the caller's C = nchoosek(...), as the host
  // creates C there rather than at a line of nchoosek.
  initArray(frame, C, 2, &kCompositionList16_1, true);
  if (P.count == 1) return scalarRule(frame, P, k, *C);
  if (k > static_cast<double>(P.count)) return emptyChoice(frame, P, k, *C);
  return combinations(frame, P, k, *C, I);
}
