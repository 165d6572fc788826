// The raising routines through the stand-in run-time: the loop-overflow
// error's message call at eml_int_forloop_overflow_check 75:9 and error call
// at 74:15, each under the given chain plus its own site, and the warning
// that returns after its message (eml_warning 16:13) and warning (16:5).
#include "runtime/diagnostics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/emlrt.h"
#include "hosts/recording/recording.h"
#include "hosts/standin/standin.h"
#include "runtime/dynamic_array.h"
#include "runtime/positions.h"
#include "tests/support/chains.h"
#include "tests/support/support.h"

namespace {

using support::raiseOf;

using support::Chain;
using support::chainOf;
using support::positionOf;

class DiagnosticsTest : public support::HostTest {
 protected:
  // compositionList 16 > nchoosek 58 > eml_int_forloop_overflow_check 22,
  // the frame of the loop over rows in the combination generation.
  const RuntimeFrame working{&kCompositionList16, nullptr, &root};
  const RuntimeFrame loop{&kNchoosek58, nullptr, &working};
  const RuntimeFrame check{&kForloopOverflowCheck22, nullptr, &loop};
};

TEST_F(DiagnosticsTest, LoopOverflowCallsMessageThenError) {
  const std::optional<recording::Raised> e = raiseOf([&] { raiseForLoopOverflow(&check); });
  ASSERT_TRUE(e.has_value());
  ASSERT_EQ(recording::calls().size(), 2u);
  const recording::Record& message = recording::calls()[0];
  const recording::Record& error = recording::calls()[1];

  EXPECT_EQ(message.functionName, "message");
  EXPECT_EQ(message.identifier, "Coder:toolbox:int_forloop_overflow");
  EXPECT_EQ(message.arguments, std::vector<std::string>{"coder.internal.indexInt"});
  EXPECT_EQ(message.chain, support::kLoopOverflowMessage);
  EXPECT_EQ(message.position, positionOf(kForloopOverflowCheck75_9));

  EXPECT_EQ(error.functionName, "error");
  EXPECT_EQ(error.identifier, "Coder:toolbox:int_forloop_overflow");
  EXPECT_EQ(error.arguments, std::vector<std::string>{"coder.internal.indexInt"});
  EXPECT_EQ(error.chain, support::kLoopOverflowError);
  EXPECT_EQ(error.position, positionOf(kForloopOverflowCheck74_15));
  EXPECT_TRUE(error.hasPosition);

  // The raise is the error call; the texts were the host's to read.
  EXPECT_EQ(e->record.functionName, "error");
  EXPECT_EQ(e->record.chain, error.chain);
  EXPECT_NE(std::string(e->what()).find("coder.internal.indexInt"), std::string::npos);
  EXPECT_EQ(recording::liveArrays(), 0u);  // identifier, argument and message all moved
}

// The loop-level form builds the two frames below the caller's itself: the
// same calls as raising from the hand-made chain above.
TEST_F(DiagnosticsTest, LoopOverflowBelowALoopSiteGivesTheSameChains) {
  const std::optional<recording::Raised> e =
      raiseOf([&] { raiseForLoopOverflowBelow(&working, &kNchoosek58); });
  ASSERT_TRUE(e.has_value());
  ASSERT_EQ(recording::calls().size(), 2u);
  EXPECT_EQ(recording::calls()[0].chain, support::kLoopOverflowMessage);
  EXPECT_EQ(recording::calls()[1].chain, support::kLoopOverflowError);
  EXPECT_EQ(e->record.identifier, "Coder:toolbox:int_forloop_overflow");
}

TEST_F(DiagnosticsTest, LargeCoefficientWarnsAndReturns) {
  const RuntimeFrame coefficient{&kNchoosek116, nullptr, &working};
  warnLargeCoefficient(&coefficient);
  const Chain chain = chainOf({&kCompositionList16, &kNchoosek116, &kEmlWarning16});
  ASSERT_EQ(recording::calls().size(), 2u);
  EXPECT_EQ(recording::calls()[0].functionName, "message");
  EXPECT_EQ(recording::calls()[0].chain, chain);
  EXPECT_EQ(recording::calls()[0].position, positionOf(kEmlWarning16_13));
  EXPECT_EQ(recording::calls()[1].functionName, "warning");
  EXPECT_EQ(recording::calls()[1].chain, chain);
  EXPECT_EQ(recording::calls()[1].position, positionOf(kEmlWarning16_5));

  const std::vector<recording::Record> warnings = recording::warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].identifier, "Coder:MATLAB:nchoosek_LargeCoefficient");
  EXPECT_TRUE(warnings[0].arguments.empty());
  EXPECT_EQ(recording::liveArrays(), 0u);
}

// A raise from inside nested brackets releases every registered array, the
// inner bracket's first, and leaves no bracket open.
TEST_F(DiagnosticsTest, RaiseReleasesEveryRegisteredArray) {
  DynamicArray* outer = nullptr;
  DynamicArray* inner = nullptr;
  DynamicArray* freedAlready = nullptr;
  emlrtHeapReferenceStackEnterFcnR2012b(&root);
  initArray(&root, &outer, 2, &kCompositionList1_14, true);
  emlrtHeapReferenceStackEnterFcnR2012b(&working);
  initArray(&working, &freedAlready, 2, &kCompositionList16_1, true);
  initArray(&working, &inner, 1, &kCompositionList16_1, true);
  inner->dims[0] = 40;
  ensureCapacity(&working, inner, 0, 8, &kCompositionList16_1);
  freeArray(&freedAlready);
  ASSERT_EQ(standin::registeredReferences(), 3u);
  const std::size_t before = recording::hostLog().size();

  const std::optional<recording::Raised> e = raiseOf([&] {
    emlrtErrorWithMessageIdR2012b(&working, &kEmlError20_5, "MATLAB:nchoosek:KOutOfRange", 0);
  });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->record.identifier, "MATLAB:nchoosek:KOutOfRange");
  EXPECT_EQ(e->record.functionName, "emlrtErrorWithMessageIdR2012b");
  EXPECT_EQ(e->record.chain, chainOf({&kCompositionList16}));
  EXPECT_EQ(e->record.position.line, 20);
  EXPECT_EQ(outer, nullptr);
  EXPECT_EQ(inner, nullptr);
  EXPECT_EQ(standin::registeredReferences(), 0u);

  // inner (#5 header, #6 dims, #7 elements) before outer (#1, #2); the
  // array freed on the normal path (#3, #4) is skipped.
  const std::vector<std::string> releases(
      recording::hostLog().begin() + static_cast<long>(before) + 1, recording::hostLog().end());
  EXPECT_EQ(releases,
            (std::vector<std::string>{"emlrtFreeMex #7", "emlrtFreeMex #6", "emlrtFreeMex #5",
                                      "emlrtFreeMex #2", "emlrtFreeMex #1"}));
}

}  // namespace
