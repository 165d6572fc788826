// Reading a case list's inputs (case_list.h): decimal numbers and
// hexadecimal literals give the same doubles as the C library's reading of
// the same text, and anything else, or a number beyond the doubles, is
// refused; e.g. "3 2.5" is the case (3, 2.5).
#include "tests/cases/case_list.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct NumberCase {
  const char* text;
  bool accepted;
  std::uint64_t bits;  // of the value read, where accepted
};

TEST(CaseList, ReadsDecimalAndHexadecimalNumbers) {
  // clang-format off
  const NumberCase cases[] = {
      {"3",                 true,  0x4008000000000000},
      {"2.5",               true,  0x4004000000000000},
      {"-2.5",              true,  0xC004000000000000},
      {"+1e3",              true,  0x408F400000000000},
      {".5",                true,  0x3FE0000000000000},
      {"5.",                true,  0x4014000000000000},
      {"0.1",               true,  0x3FB999999999999A},  // the nearest double
      {"1E-2",              true,  0x3F847AE147AE147B},
      {"-0",                true,  0x8000000000000000},
      {"4.9e-324",          true,  0x0000000000000001},  // the least subnormal
      {"1.7976931348623157e308", true, 0x7FEFFFFFFFFFFFFF},
      {"0x1.8p+1",          true,  0x4008000000000000},
      {"-0x1p-1074",        true,  0x8000000000000001},
      {"inf",               true,  0x7FF0000000000000},
      {"-inf",              true,  0xFFF0000000000000},
      {"nan",               true,  0x7FF8000000000000},
      {"1e400",             false, 0},  // beyond the doubles
      {"1e-400",            false, 0},  // rounds to zero
      {"0x10",              false, 0},  // a hexadecimal literal needs its p
      {"0x1.8",             false, 0},
      {"1e",                false, 0},
      {"e3",                false, 0},
      {".",                 false, 0},
      {"1.2.3",             false, 0},
      {"3,5",               false, 0},
      {"--1",               false, 0},
      {"Infinity",          false, 0},
      {"",                  false, 0},
  };
  // clang-format on
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 0;
    ASSERT_EQ(cases::parseNumber(c.text, value), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(value), c.bits);
    }
  }
}

TEST(CaseList, ReadsAListOfDecimalCases) {
  std::istringstream list("3 2   # (3, 2)\n\n0x1p+0 inf\n2 2.5\n");
  std::vector<cases::Case> read;
  std::string problem;
  ASSERT_TRUE(cases::readCases(list, read, problem)) << problem;
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].n, 3);
  EXPECT_EQ(read[0].L1, 2);
  EXPECT_EQ(read[2].L1, 2.5);
  EXPECT_EQ(read[2].line, 4);

  std::istringstream bad("3 2\n3 two\n");
  read.clear();
  EXPECT_FALSE(cases::readCases(bad, read, problem));
  EXPECT_NE(problem.find("line 2"), std::string::npos) << problem;
}

}  // namespace
