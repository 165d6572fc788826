// The shared test helpers (support.h).
#include "tests/support/support.h"

#include <cstdio>

#include "hosts/standin/log.h"
#include "hosts/standin/standin.h"
#include "runtime/diagnostics.h"
#include "runtime/positions.h"

// Turns the way a call or piece of code ended into GoogleTest failures, and words what those
// failures show. The expectRaise overloads narrow from an Outcome or an optional raise down to the
// bare record, where the fields are compared. expectMatrix and expectResult settle the sizes first
// and then share one element loop. RowScope and HostTest reset the recording host before the
// tested code runs and count what is still held after it.
void PrintTo(const SiteRecord* site, std::ostream* out) { *out << standin::chainText({&site, 1}); }

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of the
// type it prints; elsewhere a failing expectation would fall back to a generic form.
void backend::PrintTo(const Position& position, std::ostream* out) {
  *out << standin::positionText(position.functionName, position.line, position.column) << " ("
       << position.sourcePath << ")";
}

void backend::PrintTo(const Report& record, std::ostream* out) {
  *out << support::recordText(record);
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
  Outcome outcome = outcomeOf(code);
  // A foreign exception leaves outcome.raised empty, so it is reported here and the caller then
  // gets nullopt, as for code that returned.
  if (!outcome.unexpected.empty()) ADD_FAILURE() << outcome.unexpected;
  if (!outcome.raised) return std::nullopt;
  recording::Raised raised;
  raised.record = std::move(*outcome.raised);
  return raised;
}

std::string recordText(const recording::Record& record) {
  std::string text = record.functionName + " " + record.identifier;
  for (const std::string& argument : record.arguments) text += " \"" + argument + "\"";
  text += " at ";
  // A raise before any frame, such as a wrong input count, has neither position nor chain and ends
  // in "at (none) via (none)".
  text += record.hasPosition ? standin::positionText(record.position.functionName,
                                                     record.position.line, record.position.column)
                             : "(none)";
  return text + " via " + (record.chain.empty() ? "(none)" : standin::chainText(record.chain));
}

namespace {

// Each site of a chain as what it names: "colon 21 (C:\...\colon.m)".
std::vector<std::string> siteNames(const Chain& chain) {
  std::vector<std::string> names;
  for (const SiteRecord* site : chain) {
    names.push_back(standin::chainText({&site, 1}) + " (" + site->sourcePath + ")");
  }
  return names;
}

}  // namespace

void expectRaise(const recording::Record& record, const ExpectedRaise& expected) {
  EXPECT_EQ(record.identifier, expected.identifier);
  EXPECT_EQ(siteNames(record.chain), siteNames(expected.chain)) << "the chains";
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

void expectRaise(const Outcome& outcome, const ExpectedRaise& expected) {
  // Checked first, since a foreign exception also leaves raised empty and would otherwise be
  // reported as a plain return.
  ASSERT_EQ(outcome.unexpected, "");
  EXPECT_EQ(outcome.result, nullptr) << "a result was stored";
  ASSERT_TRUE(outcome.raised.has_value()) << "returned instead of raising " << expected.identifier;
  expectRaise(*outcome.raised, expected);
}

namespace {

// The column-major `values` of a rows x columns matrix, bit for bit.
void expectElements(const double* values, std::int32_t rows, std::int32_t columns,
                    const std::vector<double>& expectedByRow) {
  // This bounds the indexing of expectedByRow below; a fatal assertion leaves only this function,
  // and the caller runs on.
  ASSERT_EQ(expectedByRow.size(),
            static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  for (std::int32_t i = 0; i < rows; i++) {
    for (std::int32_t j = 0; j < columns; j++) {
      // The two layouts differ: in a 6-by-3 matrix, element (1, 2) is values[1 + 2 * 6] =
      // values[13] but expectedByRow[1 * 3 + 2] = expectedByRow[5].
      const double actual = values[i + static_cast<std::size_t>(j) * rows];
      const double expected = expectedByRow[static_cast<std::size_t>(i) * columns + j];
      char text[80];
      std::snprintf(text, sizeof text, "%a instead of %a", actual, expected);
      // Comparing bits tells 0.0 from -0.0 and lets a NaN match the same NaN, which == would not;
      // %a shows a difference in the last bit.
      EXPECT_EQ(bitsOf(actual), bitsOf(expected)) << "at (" << i << ", " << j << "): " << text;
    }
  }
}

// A failure at `file`:`line` for everything held (expectNothingHeld).
void expectNothingHeldAt(const char* file, int line) {
  // The four checks are independent and not fatal, so one run reports every kind of leftover.
  const std::size_t blocks = recording::liveBlocks();
  if (blocks != 0) ADD_FAILURE_AT(file, line) << blocks << " blocks left live";
  const std::int32_t brackets = standin::openBrackets();
  if (brackets != 0) ADD_FAILURE_AT(file, line) << brackets << " heap-reference brackets left open";
  const std::size_t registered = standin::registeredReferences();
  if (registered != 0) ADD_FAILURE_AT(file, line) << registered << " blocks left registered";
  const std::int32_t depth = standin::runtimeStackDepth();
  if (depth != 0) ADD_FAILURE_AT(file, line) << "the run-time stack was left " << depth << " deep";
}

}  // namespace

void expectMatrix(const DynamicArray* array, std::int32_t rows, std::int32_t columns,
                  const std::vector<double>& expectedByRow) {
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->dimCount, 2);
  ASSERT_EQ(array->dims[0], rows);
  ASSERT_EQ(array->dims[1], columns);
  expectElements(doubles(array), rows, columns, expectedByRow);
}

void expectResult(const Outcome& outcome, std::int32_t rows, std::int32_t columns,
                  const std::vector<double>& expectedByRow) {
  ASSERT_EQ(outcome.unexpected, "");
  ASSERT_FALSE(outcome.raised) << "raised " << recordText(*outcome.raised);
  // The streamed text is evaluated only when the expectation fails, so warnings[0] is read only if
  // there is a warning.
  EXPECT_TRUE(outcome.warnings.empty()) << "issued " << recordText(outcome.warnings[0]);
  const mxArray* y = outcome.result;
  ASSERT_NE(y, nullptr) << "no result in output slot 0";
  EXPECT_EQ(recording::className(y), "double");
  EXPECT_FALSE(recording::isComplex(y));
  ASSERT_EQ(recording::dims(y), (std::vector<std::int32_t>{rows, columns}));
  expectElements(recording::doubleData(y), rows, columns, expectedByRow);
}

void expectNothingHeld(std::source_location where) {
  expectNothingHeldAt(where.file_name(), static_cast<int>(where.line()));
}

RowScope::RowScope(std::source_location where) : where_(where) { recording::reset(); }

// Nothing is reset here, so in a HostTest what the last row leaves is still there for TearDown to
// report as well.
RowScope::~RowScope() { expectNothingHeld(where_); }

void HostTest::SetUp() {
  recording::reset();
  working = childFrame(&root, &kCompositionList16);
}

void HostTest::TearDown() {
  // The test's own file and line are used because a default source location would point into this
  // function. The check has to precede the reset, which starts the host afresh.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  expectNothingHeldAt(test->file(), test->line());
  recording::reset();
}

}  // namespace support
