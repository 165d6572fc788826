// What every unit test shares: a fixture over a fresh recording host that
// checks, when the test ends, that nothing is left held (no block live, no
// bracket open, no block registered, the run-time stack left), and a scope
// that does the same for each row of a case table; the raise a piece of
// code ends in, and the checks of a raise and of a call's outcome
// (call.h); positions and chains named by the module's own position
// records; and bit-for-bit comparison of doubles.
//   const auto raised = raiseOf([&] { colon(&working, INFINITY, &P); });
//   expectRaise(raised, {"Coder:MATLAB:pmaxsize", kPmaxsizeError, positionOf(kColon404_15)});
//   expectRaise(callModule({1, INFINITY}), kMaxSizeRaise);
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <ostream>
#include <source_location>
#include <string>
#include <vector>

#include "host/records.h"
#include "hosts/recording/recording.h"
#include "runtime/dynamic_array.h"
#include "tests/support/call.h"

// How a failing expectation shows a site, a position and a raise's record:
// "colon 283", "colon 404:15 (C:\...\colon.m)", and recordText's.
void PrintTo(const SiteRecord* site, std::ostream* out);
namespace backend {
void PrintTo(const Position& position, std::ostream* out);
void PrintTo(const Report& record, std::ostream* out);
}  // namespace backend

namespace support {

using Chain = std::vector<const SiteRecord*>;
using recording::Position;

// A chain and a position as the recording host reports them, from the
// module's records: chainOf({&kCompositionList16, &kColon21}) is
// compositionList 16 > colon 21; positionOf(kColon404_15) names colon.m.
Chain chainOf(std::initializer_list<const SiteRecord*> sites);
Position positionOf(const ErrorSiteRecord& site);
Position positionOf(const ValueCheckRecord& site);

// The raise that `code` ends in, or nothing when it returns (a failure
// when it throws anything else).
std::optional<recording::Raised> raiseOf(const std::function<void()>& code);

// A raise's record in one line: "error Coder:MATLAB:pmaxsize at colon
// 404:15 via compositionList 16 > colon 21 > ...", its arguments quoted.
std::string recordText(const recording::Record& record);

// What a raise (or a call by name) is expected to carry.  Its chain is
// compared by what each site names (function, line, source), so that a
// program holding its own copy of the module's records (the Windows
// driver) checks the module's chains as the module's own tests do.
struct ExpectedRaise {
  std::string identifier;
  Chain chain;                       // outermost first
  std::optional<Position> position;  // none for the gateway's counts and the argument checks
  std::vector<std::string> arguments = {};
};
void expectRaise(const recording::Record& record, const ExpectedRaise& expected);
// A raise that happened and carries what is expected.
void expectRaise(const std::optional<recording::Raised>& raised, const ExpectedRaise& expected);
// A call that raised what is expected, stored no result and threw nothing else.
void expectRaise(const Outcome& outcome, const ExpectedRaise& expected);

inline std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The array's elements, column-major, compared bit for bit with `expected`
// (given row by row, as a matrix is written) and its sizes with rows x columns.
void expectMatrix(const DynamicArray* array, std::int32_t rows, std::int32_t columns,
                  const std::vector<double>& expectedByRow);
// A call that returned a real double matrix of those elements and sizes,
// warning nothing.
void expectResult(const Outcome& outcome, std::int32_t rows, std::int32_t columns,
                  const std::vector<double>& expectedByRow);

// A failure at `where` for every block live, every heap-reference bracket
// open, every block still registered for release, and a run-time stack not
// left: what a call leaves however it ends.
void expectNothingHeld(std::source_location where = std::source_location::current());

// One row of a case table on a fresh host: made, it resets the host; at its
// end it checks that nothing is held (expectNothingHeld), so that a row
// that leaves something behind fails, at the line that made the scope and
// under the row's own SCOPED_TRACE, even when a later row is clean.  Make it
// after the row's trace:
//   for (const Case& c : cases) {
//     SCOPED_TRACE(c.name);
//     const support::RowScope row;
//     ...
//   }
class RowScope {
 public:
  explicit RowScope(std::source_location where = std::source_location::current());
  ~RowScope();
  RowScope(const RowScope&) = delete;
  RowScope& operator=(const RowScope&) = delete;

 private:
  std::source_location where_;
};

// Every test starts from a fresh host and must end with nothing held: a
// test that keeps a result releases it before it ends.
// A test that runs a table starts each row with a RowScope.
// `root` is the marshalling layer's root frame, `working` the entry point's
// working frame below it (site compositionList 16).
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  RuntimeFrame root{nullptr, nullptr, nullptr};
  RuntimeFrame working{};
};

}  // namespace support
