// The block the module writes whole at once, as the stand-in learns it from
// the explainer: exactly one block of a call that has rows, the result's,
// with the result's bytes, rows * n * 8, and none for a call without rows.
// A large one of them is faulted in ahead (large_blocks.h); nothing else
// shows that the module's sizing of the result at diff 78:1 and the
// explainer still agree, since the values and the host calls stay the same
// either way.  E.g. compositionList(3, 2) asks for 32 elements for its 6-by-3
// result and writes the first 144 bytes at once.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hosts/recording/recording.h"
#include "mex/exports.h"
#include "tests/support/support.h"

namespace {

struct ResultCase {
  const char* label;
  double n;
  double L1;
  std::int32_t rows;  // nchoosek(n + L1 - 1, n - 1)
};

using ResultBlockTest = support::HostTest;

TEST_F(ResultBlockTest, OnlyTheResultsBlockIsWrittenAtOnce) {
  // clang-format off
  const ResultCase cases[] = {
    {"(3, 2)",                             3,   2,      6},
    {"(10, 3): the capacity doubled",     10,   3,    220},
    {"(1, 5): one row, one column",        1,   5,      1},
    {"(4, 150): a large block",            4, 150, 585276},
    {"(2, -1): no rows",                   2,  -1,      0},
  };
  // clang-format on
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.label);
    const support::RowScope row;
    const mxArray* inputs[2] = {recording::makeDouble(c.n), recording::makeDouble(c.L1)};
    mxArray* outputs[1] = {nullptr};
    mexFunction(1, outputs, 2, inputs);
    ASSERT_EQ(recording::dims(outputs[0]),
              (std::vector<std::int32_t>{c.rows, static_cast<std::int32_t>(c.n)}));

    std::vector<recording::BlockRequest> writtenAtOnce;
    for (const recording::BlockRequest& request : recording::blockRequests()) {
      if (request.writtenAtOnce > 0) writtenAtOnce.push_back(request);
    }
    if (c.rows == 0) {
      EXPECT_TRUE(writtenAtOnce.empty());
    } else {
      ASSERT_EQ(writtenAtOnce.size(), 1u);
      EXPECT_EQ(writtenAtOnce[0].writtenAtOnce,
                static_cast<std::size_t>(c.rows) * static_cast<std::size_t>(c.n) * 8);
      EXPECT_LE(writtenAtOnce[0].writtenAtOnce, writtenAtOnce[0].bytes);
      EXPECT_EQ(writtenAtOnce[0].block, recording::handedOverBlock(outputs[0]));
    }
    recording::destroy(outputs[0]);
    recording::destroy(inputs[0]);
    recording::destroy(inputs[1]);
  }
}

}  // namespace
