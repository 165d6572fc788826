// The shared test helpers (support.h).
#include "tests/support/support.h"

#include <cstdio>

#include "hosts/standin/log.h"
#include "hosts/standin/standin.h"
#include "runtime/diagnostics.h"
#include "runtime/positions.h"

void PrintTo(const SiteRecord* site, std::ostream* out) { *out << standin::chainText({&site, 1}); }

void backend::PrintTo(const Position& position, std::ostream* out) {
  *out << standin::positionText(position.functionName, position.line, position.column) << " ("
       << position.sourcePath << ")";
}

namespace support {

Chain chainOf(std::initializer_list<const SiteRecord*> sites) { return Chain(sites); }

Position positionOf(const ErrorSiteRecord& site) {
  return {site.functionName, site.sourcePath, site.line, site.column};
}

Position positionOf(const ValueCheckRecord& site) {
  return {site.functionName, site.sourcePath, site.line, site.column};
}

std::optional<recording::Raised> raiseOf(const std::function<void()>& code) {
  try {
    code();
  } catch (const recording::Raised& raised) {
    return raised;
  }
  return std::nullopt;
}

void expectRaise(const recording::Record& record, const ExpectedRaise& expected) {
  EXPECT_EQ(record.identifier, expected.identifier);
  EXPECT_EQ(record.chain, expected.chain);
  EXPECT_EQ(record.hasPosition, expected.position.has_value());
  if (expected.position) {
    EXPECT_EQ(record.position, *expected.position);
  }
  EXPECT_EQ(record.arguments, expected.arguments);
}

void expectRaise(const std::optional<recording::Raised>& raised, const ExpectedRaise& expected) {
  ASSERT_TRUE(raised.has_value()) << "returned instead of raising " << expected.identifier;
  expectRaise(raised->record, expected);
}

void expectMatrix(const DynamicArray* array, std::int32_t rows, std::int32_t columns,
                  const std::vector<double>& expectedByRow) {
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->dimCount, 2);
  ASSERT_EQ(array->dims[0], rows);
  ASSERT_EQ(array->dims[1], columns);
  ASSERT_EQ(expectedByRow.size(),
            static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  const double* values = doubles(array);
  for (std::int32_t i = 0; i < rows; i++) {
    for (std::int32_t j = 0; j < columns; j++) {
      const double actual = values[i + static_cast<std::size_t>(j) * rows];
      const double expected = expectedByRow[static_cast<std::size_t>(i) * columns + j];
      char text[80];
      std::snprintf(text, sizeof text, "%a instead of %a", actual, expected);
      EXPECT_EQ(bitsOf(actual), bitsOf(expected)) << "at (" << i << ", " << j << "): " << text;
    }
  }
}

namespace {

// A failure at `file`:`line` for every block live and every bracket open.
void expectNothingLeft(const char* file, int line) {
  const std::size_t blocks = recording::liveBlocks();
  if (blocks != 0) ADD_FAILURE_AT(file, line) << blocks << " blocks left live";
  const std::int32_t brackets = standin::openBrackets();
  if (brackets != 0) ADD_FAILURE_AT(file, line) << brackets << " heap-reference brackets left open";
}

}  // namespace

RowScope::RowScope(std::source_location where) : where_(where) { recording::reset(); }

RowScope::~RowScope() { expectNothingLeft(where_.file_name(), static_cast<int>(where_.line())); }

void HostTest::SetUp() {
  recording::reset();
  working = childFrame(&root, &kCompositionList16);
}

void HostTest::TearDown() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  expectNothingLeft(test->file(), test->line());
  recording::reset();
}

}  // namespace support
