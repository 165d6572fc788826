// The host's scalar math library (libmwmathutil), each on one double: the
// IEEE NaN and infinity tests, floor, absolute value, and rounding to the
// nearest integer with halves away from zero (round(-2.5) is -3).
// Declarations only, one function a line between the markers.
#pragma once

extern "C" {
// One function a line, for the tools that read this list:
// clang-format off
// functions: libmwmathutil

bool muDoubleScalarIsNaN(double x);
bool muDoubleScalarIsInf(double x);
double muDoubleScalarFloor(double x);
double muDoubleScalarAbs(double x);
double muDoubleScalarRound(double x);

// end of functions
// clang-format on
}
