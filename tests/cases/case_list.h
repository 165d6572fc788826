// Case lists: one call of compositionList(n, L1) a line, the two inputs as
// decimal numbers, C99 hexadecimal floating literals or nan, inf, -inf, '#'
// starting a comment; and the one-line answer every host gives for a call.
//   "0x1.8p+1 0x1p+1   # (3, 2)"  ->  {n = 3, L1 = 2}
//   "3 2.5e0"                     ->  {n = 3, L1 = 2.5}
//   nowarn value 1 2 0000000000000000 0000000000000000     (1, 1) gives [0 0]
//   warn error EMLRT:runTime:NonNegativeSize                (31, 40)
// An element is written as the 16 lower-case hexadecimal digits of its
// IEEE-754 bits, the elements in column-major order.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace cases {

struct Case {
  double n;
  double L1;
  int line;  // in the list, counted from 1
};

// One input: "0x1.8p+1", "-0x1p-1074", "3", "-2.5", ".5e-3", "nan", "inf"
// or "-inf"; a decimal number is read as the nearest double.  False for
// anything else, and for a literal beyond the doubles (it would round to
// infinity or to zero).
bool parseNumber(std::string_view text, double& value);

// Every case of a list, in order.  False, with the line and what is wrong
// with it in `problem`, at the first line that is not a case, a comment or
// blank.
bool readCases(std::istream& in, std::vector<Case>& cases, std::string& problem);

// The 16 hexadecimal digits of a double's bits: 3 is "4008000000000000".
std::string bitsText(double value);

// The answer lines, e.g. valueLine(false, 1, 2, data) is
// "nowarn value 1 2 0000000000000000 0000000000000000".
std::string valueLine(bool warned, std::int32_t rows, std::int32_t columns, const double* data);
std::string errorLine(bool warned, const std::string& identifier);

}  // namespace cases
