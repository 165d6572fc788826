// The module's binomial coefficient nCk against the model's, bit for bit and
// warning for warning, for every k of every N up to 160 and of a few larger
// N.  Through mexFunction a coefficient shows only below 2^31 (as a row
// count, where it is exact) and by its side of 2^53 (the warning), so a
// product regrouped into (y * (j + d)) / j would pass the fuzzer: nCk(54, 23)
// is 1085929983159841 with the quotients rounded on their own and
// 1085929983159840 without.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "enumeration/enumeration.h"
#include "fuzz/model.h"
#include "hosts/recording/recording.h"
#include "runtime/diagnostics.h"
#include "runtime/positions.h"
#include "tests/support/support.h"

namespace {

TEST(CoefficientTest, ModuleAndModelAgreeBitForBit) {
  const RuntimeFrame root{nullptr, nullptr, nullptr};
  const auto agree = [&root](double N, double k) {
    const support::RowScope row;
    const RuntimeFrame frame53 = childFrame(&root, &kNchoosek53);
    const double module = nCk(&frame53, N, k);
    const bool moduleWarned = !recording::warnings().empty();
    bool modelWarns = false;
    const double model = hardening::coefficient(N, k, &modelWarns);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(module), std::bit_cast<std::uint64_t>(model))
        << "C(" << N << ", " << k << "): " << module << " vs " << model;
    EXPECT_EQ(moduleWarned, modelWarns) << "C(" << N << ", " << k << ")";
    return !::testing::Test::HasFailure();
  };
  for (double N = 0; N <= 160; N++) {
    for (double k = 0; k <= N; k++) ASSERT_TRUE(agree(N, k));
  }
  for (const double N : {999.0, 1000.0, 1001.0, 1999.0, 2000.0, 2001.0, 2002.0, 3000.0}) {
    for (double k = 0; k <= N; k++) ASSERT_TRUE(agree(N, k));
  }
  bool warns = true;
  EXPECT_EQ(hardening::coefficient(54, 23, &warns), 1085929983159841.0);
  EXPECT_FALSE(warns);
}

}  // namespace
