// GoogleTest tests of the Windows module against the test doubles of its
// host DLLs, run under Wine: main loads compositionList_mex.mexw64 by name
// with LoadLibrary and takes its entry points with GetProcAddress; the tests
// call mexFunction and emlrtMexFcnProperties and check the results bit for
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
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <gtest/gtest.h>
#include <windows.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "host/records.h"
#include "hosts/recording/recording.h"
#include "hosts/standin/log.h"
#include "hosts/standin/standin.h"

namespace {

using MexFunction = void (*)(std::int32_t, mxArray**, std::int32_t, const mxArray**);
using Properties = mxArray* (*)();

// The module as main loaded it.
HMODULE module = nullptr;
MexFunction mexFunction = nullptr;
Properties emlrtMexFcnProperties = nullptr;

FARPROC entry(const char* name) { return module ? GetProcAddress(module, name) : nullptr; }

// ---- Printing what came back, for the failure messages. -------------------------

std::string chainText(const recording::Record& record) {
  return record.chain.empty() ? "(none)" : standin::chainText(record.chain);
}

std::string positionText(const recording::Record& record) {
  if (!record.hasPosition) return "(none)";
  const recording::Position& at = record.position;
  return standin::positionText(at.functionName, at.line, at.column);
}

std::string recordText(const recording::Record& record) {
  std::string text = record.functionName + " " + record.identifier;
  for (const std::string& argument : record.arguments) text += " \"" + argument + "\"";
  return text + " at " + positionText(record) + " via " + chainText(record);
}

// ---- One call of mexFunction. -------------------------------------------------------

struct Outcome {
  bool raised;
  recording::Record error;
  std::string errorText;
  std::string unexpected;                   // an exception not of the host's error type
  std::vector<recording::Record> warnings;  // issued during this call
  mxArray* result;
};

// Calls mexFunction with scalar doubles made now; the inputs are destroyed
// after the call, the result is the caller's.
Outcome callModule(std::int32_t outputCount, const std::vector<double>& values) {
  std::vector<mxArray*> inputs;
  for (double value : values) inputs.push_back(recording::makeDouble(value));
  std::vector<const mxArray*> in(inputs.begin(), inputs.end());
  std::vector<mxArray*> outputs(outputCount > 1 ? static_cast<std::size_t>(outputCount) : 1u,
                                nullptr);
  const std::size_t warningsBefore = recording::warnings().size();
  Outcome outcome{false, {}, {}, {}, {}, nullptr};
  // The driver is the host here: it says how it calls the module, by the
  // name of the file it loaded.
  standin::beginEntryCall(
      {[] { return "compositionList_mex"; }, static_cast<std::int32_t>(in.size()), outputCount});
  try {
    mexFunction(outputCount, outputs.data(), static_cast<std::int32_t>(in.size()), in.data());
    outcome.result = outputs[0];
  } catch (const recording::Raised& raised) {
    outcome.raised = true;
    outcome.error = raised.record;
    outcome.errorText = raised.what();
  } catch (const std::exception& other) {
    outcome.unexpected = std::string("an exception not of the host's error type: ") + other.what();
  } catch (...) {
    outcome.unexpected = "an exception of an unknown type";
  }
  standin::endEntryCall();
  const std::vector<recording::Record> all = recording::warnings();
  outcome.warnings.assign(all.begin() + static_cast<std::ptrdiff_t>(warningsBefore), all.end());
  for (mxArray* input : inputs) recording::destroy(input);
  return outcome;
}

// The run-time and the host hold nothing once a call has ended, either way.
void expectNothingHeld() {
  EXPECT_EQ(standin::openBrackets(), 0) << "heap-reference brackets left open";
  EXPECT_EQ(standin::registeredReferences(), 0u) << "blocks left registered";
  EXPECT_EQ(recording::liveBlocks(), 0u) << "allocator blocks not freed";
  EXPECT_EQ(standin::runtimeStackDepth(), 0) << "the run-time stack was not left";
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

void expectResult(const ResultCase& c, const Outcome& outcome) {
  ASSERT_TRUE(outcome.unexpected.empty()) << outcome.unexpected;
  ASSERT_FALSE(outcome.raised) << "raised " << recordText(outcome.error);
  EXPECT_TRUE(outcome.warnings.empty()) << "issued " << recordText(outcome.warnings[0]);
  const mxArray* y = outcome.result;
  ASSERT_NE(y, nullptr) << "no result in output slot 0";
  EXPECT_EQ(recording::className(y), "double");
  EXPECT_FALSE(recording::isComplex(y));
  ASSERT_EQ(recording::dims(y), (std::vector<std::int32_t>{c.rows, c.columns}));
  const double* data = recording::doubleData(y);
  for (std::int32_t i = 0; i < c.rows; i++) {
    for (std::int32_t j = 0; j < c.columns; j++) {
      const double want = c.rowMajor[static_cast<std::size_t>(i * c.columns + j)];
      const double got = data[i + j * c.rows];
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
          << "element (" << i + 1 << "," << j + 1 << ") is " << got << ", not " << want;
    }
  }
  EXPECT_NE(recording::handedOverBlock(y), nullptr) << "the elements were copied, not handed over";
}

// ---- Errors. --------------------------------------------------------------------------

struct ErrorCase {
  const char* name;
  std::int32_t outputCount;
  std::vector<double> inputs;
  const char* identifier;
  std::vector<std::string> arguments;  // checked when not empty
  const char* chain;  // outermost first, as chainText writes it; checked when not empty
  bool checkPosition;
  recording::Position position;
  const char* warning;     // the one warning issued before the error, or ""
  const char* words = "";  // what the message says of the call, or ""
};

void expectError(const ErrorCase& c, const Outcome& outcome) {
  ASSERT_TRUE(outcome.unexpected.empty()) << outcome.unexpected;
  EXPECT_EQ(outcome.result, nullptr) << "stored a result";
  if (outcome.result != nullptr) recording::destroy(outcome.result);
  ASSERT_TRUE(outcome.raised) << "raised nothing";
  const recording::Record& e = outcome.error;
  EXPECT_EQ(e.identifier, c.identifier) << "raised " << recordText(e);
  if (!c.arguments.empty()) {
    EXPECT_EQ(e.arguments, c.arguments) << recordText(e);
  }
  if (!std::string(c.chain).empty()) {
    EXPECT_EQ(chainText(e), c.chain);
  }
  if (c.checkPosition) {
    EXPECT_TRUE(e.hasPosition && e.position.functionName == c.position.functionName &&
                e.position.line == c.position.line && e.position.column == c.position.column)
        << "position " << positionText(e);
  }
  EXPECT_FALSE(outcome.errorText.empty()) << "the error carries no message text";
  EXPECT_NE(outcome.errorText.find(c.words), std::string::npos) << outcome.errorText;

  if (std::string(c.warning).empty()) {
    EXPECT_TRUE(outcome.warnings.empty()) << "issued " << recordText(outcome.warnings[0]);
    return;
  }
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0].identifier, c.warning);
  // The warning is issued, and returns, before the error is raised.
  bool warnedFirst = false;
  for (const recording::Record& call : recording::calls()) {
    if (call.functionName == "warning") warnedFirst = true;
    if (call.identifier == c.identifier && call.functionName != "message") break;
  }
  EXPECT_TRUE(warnedFirst) << "the warning did not come before the error";
}

// clang-format off
const ErrorCase kErrorCases[] = {
    {"(1, Inf): the length of 1:Inf", 1, {1, INFINITY}, "Coder:MATLAB:pmaxsize", {},
     "compositionList 16 > colon 21 > colon 79 > colon 283 > colon 404",
     /*checkPosition=*/true, {"colon", "", 404, 15}, ""},
    {"(0, 3): n below 1", 1, {0, 3}, "MATLAB:nchoosek:InvalidArg2", {}, "", false, {}, ""},
    {"one input", 1, {3}, "EMLRT:runTime:WrongNumberOfInputs", {"2", "compositionList"}, "",
     false, {}, "", "compositionList_mex was called with 1 input; call it as compositionList_mex(n, L1)."},
    {"three inputs, two outputs", 2, {3, 2, 1}, "EMLRT:runTime:WrongNumberOfInputs",
     {"2", "compositionList"}, "", false, {}, "", "compositionList_mex was called with 3 inputs"},
    {"two outputs", 2, {3, 2}, "EMLRT:runTime:TooManyOutputArguments", {"compositionList"}, "",
     false, {}, "", "compositionList_mex was called with 2 outputs; it gives one"},
    {"(31, 40): the warning, then the size", 1, {31, 40}, "EMLRT:runTime:NonNegativeSize", {}, "",
     false, {}, "Coder:MATLAB:nchoosek_LargeCoefficient",
     "the result would have 55,347,740,058,143,507,128 rows"},
};
// clang-format on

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

bool sameValues(const mxArray* a, const mxArray* b) {
  if (recording::dims(a) != recording::dims(b)) return false;
  std::size_t count = 1;
  for (std::int32_t d : recording::dims(a)) count *= static_cast<std::size_t>(d);
  return std::memcmp(recording::doubleData(a), recording::doubleData(b), count * sizeof(double)) ==
         0;
}

// The next calls after any failure: a result, and a raise of the module's
// own; `kept` arrays are the caller's.
void expectTheSessionGoesOn(std::size_t kept) {
  Outcome next = callModule(1, {kThreeTwo.n, kThreeTwo.L1});
  expectResult(kThreeTwo, next);
  if (next.result != nullptr) recording::destroy(next.result);
  const Outcome raised = callModule(1, {0, 2});
  EXPECT_TRUE(raised.raised && raised.error.identifier == "MATLAB:nchoosek:InvalidArg2")
      << "the next raise: " << recordText(raised.error) << raised.unexpected;
  expectNothingHeld();
  EXPECT_EQ(recording::liveArrays(), kept);
}

// The k-th host allocation of the call fails, for k = 1, 2, ... until the
// call completes untouched: the call ends with the out-of-memory error (at
// the module's site for a block, from the run-time call that made it for an
// array), or as it ends untouched; either way nothing is held after it.
void sweepHostAllocations(const SweepCase& c) {
  recording::failAllocationsAbove(c.refusedAbove);
  const std::size_t start = recording::hostAllocationCount();
  Outcome natural = callModule(1, {c.n, c.L1});
  const std::size_t total = recording::hostAllocationCount() - start;
  ASSERT_TRUE(natural.unexpected.empty()) << natural.unexpected;
  ASSERT_EQ(natural.raised ? natural.error.identifier : "", c.naturalEnd);
  const std::size_t kept = natural.result != nullptr ? 1 : 0;  // the untouched call's result
  std::size_t atSites = 0;
  std::size_t atCalls = 0;
  for (std::size_t k = 1;; k++) {
    SCOPED_TRACE(::testing::Message() << "host allocation " << k);
    const std::size_t before = recording::hostAllocationCount();
    recording::failHostAllocation(k);
    Outcome outcome = callModule(1, {c.n, c.L1});
    const bool failed = recording::hostAllocationCount() - before >= k;
    recording::failHostAllocation(0);
    ASSERT_TRUE(outcome.unexpected.empty()) << outcome.unexpected;
    if (!failed) {
      EXPECT_EQ(outcome.raised ? outcome.error.identifier : "", c.naturalEnd);
      if (outcome.result != nullptr) {
        EXPECT_TRUE(sameValues(outcome.result, natural.result));
        recording::destroy(outcome.result);
      }
      EXPECT_EQ(k, total + 1) << "the call made another number of allocations untouched";
      break;
    }
    ASSERT_TRUE(outcome.raised) << "returned although allocation " << k << " failed";
    EXPECT_EQ(outcome.error.identifier, "EMLRT:runTime:OutOfMemory") << recordText(outcome.error);
    EXPECT_EQ(outcome.result, nullptr);
    (outcome.error.functionName == "emlrtHeapAllocationErrorR2012b" ? atSites : atCalls)++;
    expectNothingHeld();
    EXPECT_EQ(recording::liveArrays(), kept) << "arrays left behind";
    expectTheSessionGoesOn(kept);
  }
  if (natural.result != nullptr) recording::destroy(natural.result);
  recording::failAllocationsAbove(0);
  const std::string summary = std::to_string(total) +
                              " host allocations, each failed in turn: " + std::to_string(atSites) +
                              " ended at the module's site, " + std::to_string(atCalls) +
                              " at the run-time call that made an array";
  std::printf("(%g, %g): %s\n", c.n, c.L1, summary.c_str());
}

// ---- The properties report. -------------------------------------------------------------

void expectReport() {
  mxArray* report = nullptr;
  try {
    report = emlrtMexFcnProperties();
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
    ASSERT_NE(mexFunction, nullptr) << "the module is not loaded";
    recording::reset();
  }
};

TEST(Module, ExportsItsEntryPointsByName) {
  ASSERT_NE(module, nullptr);
  for (const char* name :
       {"mexFunction", "emlrtMexFcnProperties", "compositionList", "compositionList_initialize",
        "compositionList_terminate", "compositionList_atexit"}) {
    EXPECT_NE(entry(name), nullptr) << name;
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
    expectNothingHeld();
    EXPECT_EQ(recording::liveArrays(), 0u);
    EXPECT_EQ(standin::rootHandlesLive(), 0) << "a root handle outlived the call";
  }
}

using Errors = ModuleTest;
TEST_F(Errors, CarryIdentifierArgumentsChainAndPosition) {
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.name);
    expectError(c, callModule(c.outputCount, c.inputs));
    expectNothingHeld();
  }
}

// The catalogue of this DLL names its places by its own copy of the
// module's position records: the module's raise still finds its sentence.
TEST_F(Errors, SayWhatInTheCallCausedThem) {
  const Outcome outcome = callModule(1, {1, INFINITY});
  ASSERT_TRUE(outcome.raised) << outcome.unexpected;
  EXPECT_NE(outcome.errorText.find(" Here the vector is 1:(n + L1 - 1)"), std::string::npos)
      << outcome.errorText;
  expectNothingHeld();
}

// No reset between the failing call and the next: whatever the error left
// would be seen by the next call.
TEST_F(Errors, LeaveNothingHeldAndTheNextCallSucceeds) {
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.name);
    Outcome failed = callModule(c.outputCount, c.inputs);
    EXPECT_TRUE(failed.raised);
    if (failed.result != nullptr) recording::destroy(failed.result);
    expectNothingHeld();
    Outcome next = callModule(1, {kThreeTwo.n, kThreeTwo.L1});
    expectResult(kThreeTwo, next);
    if (next.result != nullptr) recording::destroy(next.result);
    expectNothingHeld();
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
  EXPECT_NE(FreeLibrary(module), 0) << "FreeLibrary failed";
  module = nullptr;
  mexFunction = nullptr;
  emlrtMexFcnProperties = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // Unbuffered, so that every line written before a host fault ends the
  // program is seen.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  ::testing::InitGoogleTest(&argc, argv);
  module = LoadLibraryA("compositionList_mex.mexw64");
  if (module == nullptr) {
    std::printf("LoadLibrary(compositionList_mex.mexw64) failed: error %lu\n", GetLastError());
    return 1;
  }
  mexFunction = reinterpret_cast<MexFunction>(reinterpret_cast<void (*)()>(entry("mexFunction")));
  emlrtMexFcnProperties =
      reinterpret_cast<Properties>(reinterpret_cast<void (*)()>(entry("emlrtMexFcnProperties")));
  return RUN_ALL_TESTS();
}
