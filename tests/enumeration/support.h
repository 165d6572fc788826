// What the enumeration tests share: a fresh recording host per test, the
// frames the computation is called with, catching a raise as its record,
// and bit-for-bit comparison of doubles.  E.g.
//   const auto raised = raiseOf([&] { colon(&working, INFINITY, &P); });
//   expectRaise(*raised, {"Coder:MATLAB:pmaxsize", kPmaxsizeChain, {"colon", 404, 15}});
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/records.h"
#include "hosts/recording/recording.h"
#include "runtime/dynamic_array.h"

namespace enumtest {

using Chain = std::vector<recording::Site>;

// A position as the tests name it: function, line, column.
struct Where {
  std::string functionName;
  std::int32_t line;
  std::int32_t column;
};

// What a raise (or a call by name) is expected to carry.
struct ExpectedRaise {
  std::string identifier;
  Chain chain;  // outermost first
  Where position;
  std::vector<std::string> arguments = {};
};

// Every test starts from a fresh host and ends with nothing held.
class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // The root frame of the marshalling layer and the entry point's working
  // frame below it (site compositionList 16).
  RuntimeFrame root{nullptr, nullptr, nullptr};
  RuntimeFrame working{};
};

// The record of the raise that `call` ends with, or nothing if it returns.
std::optional<recording::Record> raiseOf(const std::function<void()>& call);

void expectRaise(const recording::Record& record, const ExpectedRaise& expected);

inline std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

// The array's elements, column-major, compared bit for bit with `expected`
// (given row by row, as a matrix is written) and its sizes with rows x columns.
void expectMatrix(const DynamicArray* array, std::int32_t rows, std::int32_t columns,
                  const std::vector<double>& expectedByRow);

// A new empty 2-dimensional double array, as the marshalling layer makes the
// result (created under the root frame, registered).
DynamicArray* makeResultArray(const RuntimeFrame* root, DynamicArray** variable);

}  // namespace enumtest
