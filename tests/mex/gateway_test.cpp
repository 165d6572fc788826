// The gateway and the argument marshalling through the recording host: the
// count errors, the argument checks, the hand-over of the result block, the
// life cycle of every call, and nothing left live after any call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "host/emlrt.h"
#include "hosts/recording/recording.h"
#include "hosts/standin/standin.h"
#include "mex/exports.h"
#include "runtime/positions.h"
#include "tests/support/call.h"
#include "tests/support/cases.h"
#include "tests/support/chains.h"
#include "tests/support/support.h"

namespace {

mxArray* const kUntouched = reinterpret_cast<mxArray*>(0x1);

class GatewayTest : public support::HostTest {
 protected:
  void TearDown() override {
    for (mxArray* array : inputs_) recording::destroy(array);
    for (mxArray* array : outputs_)
      if (array != kUntouched && array != nullptr) recording::destroy(array);
    HostTest::TearDown();
  }

  // Calls mexFunction with the given inputs (owned by the fixture) and
  // three output slots that start untouched; the host notes the call under
  // `calledName` where one is given.
  support::Outcome call(std::int32_t outputCount, std::vector<mxArray*> inputs,
                        const char* (*calledName)() = nullptr) {
    inputs_ = std::move(inputs);
    outputs_.assign(3, kUntouched);
    const std::vector<const mxArray*> in(inputs_.begin(), inputs_.end());
    return support::callModule(in, outputs_,
                               {.outputCount = outputCount, .calledName = calledName});
  }

  // Calls and returns the raise it ended in (a failure when it returned).
  recording::Raised callRaising(std::int32_t outputCount, std::vector<mxArray*> inputs,
                                const char* (*calledName)() = nullptr) {
    support::Outcome outcome = call(outputCount, std::move(inputs), calledName);
    EXPECT_EQ(outcome.unexpected, "");
    recording::Raised raised;
    if (outcome.raised) raised.record = std::move(*outcome.raised);
    if (!outcome.raised) ADD_FAILURE() << "the call did not raise";
    return raised;
  }

  // Destroys the inputs of the last call, as its caller does.
  void destroyInputs() {
    for (mxArray* array : inputs_) recording::destroy(array);
    inputs_.clear();
  }

  std::vector<mxArray*> inputs_;
  std::vector<mxArray*> outputs_;
};

TEST_F(GatewayTest, ValidCallHandsTheFilledBlockOverWithoutCopying) {
  EXPECT_TRUE(call(1, {recording::makeDouble(3), recording::makeDouble(2)}).returned());
  const mxArray* y = outputs_[0];
  ASSERT_NE(y, kUntouched);
  EXPECT_EQ(recording::className(y), "double");
  EXPECT_FALSE(recording::isComplex(y));
  EXPECT_EQ(recording::dims(y), (std::vector<std::int32_t>{6, 3}));
  const double expected[18] = {0, 0, 0, 1, 1, 2, 0, 1, 2, 0, 1, 0, 2, 1, 0, 1, 0, 0};
  for (int i = 0; i < 18; i++) EXPECT_EQ(recording::doubleData(y)[i], expected[i]) << i;

  // The data is the block of the run-time allocator that mxSetData was given.
  EXPECT_NE(recording::handedOverBlock(y), nullptr);
  EXPECT_EQ(recording::handedOverBlock(y), static_cast<const void*>(recording::doubleData(y)));
  const std::vector<std::string>& log = recording::hostLog();
  auto setData = std::find_if(log.begin(), log.end(), [](const std::string& line) {
    return line.starts_with("mxSetData");
  });
  ASSERT_NE(setData, log.end());

  EXPECT_EQ(outputs_[1], kUntouched);
  EXPECT_EQ(standin::rootHandlesLive(), 0);
  EXPECT_EQ(standin::runtimeStackDepth(), 0);
}

// The result block has one owner at every instant: from mxSetData on it is
// the output array's, so a failure while that array is completed releases
// the rest of the result and not the block (which would end the test
// program: a block that belongs to an array was released).
TEST_F(GatewayTest, AFailureAfterTheHandOverLeavesTheBlockWithTheArray) {
  recording::failNextDimensions();
  const recording::Raised raised =
      callRaising(1, {recording::makeDouble(3), recording::makeDouble(2)});
  EXPECT_EQ(raised.record.identifier, "EMLRT:runTime:OutOfMemory");
  EXPECT_EQ(raised.record.functionName, "emlrtSetDimensions");
  EXPECT_EQ(outputs_[0], kUntouched);
  EXPECT_EQ(recording::liveBlocks(), 0u);
  // The inputs, and the output array with its block, which the host
  // destroys with the call.
  EXPECT_EQ(recording::liveArrays(), 3u);
}

TEST_F(GatewayTest, SlotZeroIsWrittenAlsoForNoOutput) {
  EXPECT_TRUE(call(0, {recording::makeDouble(1), recording::makeDouble(1)}).returned());
  ASSERT_NE(outputs_[0], kUntouched);
  EXPECT_EQ(recording::dims(outputs_[0]), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(outputs_[1], kUntouched);
  EXPECT_EQ(outputs_[2], kUntouched);
}

struct CountCase {
  std::int32_t outputCount;
  std::int32_t inputCount;
  const support::ExpectedRaise& raise;  // no chain, no position
  const char* logged;                   // the raise as the host-call log shows it
};

TEST_F(GatewayTest, CountErrorsInputCountFirst) {
  const support::ExpectedRaise& inputs = support::kWrongNumberOfInputsRaise;
  const support::ExpectedRaise& outputs = support::kTooManyOutputsRaise;
  // clang-format off
  const CountCase cases[] = {
      {1, 0, inputs,  "EMLRT:runTime:WrongNumberOfInputs 5"},
      {1, 1, inputs,  "EMLRT:runTime:WrongNumberOfInputs 5"},
      {0, 3, inputs,  "EMLRT:runTime:WrongNumberOfInputs 5"},
      {2, 1, inputs,  "EMLRT:runTime:WrongNumberOfInputs 5"},
      {2, 2, outputs, "EMLRT:runTime:TooManyOutputArguments 3"},
      {5, 2, outputs, "EMLRT:runTime:TooManyOutputArguments 3"},
  };
  // clang-format on
  for (const CountCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.outputCount << " outputs, " << c.inputCount << " inputs");
    const support::RowScope row;
    std::vector<mxArray*> in;
    for (int i = 0; i < c.inputCount; i++) in.push_back(recording::makeDouble(1));
    const recording::Raised raised = callRaising(c.outputCount, in);
    support::expectRaise(raised.record, c.raise);
    EXPECT_NE(recording::hostLog().back().find(c.logged), std::string::npos)
        << recording::hostLog().back();
    EXPECT_EQ(outputs_[0], kUntouched);  // nothing stored
    EXPECT_EQ(recording::exitRoutineRegistrations(), 1u);
    EXPECT_EQ(standin::rootHandlesLive(), 1);  // terminate is skipped
    destroyInputs();
  }
}

// The run-time notes what its messages give of the call: the inputs that
// the argument checks accepted, the bytes of an allocation that failed, and
// what the host says of the call it makes (here a host that names it
// "recorded_entry"); each call starts with nothing noted.
TEST_F(GatewayTest, MessagesGiveTheFiguresOfTheCall) {
  const recording::Raised rows =
      callRaising(1, {recording::makeDouble(21), recording::makeDouble(20)});
  EXPECT_NE(
      std::string(rows.what()).find("nchoosek(40, 20): the result would have 137,846,528,820 rows"),
      std::string::npos)
      << rows.what();
  destroyInputs();

  // The next call has noted nothing yet: a check of its own reads as if
  // no input had been accepted, though the last call's were.
  const RuntimeFrame working{&kCompositionList16, nullptr, &root};
  void* slot = nullptr;
  emlrtCreateRootTLS(&slot, nullptr, nullptr, 1);
  const std::optional<recording::Raised> fresh = support::raiseOf(
      [&] { emlrtNonNegativeCheckR2012b(-2147483648.0, &kNchoosek54_52NonNegative, &working); });
  emlrtDestroyRootTLS(&slot);
  ASSERT_TRUE(fresh.has_value());
  EXPECT_NE(std::string(fresh->what()).find("which is 2^31 or more"), std::string::npos)
      << fresh->what();

  recording::failAllocationsAbove(std::size_t{1} << 30);
  const recording::Raised memory =
      callRaising(1, {recording::makeDouble(1), recording::makeDouble(5e8)});
  EXPECT_NE(std::string(memory.what())
                .find("1:(n + L1 - 1), of 500,000,000 elements (4,000,000,000 bytes): the "
                      "allocation that failed asked for 4,294,967,296 bytes"),
            std::string::npos)
      << memory.what();
  recording::failAllocationsAbove(0);
  destroyInputs();

  // A count error says what the host passed, and only while it says so.
  const recording::Raised counted =
      callRaising(1, {recording::makeDouble(21)}, [] { return "recorded_entry"; });
  EXPECT_EQ(std::string(counted.what()),
            "compositionList takes exactly 2 input arguments. recorded_entry was called with 1 "
            "input; call it as recorded_entry(n, L1).");
  destroyInputs();
  const recording::Raised uncounted = callRaising(1, {recording::makeDouble(21)});
  EXPECT_EQ(std::string(uncounted.what()), "compositionList takes exactly 2 input arguments.");
  destroyInputs();
}

struct ArgumentCase {
  const char* what;
  mxArray* (*make)();
};

TEST_F(GatewayTest, ArgumentCheckNamesTheFirstBadArgument) {
  // clang-format off
  const ArgumentCase bad[] = {
      {"complex", [] { return recording::makeComplex(3, 1); }},
      {"int32", [] { return recording::makeInt32(3); }},
      {"char", [] { return recording::makeChar("3"); }},
      {"logical", [] { return recording::makeLogical(true); }},
      {"1x2", [] { return recording::makeDoubleMatrix(1, 2); }},
      {"empty", [] { return recording::makeDoubleMatrix(0, 0); }},
  };
  // clang-format on
  struct Placement {
    bool nBad, L1Bad;
    const char* named;
  };
  const Placement placements[] = {{true, false, "n"}, {false, true, "L1"}, {true, true, "n"}};
  for (const ArgumentCase& c : bad) {
    for (const Placement& p : placements) {
      SCOPED_TRACE(::testing::Message() << c.what << " value, error names " << p.named);
      const support::RowScope row;
      mxArray* n = p.nBad ? c.make() : recording::makeDouble(3);
      mxArray* L1 = p.L1Bad ? c.make() : recording::makeDouble(2);
      const recording::Raised raised = callRaising(1, {n, L1});
      EXPECT_TRUE(raised.record.identifier.starts_with("EMLRT:runTime:"))
          << raised.record.identifier;
      ASSERT_FALSE(raised.record.arguments.empty());
      EXPECT_EQ(raised.record.arguments[0], p.named);
      EXPECT_EQ(outputs_[0], kUntouched);
      destroyInputs();
      EXPECT_EQ(recording::liveArrays(), 0u);
    }
  }
}

TEST_F(GatewayTest, ErrorInTheComputationLeavesNothingLive) {
  const recording::Raised raised =
      callRaising(1, {recording::makeDouble(1), recording::makeDouble(INFINITY)});
  EXPECT_EQ(raised.record.identifier, "Coder:MATLAB:pmaxsize");
  EXPECT_EQ(standin::registeredReferences(), 0u);
  destroyInputs();
  EXPECT_EQ(recording::liveArrays(), 0u);
}

TEST_F(GatewayTest, EachCallHasItsOwnRootHandleAndRegistersTheExitRoutine) {
  EXPECT_TRUE(call(1, {recording::makeDouble(2), recording::makeDouble(3)}).returned());
  recording::destroy(outputs_[0]);
  destroyInputs();  // each call's inputs are its own
  callRaising(1, {recording::makeDouble(0), recording::makeDouble(3)});  // InvalidArg2
  destroyInputs();
  EXPECT_TRUE(call(1, {recording::makeDouble(2), recording::makeDouble(3)}).returned());
  EXPECT_EQ(recording::dims(outputs_[0]), (std::vector<std::int32_t>{4, 2}));
  EXPECT_EQ(standin::rootHandlesCreated(), 3);
  EXPECT_EQ(standin::rootHandlesLive(), 0);  // the failed call's handle was replaced
  EXPECT_EQ(recording::exitRoutineRegistrations(), 3u);
  EXPECT_EQ(recording::liveBlocks(), 0u);

  // The exit routine makes a handle of its own and destroys it.
  recording::runExitRoutines();
  EXPECT_EQ(standin::rootHandlesCreated(), 4);
  EXPECT_EQ(standin::rootHandlesLive(), 0);
  EXPECT_EQ(standin::runtimeStackDepth(), 0);
}

// The result's header is a call's first allocation, its sizes the second;
// either failing is reported at the marshalling site, outside every frame.
TEST_F(GatewayTest, NoMemoryForTheResultArrayIsReportedAtTheMarshallingSite) {
  const std::vector<support::AllocationSite>& sites = support::resultArrayAllocations();
  for (std::size_t i = 0; i < sites.size(); i++) {
    SCOPED_TRACE(sites[i].what);
    const support::RowScope row;
    recording::failAllocation(1 + i);
    const recording::Raised raised =
        callRaising(1, {recording::makeDouble(3), recording::makeDouble(2)});
    EXPECT_EQ(raised.record.identifier, "EMLRT:runTime:OutOfMemory");
    EXPECT_TRUE(raised.record.chain.empty());
    EXPECT_EQ(raised.record.position, sites[i].position);
    EXPECT_EQ(raised.record.position.functionName, "_coder_compositionList_api");
    destroyInputs();
  }
}

}  // namespace
