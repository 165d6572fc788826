// Every call the fuzzer has ever had to be told about, replayed through
// mexFunction and checked against the model: the byte strings kept in
// fuzz/regressions/ and fuzz/corpus/ (under the allocation caps of both fuzz
// targets) and a table of calls at the edges, e.g. (3e9, -3e9),
// whose empty choice has no 32-bit column count and must end in the size
// error, not in a negative dimension.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/harness.h"

namespace {

using hardening::Call;
using hardening::Input;
using hardening::InputKind;

// Every file of `folder`, decoded and checked under the caps of both fuzz
// targets; returns how many there were.
std::size_t replayFolder(const std::filesystem::path& folder) {
  std::size_t replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    for (const std::size_t cap : {hardening::kQuickAllocationCap, hardening::kLargeAllocationCap}) {
      const Call call = hardening::decodeCall(bytes.data(), bytes.size(), cap);
      SCOPED_TRACE(entry.path().filename().string() + ": " + hardening::describe(call));
      EXPECT_EQ(hardening::checkCall(call), "");
    }
    replayed++;
  }
  return replayed;
}

TEST(ReplayTest, KeptFuzzInputs) {
  for (const char* folder : {COMPOSITIONLIST_REGRESSIONS_DIR, COMPOSITIONLIST_CORPUS_DIR}) {
    SCOPED_TRACE(folder);
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_GT(replayFolder(folder), 0u);
  }
}

Input d(double value) { return Input{InputKind::kDouble, value}; }

TEST(ReplayTest, CallsAtTheEdges) {
  const double two31 = 2147483648.0;
  // clang-format off
  const std::vector<Call> calls = {
      {1, {d(3), d(2)}},
      {0, {d(1), d(1)}},
      {1, {d(2), d(0)}},
      {1, {d(1), d(0)}},
      {1, {d(1), d(-0.0)}},
      {1, {d(-0.0), d(1)}},
      {1, {d(2), d(-1)}},
      {1, {d(4), d(-1)}},
      {1, {d(1), d(0.5)}},
      {1, {d(2), d(2.5)}},
      {1, {d(2), d(2.0 - 0x1p-51)}},
      {1, {d(3), d(3.0 - 0x1p-50)}},
      {1, {d(2), d(5.0 - 0x2p-50)}},  // hi 2 and 3 units below 6, 3 and 4 above
      {1, {d(2), d(5.0 - 0x3p-50)}},
      {1, {d(2), d(5.0 + 0x3p-50)}},
      {1, {d(2), d(5.0 + 0x4p-50)}},
      {1, {d(2), d(3.0 + 0x2p-50)}},  // 2 and 3 units above 4
      {1, {d(2), d(3.0 + 0x3p-50)}},
      {1, {d(12), d(6)}},
      {1, {d(1), d(-INFINITY)}},
      {1, {d(2), d(-INFINITY)}},
      {1, {d(INFINITY), d(-INFINITY)}},
      {1, {d(NAN), d(NAN)}},
      {1, {d(1), d(NAN)}},
      {1, {d(31), d(40)}},
      {1, {d(21), d(20)}},
      {1, {d(1501), d(1500)}},
      {1, {d(3), d(-1)}},
      {1, {d(0), d(3e9)}},
      {1, {d(1), d(two31)}},
      {1, {d(1), d(two31 - 0x1p-22)}},
      {1, {d(1), d(2147483647)}},
      {1, {d(1), d(2147483646.9)}},
      {1, {d(1), d(8388607)}},   // P of 2^23 doubles: exactly the cap
      {1, {d(1), d(8388608)}},   // one more: beyond it
      {1, {d(2), d(4194304)}},
      {1, {d(3e9), d(-3e9)}},
      {1, {d(2147483647), d(-2147483646)}},
      {1, {d(2147483646), d(-2147483645)}},
      {1, {d(2147483645), d(-2147483644)}},
      {1, {d(two31), d(-2147483647)}},
      {1, {d(two31 + 1), d(-two31 - 1)}},
      {1, {d(1e300), d(-1e300)}},
      {1, {d(9007199254740993.0), d(-9007199254740992.0)}},
      {2, {d(3), d(2)}},
      {1, {d(3)}},
      {1, {d(3), d(2), d(1)}},
      {1, {}},
      {1, {{InputKind::kComplex, 3}, d(2)}},
      {1, {d(3), {InputKind::kInt32, 0}}},
      {1, {{InputKind::kChar, 0}, {InputKind::kRow, 0}}},
      {1, {d(3), {InputKind::kEmpty, 0}}},
      {0, {{InputKind::kLogical, 0}, d(2)}},
  };
  // clang-format on
  for (const Call& call : calls) {
    SCOPED_TRACE(hardening::describe(call));
    EXPECT_EQ(hardening::checkCall(call), "");
  }
}

// Where the quick fuzz target's 1 MiB cap (2^17 doubles) is reached: P of
// 2^17 doubles fits and one more does not; B of (2, 43689), 43690 * 3
// doubles, fits and one row more does not; so does B of (3, 254), 32640 * 4,
// and not that of (3, 255).
TEST(ReplayTest, CallsAtTheQuickCap) {
  const double sums[][2] = {{1, 131072}, {1, 131073}, {2, 43689}, {2, 43690}, {3, 254}, {3, 255}};
  for (const auto& [n, L1] : sums) {
    const Call call{1, {d(n), d(L1)}, hardening::kQuickAllocationCap};
    SCOPED_TRACE(hardening::describe(call));
    EXPECT_EQ(hardening::checkCall(call), "");
  }
}

}  // namespace
