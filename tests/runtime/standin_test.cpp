// The stand-in run-time's own checks, errors and bookkeeping over the
// recording host: the argument check (class, then complexity, then size),
// the non-negative check's text (-2147483648), the count errors' message
// arguments, root handles, failure injection, the hand-over of a block, and
// its boundary: a failure inside a run-time call ends the call as a raise.
#include "hosts/standin/standin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/emlrt.h"
#include "host/mathutil.h"
#include "host/mex.h"
#include "host/mx.h"
#include "hosts/recording/recording.h"
#include "hosts/standin/catalogue.h"
#include "runtime/positions.h"
#include "tests/support/support.h"

namespace {

using support::raiseOf;

using StandinTest = support::HostTest;

// Most rows break one rule only, but the char row "ab" is also 1-by-2: it must be reported as a
// wrong class, which shows that the class is tested before the size.
TEST_F(StandinTest, ArgumentCheckTestsClassThenComplexityThenSize) {
  struct Case {
    const char* label;
    mxArray* (*make)();
    const char* identifier;  // null: the check passes
    std::vector<std::string> arguments;
  };
  // clang-format off
  const Case cases[] = {
      {"real double scalar", [] { return recording::makeDouble(2); }, nullptr, {}},
      {"char", [] { return recording::makeChar("ab"); }, "EMLRT:runTime:WrongClass",
       {"n", "double", "char"}},
      {"int32", [] { return recording::makeInt32(2); }, "EMLRT:runTime:WrongClass",
       {"n", "double", "int32"}},
      {"complex", [] { return recording::makeComplex(1, 2); }, "EMLRT:runTime:ComplexMismatch",
       {"n"}},
      {"1-by-2", [] { return recording::makeDoubleMatrix(1, 2); }, "EMLRT:runTime:WrongSize",
       {"n", "1x1", "1x2"}},
      {"empty", [] { return recording::makeDoubleMatrix(0, 0); }, "EMLRT:runTime:WrongSize",
       {"n", "1x1", "0x0"}},
  };
  // clang-format on
  const ArgumentIdentifier n{"n", nullptr};
  const RuntimeFrame working{&kCompositionList16, nullptr, &root};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const support::RowScope row;
    const mxArray* input = c.make();
    if (c.identifier == nullptr) {
      // The rank 0 and null dimensions ask for a scalar, which is why the size rows below expect
      // "1x1" in their messages.
      emlrtCheckBuiltInR2012b(&working, &n, input, "double", false, 0, nullptr);
      EXPECT_TRUE(recording::calls().empty());
      continue;
    }
    const std::optional<recording::Raised> e =
        raiseOf([&] { emlrtCheckBuiltInR2012b(&working, &n, input, "double", false, 0, nullptr); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->record.identifier, c.identifier);
    EXPECT_EQ(e->record.arguments, c.arguments);
    EXPECT_EQ(e->record.functionName, "emlrtCheckBuiltInR2012b");
    // The check is given a frame but no site of its own, so the record has a chain and no
    // position.
    EXPECT_FALSE(e->record.hasPosition);
    EXPECT_EQ(e->record.chain, (std::vector<recording::Site>{{"compositionList", 16}}));
    EXPECT_NE(std::string(e->what()).find("'n'"), std::string::npos) << e->what();
  }
}

// The rows cover both sides of zero. Negative zero counts as non-negative and comes back, while
// -0.5 is refused although it would truncate to zero.
TEST_F(StandinTest, NonNegativeCheckReturnsTheValueOrRaisesWithItsText) {
  struct Case {
    double value;
    const char* text;  // null: returned
  };
  const Case cases[] = {
      {0.0, nullptr}, {-0.0, nullptr}, {7.0, nullptr},      {-2147483648.0, "-2147483648"},
      {-1.0, "-1"},   {-0.5, "-0.5"},  {-INFINITY, "-inf"},
  };
  const RuntimeFrame working{&kCompositionList16, nullptr, &root};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const support::RowScope row;
    if (c.text == nullptr) {
      // Comparing bits rather than values matters for -0.0, which equals 0.0 under == but must
      // come back with its sign.
      EXPECT_EQ(support::bitsOf(
                    emlrtNonNegativeCheckR2012b(c.value, &kNchoosek54_52NonNegative, &working)),
                support::bitsOf(c.value));
      continue;
    }
    const std::optional<recording::Raised> e = raiseOf(
        [&] { emlrtNonNegativeCheckR2012b(c.value, &kNchoosek54_52NonNegative, &working); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->record.identifier, "EMLRT:runTime:NonNegativeSize");
    // The value must be written out in full, so -2147483648 appears with all its digits and not in
    // exponent form.
    EXPECT_EQ(e->record.arguments, std::vector<std::string>{c.text});
    EXPECT_EQ(e->record.position, support::positionOf(kNchoosek54_52NonNegative));
  }
}

TEST_F(StandinTest, CountErrorsCarryTheirArgumentValues) {
  // The characters come without a terminator: only the given length counts.
  const char name[] = "compositionList_mex";
  // The number after the identifier counts the arguments that follow: 5 here, 3 in the second call
  // below. The text is passed as a length and a pointer, so 15 picks "compositionList" out of the
  // longer name and drops "_mex".
  const std::optional<recording::Raised> wrongInputs = raiseOf([&] {
    emlrtErrMsgIdAndTxt(&root, "EMLRT:runTime:WrongNumberOfInputs", 5, 12, 2, 4, 15, name);
  });
  ASSERT_TRUE(wrongInputs.has_value());
  EXPECT_EQ(wrongInputs->record.functionName, "emlrtErrMsgIdAndTxt");
  EXPECT_EQ(wrongInputs->record.arguments, (std::vector<std::string>{"2", "compositionList"}));
  EXPECT_FALSE(wrongInputs->record.hasPosition);
  EXPECT_TRUE(wrongInputs->record.chain.empty());
  EXPECT_EQ(std::string(wrongInputs->what()), "compositionList takes exactly 2 input arguments.");

  const std::optional<recording::Raised> tooMany = raiseOf(
      [&] { emlrtErrMsgIdAndTxt(&root, "EMLRT:runTime:TooManyOutputArguments", 3, 4, 15, name); });
  ASSERT_TRUE(tooMany.has_value());
  EXPECT_EQ(tooMany->record.arguments, std::vector<std::string>{"compositionList"});
  // Both raises are recorded as calls, one each, and nothing clears the record between them.
  EXPECT_EQ(recording::calls().size(), 2u);
}

// The limit is that of an unsigned 32-bit value. 65536 times 65535 is 4294901760 and still fits;
// 65536 times 65536 is 2^32, one past the largest value, 4294967295.
TEST_F(StandinTest, SizeProductRaisesOnlyBeyondThirtyTwoBits) {
  EXPECT_EQ(emlrtSizeMulR2012b(65536, 65535, &kColon284_1, &root), 4294901760u);
  const std::optional<recording::Raised> e =
      raiseOf([&] { emlrtSizeMulR2012b(65536, 65536, &kColon284_1, &root); });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->record.identifier, "EMLRT:runTime:SizeOverflow");
  EXPECT_EQ(e->record.position.line, 284);
}

// The check compares the caller's iteration count with the one that start, step and end give. From
// 1 by 1 to 5 is 5 rounds, from 1 to 0 is none, and both pass; claiming 4 rounds for the first
// range raises.
TEST_F(StandinTest, LoopVectorCheckAcceptsTheCountOfItsRange) {
  emlrtForLoopVectorCheckR2012b(1.0, 1.0, 5.0, kDoubleClass, 5, &kNchoosek103_13, &root);
  emlrtForLoopVectorCheckR2012b(1.0, 1.0, 0.0, kDoubleClass, 0, &kNchoosek103_13, &root);
  const std::optional<recording::Raised> e = raiseOf([&] {
    emlrtForLoopVectorCheckR2012b(1.0, 1.0, 5.0, kDoubleClass, 4, &kNchoosek103_13, &root);
  });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->record.identifier, "EMLRT:runTime:ForLoopVector");
  EXPECT_EQ(e->record.position.column, 13);
}

// The second creation finds a handle still in the slot and replaces it. Two handles have then been
// created but only one is live, so the stale one was released rather than leaked.
TEST_F(StandinTest, RootHandlesAreUniqueAndAFailedCallsHandleIsReplaced) {
  void* slot = nullptr;
  emlrtCreateRootTLS(&slot, nullptr, nullptr, 1);
  void* first = slot;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(emlrtFirstTimeR2012b(slot));
  // A call that ended in an error never destroyed its handle.
  emlrtCreateRootTLS(&slot, nullptr, nullptr, 1);
  EXPECT_NE(slot, first);
  // Being first is not a property of the handle: the new handle answers false because the question
  // was already answered once for the earlier one.
  EXPECT_FALSE(emlrtFirstTimeR2012b(slot));
  EXPECT_EQ(standin::rootHandlesCreated(), 2);
  EXPECT_EQ(standin::rootHandlesLive(), 1);
  emlrtDestroyRootTLS(&slot);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(standin::rootHandlesLive(), 0);
}

// Nothing here leaves the run-time stack after entering it; the raise alone has to bring the depth
// back from 1 to 0.
TEST_F(StandinTest, RaiseEndsTheRunTimeStack) {
  emlrtEnterRtStackR2012b(&root);
  EXPECT_EQ(standin::runtimeStackDepth(), 1);
  raiseOf([&] { emlrtHeapAllocationErrorR2012b(&kCompositionList1_14, &root); });
  EXPECT_EQ(standin::runtimeStackDepth(), 0);
}

TEST_F(StandinTest, FailureInjectionFailsTheChosenAllocations) {
  // This fails one allocation, the second from here, and the third succeeds again without a reset.
  recording::failAllocation(2);
  void* first = emlrtMallocMex(8);
  void* second = emlrtMallocMex(8);
  void* third = emlrtCallocMex(2, 4);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(third, nullptr);
  // The limit is in bytes and inclusive: 100 bytes pass, while 101 elements of 1 byte fail.
  recording::failAllocationsAbove(100);
  void* small = emlrtMallocMex(100);
  void* large = emlrtCallocMex(101, 1);
  EXPECT_NE(small, nullptr);
  EXPECT_EQ(large, nullptr);
  // Failed attempts are counted too: five requests were made, two of them failed, and three blocks
  // are live.
  EXPECT_EQ(recording::allocationCount(), 5u);
  EXPECT_EQ(recording::liveBlocks(), 3u);
  for (void* block : {first, third, small}) emlrtFreeMex(block);
  // Freeing null is allowed and does nothing, as with free.
  emlrtFreeMex(nullptr);
}

// The array is created 0-by-0 so that it has no elements of its own when the block is put in. The
// block holds 16 doubles and the 2-by-3 array uses 6 of them: a capacity larger than the size is
// allowed.
TEST_F(StandinTest, HandedOverBlockBelongsToTheArray) {
  double* block = static_cast<double*>(emlrtCallocMex(16, 8));
  block[0] = 4.0;
  const std::int32_t empty[2] = {0, 0};
  mxArray* array = emlrtCreateNumericArray(2, empty, kDoubleClass, 0);
  mxSetData(array, block);
  const std::int32_t dims[2] = {2, 3};
  emlrtSetDimensions(array, dims, 2);
  EXPECT_EQ(recording::handedOverBlock(array), block);
  EXPECT_EQ(recording::doubleData(array), block);
  EXPECT_EQ(recording::dims(array), (std::vector<std::int32_t>{2, 3}));
  // The block stops counting as a live block once the array has it, so the test must not free it
  // as well; destroying the array ends both.
  EXPECT_EQ(recording::liveBlocks(), 0u);
  recording::destroy(array);
  EXPECT_EQ(recording::liveArrays(), 0u);
}

// Each alias keeps the value alive by itself. Destroying the original leaves 3.0 readable through
// the second alias, and the value goes only when the last alias does.
TEST_F(StandinTest, AliasesOutliveTheOriginal) {
  const mxArray* input = recording::makeDouble(3);
  const mxArray* first = emlrtAliasP(input);
  const mxArray* second = emlrtAlias(first);
  recording::destroy(input);
  EXPECT_EQ(*static_cast<const double*>(mxGetData(second)), 3.0);
  emlrtDestroyArray(&second);
  // Destroying takes the address of the variable so that it can null it; the other alias is
  // untouched.
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(recording::liveArrays(), 1u);
  emlrtDestroyArray(&first);
  EXPECT_EQ(recording::liveArrays(), 0u);
}

TEST_F(StandinTest, RaiseDestroysTheAliasesStillHeld) {
  const mxArray* input = recording::makeChar("3");
  const mxArray* first = emlrtAliasP(input);
  const mxArray* second = emlrtAlias(first);
  const mxArray* third = emlrtAlias(second);
  // One alias is given up before the raise, so the raise must release just the two that remain and
  // not this one a second time.
  emlrtDestroyArray(&third);
  const ArgumentIdentifier n{"n", nullptr};
  // The input is a char array, so the class test fails and raises; only the clean-up matters here,
  // so the result is not kept.
  raiseOf([&] { emlrtCheckBuiltInR2012b(&root, &n, second, "double", false, 0, nullptr); });
  // The original is no alias and stays with its maker, so the test destroys it. The zero count
  // after that shows that the raise released both aliases.
  recording::destroy(input);
  EXPECT_EQ(recording::liveArrays(), 0u);
}

// A block registered as the module registers its arrays: the release
// routine frees it and nulls the variable.
void releaseBlock(void* variable) {
  // The argument is the address of the registered variable, not the block itself; this is what
  // lets the routine null the variable for the tests to see.
  void** slot = static_cast<void**>(variable);
  emlrtFreeMex(*slot);
  *slot = nullptr;
}

// The host's own error from its allocator inside a run-time call (as
// Octave's allocators raise theirs) ends the call with the out-of-memory
// error from that call, under its frame's chain, once every registration is
// released; an input moved into the call goes with it.
TEST_F(StandinTest, AHostErrorInsideARunTimeCallEndsTheCallOutOfMemory) {
  // The creation routines take no frame, so their rows expect an empty chain; the MATLAB call is
  // given working and expects its one site.
  const std::int32_t dims[2] = {1, 3};
  struct Case {
    const char* entryPoint;
    std::function<void()> call;  // its one host allocation fails
    support::Chain chain;
  };
  const Case cases[] = {
      {"emlrtCreateNumericArray", [&] { emlrtCreateNumericArray(2, dims, kDoubleClass, 0); }, {}},
      {"emlrtCreateCharArray", [&] { emlrtCreateCharArray(2, dims); }, {}},
      {"emlrtCallMATLABR2012b",
       [&] {
         // The identifier is made inside the call because the flag true moves it in. It must not
         // be destroyed here, and the zero count of live arrays at the end covers it.
         const mxArray* identifier = recording::makeChar("MATLAB:nchoosek:InvalidArg2");
         const mxArray* message = nullptr;
         emlrtCallMATLABR2012b(&working, 1, &message, 1, &identifier, "message", true,
                               &kNchoosek27_5);
       },
       {{"compositionList", 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entryPoint);
    const support::RowScope row;
    emlrtHeapReferenceStackEnterFcnR2012b(&working);
    void* block = emlrtMallocMex(24);
    emlrtPushHeapReferenceStackR2012b(&working, &block, releaseBlock);
    // Set last, right before the call under test, so that nothing in the row's own set-up can use
    // up the failure.
    recording::failHostAllocation(1);
    const std::optional<recording::Raised> e = raiseOf(c.call);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->record.identifier, "EMLRT:runTime:OutOfMemory");
    EXPECT_EQ(e->record.functionName, c.entryPoint);
    EXPECT_EQ(e->record.chain, c.chain);
    // The MATLAB call is given the site kNchoosek27_5, yet the error reports none: running out of
    // memory inside the call carries the chain alone.
    EXPECT_FALSE(e->record.hasPosition);
    EXPECT_EQ(e->text, "There is not enough memory to finish the computation.");
    EXPECT_EQ(block, nullptr) << "the registration was not released";
    EXPECT_EQ(standin::registeredReferences(), 0u);
    EXPECT_EQ(recording::liveArrays(), 0u);
  }
}

// Where the host cannot make the error of a raise, the out-of-memory error
// takes its place, from the same call; the registrations were released
// before either was made.
TEST_F(StandinTest, ARaiseWhoseErrorCannotBeMadeEndsOutOfMemory) {
  emlrtHeapReferenceStackEnterFcnR2012b(&working);
  void* block = emlrtMallocMex(24);
  emlrtPushHeapReferenceStackR2012b(&working, &block, releaseBlock);
  // The size error below is then the raise that the host cannot make, which brings in the
  // replacement.
  recording::failNextRaise();
  const std::optional<recording::Raised> e =
      raiseOf([&] { emlrtSizeMulR2012b(0xFFFFFFFFu, 2u, &kCompositionList1_14, &working); });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->record.identifier, "EMLRT:runTime:OutOfMemory");
  // Only the identifier changes: the function and the chain are still those of the call that
  // raised first.
  EXPECT_EQ(e->record.functionName, "emlrtSizeMulR2012b");
  EXPECT_EQ(e->record.chain, (support::Chain{{"compositionList", 16}}));
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(standin::openBrackets(), 0);
}

// The host's "error" is shown the report only after the registrations are
// released: nothing made for the report can fail while they are held.
TEST_F(StandinTest, TheRaiseReleasesBeforeItMakesItsReport) {
  // The release routine is passed as a plain function pointer, so its lambda cannot capture.
  // Static variables are how it reaches the count and how the block's address stays valid for it.
  static std::size_t callsAtRelease = 0;
  static void* block = nullptr;
  // Statics keep their value if the test is run again in the same process, so the count starts
  // over here.
  callsAtRelease = 0;
  emlrtHeapReferenceStackEnterFcnR2012b(&working);
  block = emlrtMallocMex(24);
  emlrtPushHeapReferenceStackR2012b(&working, &block, [](void* variable) {
    // The number of calls at the moment of release dates it: 1 means that only "message" had been
    // recorded, 2 would mean that "error" was already there.
    callsAtRelease = recording::calls().size();
    releaseBlock(variable);
  });
  const mxArray* identifier = recording::makeChar("MATLAB:nchoosek:InvalidArg2");
  const mxArray* message = nullptr;
  // This first call succeeds: it takes over the identifier and returns the message, which the
  // second call then takes over in turn. That is why the test destroys neither.
  message =
      emlrtCallMATLABR2012b(&working, 1, &message, 1, &identifier, "message", true, &kNchoosek27_5);
  const std::optional<recording::Raised> e = raiseOf([&] {
    emlrtCallMATLABR2012b(&working, 0, nullptr, 1, &message, "error", true, &kNchoosek25_15);
  });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->record.identifier, "MATLAB:nchoosek:InvalidArg2");
  EXPECT_EQ(callsAtRelease, 1u) << "the release came after the error's report was made";
  ASSERT_EQ(recording::calls().size(), 2u);
  EXPECT_EQ(recording::calls()[1].functionName, "error");
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(recording::liveArrays(), 0u);
}

// The argument reported is the offending dimension, -2, and the refusal comes without leaving an
// array behind.
TEST_F(StandinTest, NegativeSizesAreRefused) {
  const std::int32_t dims[2] = {1, -2};
  const std::optional<recording::Raised> e =
      raiseOf([&] { emlrtCreateNumericArray(2, dims, kDoubleClass, 0); });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->record.identifier, "EMLRT:runTime:NonNegativeSize");
  EXPECT_EQ(e->record.arguments, std::vector<std::string>{"-2"});
  EXPECT_EQ(recording::liveArrays(), 0u);
}

TEST_F(StandinTest, ExitRoutinesRunOnceEach) {
  // An exit routine is a plain function without arguments, so the count has to be static, and it
  // is reset for a repeated run.
  static int runs = 0;
  runs = 0;
  void (*routine)() = [] { runs++; };
  mexAtExit(routine);
  mexAtExit(routine);
  // Both registrations are counted, but the same routine registered twice runs only once, so a
  // module may register on every call.
  EXPECT_EQ(recording::exitRoutineRegistrations(), 2u);
  recording::runExitRoutines();
  EXPECT_EQ(runs, 1);
}

TEST(StandinScalarMath, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(muDoubleScalarRound(2.5), 3.0);
  EXPECT_EQ(muDoubleScalarRound(-2.5), -3.0);
  // This is the largest double below 0.5. Rounding by adding 0.5 and taking the floor would give
  // 1, because the sum itself rounds up to 1.0; the right result is zero.
  EXPECT_EQ(support::bitsOf(muDoubleScalarRound(0.49999999999999994)), support::bitsOf(0.0));
  // Floor goes towards minus infinity, so -0.5 becomes -1 and not 0 as truncation would give.
  EXPECT_EQ(muDoubleScalarFloor(-0.5), -1.0);
  // The bits are compared because -0.0 == 0.0 holds, so a plain comparison would pass even if the
  // sign were kept.
  EXPECT_EQ(support::bitsOf(muDoubleScalarAbs(-0.0)), support::bitsOf(0.0));
  EXPECT_TRUE(muDoubleScalarIsNaN(NAN));
  EXPECT_TRUE(muDoubleScalarIsInf(-INFINITY));
  EXPECT_FALSE(muDoubleScalarIsInf(NAN));
}

TEST(StandinCatalogue, UnknownIdentifiersGetAGenericSentence) {
  // An identifier without an entry still gives a usable text that names it, instead of an empty
  // one or a failure.
  EXPECT_EQ(standin::messageText("X:y", {}), "An error with the identifier X:y occurred.");
  // For a known identifier the arguments fill the sentence in their order: name, expected size,
  // actual size.
  EXPECT_EQ(standin::messageText("EMLRT:runTime:WrongSize", {"L1", "1x1", "2x2"}),
            "Argument 'L1' must be of size 1x1, not 2x2.");
}

}  // namespace
