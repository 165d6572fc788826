// The binomial coefficient nCk(N, k): symmetric reduction on a strict excess
// only, the left-to-right product of rounded quotients, the +Inf beyond
// k' = 1000, NaN for NaN or infinite arguments, and the warning whenever the
// result is not at most 2^53.  E.g. nCk(40, 20) is 137846528820 (the product
// itself is 137846528819.99994) and nCk(70, 30) warns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "enumeration/enumeration.h"
#include "runtime/diagnostics.h"
#include "runtime/positions.h"
#include "tests/support/chains.h"
#include "tests/support/support.h"

namespace {

using support::bitsOf;
using support::expectRaise;
using support::kInf;
using support::kNaN;
using support::positionOf;

class NckTest : public support::HostTest {
 protected:
  // nCk is called from nchoosek 53 (the row count).
  double call(double N, double k) {
    const RuntimeFrame frame53 = childFrame(&working, &kNchoosek53);
    return nCk(&frame53, N, k);
  }
};

// The loop check's line in the host-call log, or "" when there is none.
std::string loopCheckLine() {
  for (const std::string& line : recording::hostLog()) {
    if (line.rfind("emlrtForLoopVectorCheckR2012b", 0) == 0) return line;
  }
  return "";
}

struct NckCase {
  const char* name;
  double N;
  double k;
  double expected;
  bool warns;
  const char* loopCheck;  // the product loop as the run-time is told of it
};

TEST_F(NckTest, ValuesWarningsAndTheProductLoop) {
  // clang-format off
  const NckCase cases[] = {
      {"C(4,2), no reduction",   4,    2,    6,                       false, "emlrtForLoopVectorCheckR2012b 1 1 2 6 2"},
      {"C(5,3), reduced to 2",   5,    3,    10,                      false, "emlrtForLoopVectorCheckR2012b 1 1 2 6 2"},
      {"C(0,0)",                 0,    0,    1,                       false, "emlrtForLoopVectorCheckR2012b 1 1 0 6 0"},
      {"C(1,0)",                 1,    0,    1,                       false, "emlrtForLoopVectorCheckR2012b 1 1 0 6 0"},
      {"C(1,1), reduced to 0",   1,    1,    1,                       false, "emlrtForLoopVectorCheckR2012b 1 1 0 6 0"},
      {"C(40,20), rounded up",   40,   20,   137846528820.0,          false, "emlrtForLoopVectorCheckR2012b 1 1 20 6 20"},
      {"C(70,30)",               70,   30,   0x1.800d562b4326ap+65,   true,  "emlrtForLoopVectorCheckR2012b 1 1 30 6 30"},
      {"C(2000,1000), overflow", 2000, 1000, kInf,                    true,  "emlrtForLoopVectorCheckR2012b 1 1 1000 6 1000"},
      {"C(3000,1500), no product", 3000, 1500, kInf,                  true,  ""},
      {"C(2002,1001), no product", 2002, 1001, kInf,                  true,  ""},
      {"C(NaN,2)",               kNaN, 2,    kNaN,                    true,  ""},
      {"C(5,NaN)",               5,    kNaN, kNaN,                    true,  ""},
      {"C(+Inf,2)",              kInf, 2,    kNaN,                    true,  ""},
      {"C(5,+Inf)",              5,    kInf, kNaN,                    true,  ""},
  };
  // clang-format on
  for (const NckCase& c : cases) {
    SCOPED_TRACE(c.name);
    const support::RowScope row;
    const double result = call(c.N, c.k);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(result));
    } else {
      EXPECT_EQ(bitsOf(result), bitsOf(c.expected));
    }
    EXPECT_EQ(loopCheckLine(), c.loopCheck);
    const std::vector<recording::Record> warnings = recording::warnings();
    ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
    if (c.warns) {
      expectRaise(warnings[0], {"Coder:MATLAB:nchoosek_LargeCoefficient",
                                support::kLargeCoefficientWarning, positionOf(kEmlWarning16_5)});
    }
  }
}

}  // namespace
