// The scalar math library over one double, as the IEEE operations of the
// C++ library: muDoubleScalarRound(-2.5) is -3 and muDoubleScalarRound(2.5)
// is 3 (halves away from zero, which is what std::round does);
// muDoubleScalarFloor(-0.5) is -1; muDoubleScalarIsNaN(NaN) is true.
#include "host/mathutil.h"

#include <cmath>

extern "C" {

bool muDoubleScalarIsNaN(double x) { return std::isnan(x); }
bool muDoubleScalarIsInf(double x) { return std::isinf(x); }
double muDoubleScalarFloor(double x) { return std::floor(x); }
double muDoubleScalarAbs(double x) { return std::fabs(x); }
double muDoubleScalarRound(double x) { return std::round(x); }

}  // extern "C"
