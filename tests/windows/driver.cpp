// GoogleTest tests of the Windows module against the test doubles of its
// host DLLs, run under Wine: main loads compositionList_mex.mexw64 by name
// with LoadLibrary and takes its entry points with GetProcAddress
// (tests/support/loaded_module.h); the tests call mexFunction as the host
// does (tests/support/call.h) and emlrtMexFcnProperties, and check, with the
// checks of the module's own tests (tests/support), the results bit for
// bit, the errors raised (identifier, arguments, chain, position), the
// warning, that an error leaves no block or bracket behind and the next
// call succeeds, that any allocation of the host failing in a call ends it
// with the run-time's out-of-memory error and leaves nothing behind, the
// properties report, and finally the exit routine and the unloading.
// E.g. compositionList_mex(1, Inf) raises
// Coder:MATLAB:pmaxsize at colon 404:15 via compositionList 16 > colon 21 >
// colon 79 > colon 283 > colon 404.
//
// The suites run in the order they stand here (no --gtest_shuffle): the
// report is asked for before any call, and the last suite unloads the module.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "hosts/recording/recording.h"
#include "hosts/standin/standin.h"
#include "tests/support/call.h"
#include "tests/support/chains.h"
#include "tests/support/loaded_module.h"
#include "tests/support/support.h"
#include "tests/support/sweep.h"
#include "tests/windows/module_exports.h"

namespace {

using support::Outcome;

// The module's entry points as main took them from the loaded module.
support::MexFunction loadedMexFunction = nullptr;
decltype(&emlrtMexFcnProperties) loadedProperties = nullptr;

// Calls mexFunction with scalar doubles made now; the inputs are destroyed
// after the call, the result is the caller's.  The driver is the host here:
// it says how it calls the module, by the name of the file it loaded.
Outcome callModule(std::int32_t outputCount, const std::vector<double>& inputs) {
  return support::callModule(std::span<const double>(inputs),
                             {.outputCount = outputCount,
                              .entry = loadedMexFunction,
                              .calledName = [] { return "compositionList_mex"; }});
}

// ---- Results. -------------------------------------------------------------------------

struct ResultCase {
  double n, L1;
  std::int32_t outputCount;
  std::int32_t rows, columns;
  std::vector<double> rowMajor;  // the expected rows, written row by row
};

// compositionList(3, 2), after any call whatever.
const ResultCase kThreeTwo = {3, 2, /*outputCount=*/1,
                              6, 3, {0, 0, 2, 0, 1, 1, 0, 2, 0, 1, 0, 1, 1, 1, 0, 2, 0, 0}};

// The result, its elements handed over to the output array.
void expectResult(const ResultCase& c, const Outcome& outcome) {
  support::expectResult(outcome, c.rows, c.columns, c.rowMajor);
  if (outcome.result == nullptr) return;
  EXPECT_NE(recording::handedOverBlock(outcome.result), nullptr)
      << "the elements were copied, not handed over";
}

// ---- Errors. --------------------------------------------------------------------------

struct ErrorCase {
  const char* name;
  std::int32_t outputCount;
  std::vector<double> inputs;
  support::ExpectedRaise raise;
  const char* warning;     // the one warning issued before the error, or ""
  const char* words = "";  // what the message says of the call, or ""
};

void expectError(const ErrorCase& c, const Outcome& outcome) {
  support::expectRaise(outcome, c.raise);
  if (outcome.result != nullptr) recording::destroy(outcome.result);
  if (!outcome.raised) return;
  const std::string& text = outcome.raised->text;
  EXPECT_FALSE(text.empty()) << "the error carries no message text";
  EXPECT_NE(text.find(c.words), std::string::npos) << text;

  if (std::string(c.warning).empty()) {
    EXPECT_TRUE(outcome.warnings.empty()) << "issued " << support::recordText(outcome.warnings[0]);
    return;
  }
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0].identifier, c.warning);
  // The warning is issued, and returns, before the error is raised.
  bool warnedFirst = false;
  for (const recording::Record& call : recording::calls()) {
    if (call.functionName == "warning") warnedFirst = true;
    if (call.identifier == c.raise.identifier && call.functionName != "message") break;
  }
  EXPECT_TRUE(warnedFirst) << "the warning did not come before the error";
}

const std::vector<ErrorCase>& errorCases() {
  // clang-format off
  static const std::vector<ErrorCase> cases = {
      {"(1, Inf): the length of 1:Inf", 1, {1, INFINITY}, support::kMaxSizeRaise, ""},
      {"(0, 3): n below 1", 1, {0, 3}, support::kInvalidArg2Raise, ""},
      {"one input", 1, {3}, support::kWrongNumberOfInputsRaise, "",
       "compositionList_mex was called with 1 input; call it as compositionList_mex(n, L1)."},
      {"three inputs, two outputs", 2, {3, 2, 1}, support::kWrongNumberOfInputsRaise, "",
       "compositionList_mex was called with 3 inputs"},
      {"two outputs", 2, {3, 2}, support::kTooManyOutputsRaise, "",
       "compositionList_mex was called with 2 outputs; it gives one"},
      {"(31, 40): the warning, then the size", 1, {31, 40}, support::kNegativeRowsRaise,
       "Coder:MATLAB:nchoosek_LargeCoefficient", "the result would have 55,347,740,058,143,507,128 rows"},
  };
  // clang-format on
  return cases;
}

// ---- Out of memory anywhere. ---------------------------------------------------------------

// A call whose host allocations (the blocks and the arrays the host makes
// for the run-time) fail in turn.
struct SweepCase {
  double n, L1;
  std::size_t refusedAbove;  // blocks of more bytes are refused throughout (0: none)
  const char* naturalEnd;    // the identifier the call ends with untouched, or "" for a result
};

// clang-format off
const SweepCase kSweepCases[] = {
    {3, 2,   0, ""},                                             // a small result
    {4, 150, 0, ""},                                             // 18.7 MB
    {8, 24,  0, ""},                                             // 168 MB
    {0, 2,   0, "MATLAB:nchoosek:InvalidArg2"},                  // a raise
    {1, 5e8, std::size_t{1} << 30, "EMLRT:runTime:OutOfMemory"}, // P's 4 GB refused
};
// clang-format on

// The next calls after any end of a call: a result, and a raise of the
// module's own.
void expectTheSessionGoesOn() {
  Outcome next = callModule(1, {kThreeTwo.n, kThreeTwo.L1});
  expectResult(kThreeTwo, next);
  if (next.result != nullptr) recording::destroy(next.result);
  support::expectRaise(callModule(1, {0, 2}), support::kInvalidArg2Raise);
  support::expectNothingHeld();
  EXPECT_EQ(recording::liveArrays(), 0u);
}

// The k-th host allocation of the call fails, for k = 1, 2, ... until the
// call completes untouched (tests/support/sweep.h): the call ends with the
// out-of-memory error (at the module's site for a block, from the run-time
// call that made it for an array), or as it ends untouched; either way
// nothing is held after it and the next calls are right.
void sweepHostAllocations(const SweepCase& c) {
  const support::SweepCounts counts = support::sweepAllocationFailures({
      .prepare = [&] { recording::failAllocationsAbove(c.refusedAbove); },
      .call =
          [&] {
            return callModule(1, {c.n, c.L1});
          },
      .finish =
          [](const Outcome& outcome) {
            if (outcome.result != nullptr) recording::destroy(outcome.result);
            support::expectNothingHeld();
            EXPECT_EQ(recording::liveArrays(), 0u) << "arrays left behind";
            expectTheSessionGoesOn();
          },
      .naturalEnd = c.naturalEnd,
  });
  const std::string summary =
      std::to_string(counts.allocations) +
      " host allocations, each failed in turn: " + std::to_string(counts.atSites) +
      " ended at the module's site, " + std::to_string(counts.atCalls) +
      " at the run-time call that made an array";
  std::printf("(%g, %g): %s\n", c.n, c.L1, summary.c_str());
}

// ---- The properties report. -------------------------------------------------------------

void expectReport() {
  mxArray* report = nullptr;
  try {
    report = loadedProperties();
  } catch (...) {
    FAIL() << "emlrtMexFcnProperties raised";
  }
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(recording::dims(report), (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(
      recording::fieldNames(report),
      (std::vector<std::string>{"Version", "ResolvedFunctions", "EntryPoints", "CoverageInfo"}));

  const mxArray* version = recording::field(report, 0, "Version");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(recording::text(version), "8.3.0.532 (R2014a)");
  const mxArray* resolved = recording::field(report, 0, "ResolvedFunctions");
  ASSERT_NE(resolved, nullptr);
  EXPECT_EQ(recording::className(resolved), "struct");
  EXPECT_EQ(recording::dims(resolved), (std::vector<std::int32_t>{104, 1}));

  const mxArray* entryPoints = recording::field(report, 0, "EntryPoints");
  ASSERT_NE(entryPoints, nullptr);
  EXPECT_EQ(
      recording::fieldNames(entryPoints),
      (std::vector<std::string>{"Name", "NumberOfInputs", "NumberOfOutputs", "ConstantInputs"}));
  const mxArray* name = recording::field(entryPoints, 0, "Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(recording::text(name), "compositionList");
  const mxArray* inputs = recording::field(entryPoints, 0, "NumberOfInputs");
  ASSERT_NE(inputs, nullptr);
  EXPECT_EQ(recording::className(inputs), "double");
  EXPECT_EQ(recording::doubleData(inputs)[0], 2.0);
  const mxArray* constant = recording::field(entryPoints, 0, "ConstantInputs");
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(recording::className(constant), "logical");
  EXPECT_EQ(recording::logicalData(constant), (std::vector<bool>{false, false}));
  EXPECT_EQ(recording::field(report, 0, "CoverageInfo"), nullptr) << "CoverageInfo was set";

  recording::destroy(report);
  EXPECT_EQ(recording::liveArrays(), 0u);
}

// ---- The tests, in the order they run. ----------------------------------------------------

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(loadedMexFunction, nullptr) << "the module is not loaded";
    recording::reset();
  }
};

// Every function of the module's export list (mex/exports.h).
TEST(Module, ExportsItsEntryPointsByName) {
  for (const char* name : kModuleExports) {
    EXPECT_NE(support::exportAddress(name), nullptr) << name;
  }
}

using PropertiesBeforeAnyCall = ModuleTest;
TEST_F(PropertiesBeforeAnyCall, ReportHasItsFourFieldsAnd104ResolvedFunctions) { expectReport(); }

using Results = ModuleTest;
TEST_F(Results, AreTheRowsBitForBit) {
  // clang-format off
  const ResultCase cases[] = {
      kThreeTwo,
      {1, 1, /*outputCount=*/1, 1, 2, {0, 0}},
      {2, 3, /*outputCount=*/1, 4, 2, {0, 3, 1, 2, 2, 1, 3, 0}},
      {4, 0, /*outputCount=*/1, 1, 4, {0, 0, 0, 0}},
      {3, 2, /*outputCount=*/0, 6, 3, kThreeTwo.rowMajor},
  };
  // clang-format on
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "compositionList(" << c.n << ", " << c.L1
                                      << ") with output count " << c.outputCount);
    Outcome outcome = callModule(c.outputCount, {c.n, c.L1});
    expectResult(c, outcome);
    if (outcome.result != nullptr) recording::destroy(outcome.result);
    support::expectNothingHeld();
    EXPECT_EQ(recording::liveArrays(), 0u);
    EXPECT_EQ(standin::rootHandlesLive(), 0) << "a root handle outlived the call";
  }
}

using Errors = ModuleTest;
TEST_F(Errors, CarryIdentifierArgumentsChainAndPosition) {
  for (const ErrorCase& c : errorCases()) {
    SCOPED_TRACE(c.name);
    expectError(c, callModule(c.outputCount, c.inputs));
    support::expectNothingHeld();
  }
}

// The catalogue of this DLL names its places by its own copy of the
// module's position records: the module's raise still finds its sentence.
TEST_F(Errors, SayWhatInTheCallCausedThem) {
  const Outcome outcome = callModule(1, {1, INFINITY});
  ASSERT_TRUE(outcome.raised) << outcome.unexpected;
  EXPECT_NE(outcome.raised->text.find(" Here the vector is 1:(n + L1 - 1)"), std::string::npos)
      << outcome.raised->text;
  support::expectNothingHeld();
}

// No reset between the failing call and the next: whatever the error left
// would be seen by the next call.
TEST_F(Errors, LeaveNothingHeldAndTheNextCallSucceeds) {
  for (const ErrorCase& c : errorCases()) {
    SCOPED_TRACE(c.name);
    Outcome failed = callModule(c.outputCount, c.inputs);
    EXPECT_TRUE(failed.raised);
    if (failed.result != nullptr) recording::destroy(failed.result);
    support::expectNothingHeld();
    Outcome next = callModule(1, {kThreeTwo.n, kThreeTwo.L1});
    expectResult(kThreeTwo, next);
    if (next.result != nullptr) recording::destroy(next.result);
    support::expectNothingHeld();
    EXPECT_EQ(recording::liveArrays(), 0u);
  }
}

using OutOfMemory = ModuleTest;
TEST_F(OutOfMemory, AnywhereEndsTheCallAndLeavesNothingBehind) {
  for (const SweepCase& c : kSweepCases) {
    SCOPED_TRACE(::testing::Message() << "compositionList(" << c.n << ", " << c.L1 << ")");
    sweepHostAllocations(c);
  }
}

using PropertiesAfterTheCalls = ModuleTest;
TEST_F(PropertiesAfterTheCalls, ReportIsTheSame) { expectReport(); }

// The exit routine registered by the calls runs the module's own clean-up,
// which leaves no root handle behind; then the module unloads.
using Unloading = ModuleTest;
TEST_F(Unloading, ExitRoutineCleansUpAndTheModuleUnloads) {
  Outcome outcome = callModule(1, {2, 2});
  if (outcome.result != nullptr) recording::destroy(outcome.result);
  EXPECT_GE(recording::exitRoutineRegistrations(), 1u) << "no exit routine registered";
  EXPECT_NO_THROW(recording::runExitRoutines());
  EXPECT_EQ(standin::rootHandlesLive(), 0) << "the exit routine left a root handle";
  EXPECT_EQ(standin::runtimeStackDepth(), 0) << "the exit routine left the run-time stack open";
  EXPECT_TRUE(support::unloadModule()) << "FreeLibrary failed";
  loadedMexFunction = nullptr;
  loadedProperties = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // Unbuffered, so that every line written before a host fault ends the
  // program is seen.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  ::testing::InitGoogleTest(&argc, argv);
  if (!support::loadModule()) return 1;
  loadedMexFunction = support::exportOf<support::MexFunction>("mexFunction");
  loadedProperties = support::exportOf<decltype(&emlrtMexFcnProperties)>("emlrtMexFcnProperties");
  return RUN_ALL_TESTS();
}
