// The shared test helpers: the fixture's fresh host, raise capture and the
// bit-for-bit matrix comparison (rows given as written, storage column-major).
#include "tests/enumeration/support.h"

#include <cstdio>

#include "runtime/diagnostics.h"
#include "runtime/positions.h"

namespace enumtest {

void RecordingTest::SetUp() {
  recording::reset();
  // The frame hangs off root at the kCompositionList16 call site, so code run under working has
  // that site as its caller.
  working = childFrame(&root, &kCompositionList16);
}

// Only recording::Raised is caught; any other exception passes through to the test. An empty
// result means the call returned normally.
std::optional<recording::Record> raiseOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const recording::Raised& raised) {
    return raised.record;
  }
  return std::nullopt;
}

// Joins the sites in chain order, as in "f 16 > g 53", so a mismatch prints both chains whole.
// Columns are left out.
static std::string chainText(const Chain& chain) {
  std::string text;
  for (const recording::Site& site : chain) {
    if (!text.empty()) text += " > ";
    text += site.functionName + " " + std::to_string(site.line);
  }
  return text;
}

void expectRaise(const recording::Record& record, const ExpectedRaise& expected) {
  EXPECT_EQ(record.identifier, expected.identifier);
  EXPECT_EQ(chainText(record.chain), chainText(expected.chain));
  EXPECT_TRUE(record.hasPosition);
  EXPECT_EQ(record.position.functionName, expected.position.functionName);
  EXPECT_EQ(record.position.line, expected.position.line);
  EXPECT_EQ(record.position.column, expected.position.column);
  EXPECT_EQ(record.arguments, expected.arguments);
}

// Hexadecimal floating point shows a finite double exactly, so neighbouring values print
// differently; 1.0 gives 0x1p+0.
static std::string bitsText(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a", x);
  return buffer;
}

void expectMatrix(const DynamicArray* array, std::int32_t rows, std::int32_t columns,
                  const std::vector<double>& expectedByRow) {
  // A failed ASSERT leaves only this function, before any element is read with the wrong shape;
  // the calling test carries on.
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->dimCount, 2);
  ASSERT_EQ(array->dims[0], rows);
  ASSERT_EQ(array->dims[1], columns);
  ASSERT_EQ(expectedByRow.size(), static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  const double* values = doubles(array);
  for (std::int32_t i = 0; i < rows; i++) {
    for (std::int32_t j = 0; j < columns; j++) {
      // For 2 rows and 3 columns, element (0, 1) is values[2] here but expectedByRow[1] below.
      const double actual = values[i + static_cast<std::size_t>(j) * rows];
      const double expected = expectedByRow[static_cast<std::size_t>(i) * columns + j];
      EXPECT_EQ(bitsOf(actual), bitsOf(expected))
          << "at (" << i << ", " << j << "): " << bitsText(actual) << " instead of " << bitsText(expected);
    }
  }
}

DynamicArray* makeResultArray(const RuntimeFrame* root, DynamicArray** variable) {
  initArray(root, variable, 2, &kCoderApi1_1, true);
  // This is a second copy of the pointer held in *variable, and it dangles once the array is freed
  // through that variable.
  return *variable;
}

}  // namespace enumtest
