// The position vector P = 1:hi, the host's colon operator for start 1,
// step 1 and a double end: its element count, the tolerance with which an
// end just off an integer snaps to it, and the fill from both ends toward
// the middle.  1:5 is [1 2 3 4 5] (middle (1 + 5) / 2); 1:4.5 is
// [1 2 3 4]; 1:(3 - 2^-51) is [1, (1 + hi) / 2, hi]; 1:0 is 1-by-0.
#include <cstdint>

#include "enumeration/enumeration.h"
#include "host/mathutil.h"
#include "host/mx.h"
#include "runtime/diagnostics.h"
#include "runtime/positions.h"

namespace {

// hi * 2^-51: an end closer than this to the count's natural end snaps.
constexpr double kSnapTolerance = 4.440892098500626e-16;

// error(message('Coder:MATLAB:pmaxsize')), raised from colon 283 with the
// message built at colon 405 and the error at colon 404.
[[noreturn]] void raiseMaxSize(const RuntimeFrame* frame283) {
  const mxArray* identifier = makeCharArray(frame283, "Coder:MATLAB:pmaxsize");
  const RuntimeFrame messageFrame = childFrame(frame283, &kColon405);
  const RuntimeFrame errorFrame = childFrame(frame283, &kColon404);
  callMatlabError(&errorFrame, callMatlabMessage(&messageFrame, identifier, &kColon405_5),
                  &kColon404_15);
}

}  // namespace

// n = floor((hi - 1) + 0.5); last = n + 1, snapped to hi within hi * 2^-51,
// else pulled back to n when it overshoots hi.
ColonExtent colonExtent(double hi) {
  if (muDoubleScalarIsNaN(hi)) return ColonExtent{1, mxGetNaN(), hi, false};
  if (hi < 1.0) return ColonExtent{0, 1.0, hi, false};
  if (muDoubleScalarIsInf(hi)) return ColonExtent{0, 1.0, hi, true};  // only +Inf gets here

  double d = muDoubleScalarFloor((hi - 1.0) + 0.5);
  double b = d + 1.0;
  const double e = b - hi;
  if (muDoubleScalarAbs(e) < hi * kSnapTolerance) {
    d = d + 1.0;
    b = hi;
  } else if (e > 0.0) {
    b = (d - 1.0) + 1.0;
  } else {
    d = d + 1.0;
  }
  if (d > static_cast<double>(kMaxIndex)) return ColonExtent{0, 1.0, b, true};
  return ColonExtent{truncateToInt32(d), 1.0, b, false};
}

// values[0] = a; j + a below the middle; b - (last - j) above it, which
// is b itself at j = last; and at the middle of an even last, (a + b) / 2.
// The upper half counts down from b so that a snapped non-integer b shifts
// only the upper half (and the middle by half as much).
double colonElement(const ColonExtent& extent, std::int32_t j) {
  const double a = extent.first;
  if (j == 0) return a;
  const std::int32_t last = extent.count - 1;
  const std::int32_t half = last / 2;
  if (j < half || (j == half && 2 * half != last)) return static_cast<double>(j) + a;
  if (j == half) return (a + extent.last) / 2.0;
  return extent.last - static_cast<double>(last - j);
}

// P = 1:hi, created under colon 21 > colon 79 > colon 283 and grown under
// colon 21 > colon 79.  No reader takes P's values from its block (they
// follow from the extent), so the block is not written.
ColonExtent colon(const RuntimeFrame* frame, double hi, DynamicArray** P) {
  const RuntimeFrame frame21 = childFrame(frame, &kColon21);
  const RuntimeFrame frame79 = childFrame(&frame21, &kColon79);
  const RuntimeFrame frame283 = childFrame(&frame79, &kColon283);

  const ColonExtent extent = colonExtent(hi);
  if (extent.tooLong) raiseMaxSize(&frame283);

  // At compositionList's header, 1:14, not at a line of colon: the host
  // names that place for P's creation.
  initArray(&frame283, P, 2, &kCompositionList1_14, true);
  DynamicArray* vector = *P;
  vector->dims[0] = 1;
  vector->dims[1] = extent.count;
  ensureCapacity(&frame79, vector, 0, kDoubleSize, &kColon284_1);
  return extent;
}
