// The frame chains the module's checks, arrays and warning report, outermost
// first, named once from the module's own site records for every test that
// checks them, e.g. kPositionVectorGrowth is compositionList 16 > colon 21 >
// colon 79, under which P's element block is grown (at colon 284:1); and
// the raises of the module's calls as a call of the entry point reports them.
// Those that the explainer keys its sentences by are its own
// (explain/chains.h); the others are named here.
#pragma once

#include <optional>

#include "explain/chains.h"
#include "runtime/positions.h"
#include "tests/support/support.h"

namespace support {

// A chain of explain/chains.h as the recording host reports one.
inline Chain chainOf(const explain::ChainKey& key) {
  Chain chain;
  for (const SiteRecord* site : key) {
    if (site == nullptr) break;
    chain.push_back(site);
  }
  return chain;
}

// The entry point's working frame, at line 16 and, from the bordering on, 22.
inline const Chain kEntryLine16 = chainOf(explain::kEntryLine16);
inline const Chain kEntryLine22 = chainOf(explain::kEntryLine22);

// P = 1:hi: created under colon 283, grown under colon 79; too long at colon 404.
inline const Chain kPositionVectorCreation =
    chainOf({&kCompositionList16, &kColon21, &kColon79, &kColon283});
inline const Chain kPositionVectorGrowth = chainOf(explain::kPositionVectorGrowth);
inline const Chain kMaxSizeMessage =
    chainOf({&kCompositionList16, &kColon21, &kColon79, &kColon283, &kColon405});
inline const Chain kMaxSizeError = chainOf(explain::kMaxSizeError);

// nchoosek's raises.
inline const Chain kInvalidArg2Message = chainOf({&kCompositionList16, &kNchoosek27});
inline const Chain kInvalidArg2Error = chainOf(explain::kInvalidArg2Error);
inline const Chain kKOutOfRangeError = chainOf(explain::kKOutOfRangeError);
inline const Chain kNOutOfRangeError = chainOf(explain::kNOutOfRangeError);
// The warning that the row count is inexact, where C's rows are counted,
// and under the scalar rule.
inline const Chain kLargeCoefficientWarning = chainOf(explain::kLargeCoefficientWarning);
inline const Chain kScalarRuleWarning =
    chainOf({&kCompositionList16, &kNchoosek45, &kNchoosek116, &kEmlWarning16});
// The loop check of the combinations' generation, which no input reaches:
// its message and its error.
inline const Chain kLoopOverflowMessage = chainOf(
    {&kCompositionList16, &kNchoosek58, &kForloopOverflowCheck22, &kForloopOverflowCheck75});
inline const Chain kLoopOverflowError = chainOf(
    {&kCompositionList16, &kNchoosek58, &kForloopOverflowCheck22, &kForloopOverflowCheck74});

// The index row I = 1:q of the combinations: created under colon 241,
// grown under colon 112.
inline const Chain kIndexRowCreation = chainOf(
    {&kCompositionList16, &kNchoosek55, &kColon21, &kColon75, &kColon112, &kColon151, &kColon241});
inline const Chain kIndexRowGrowth =
    chainOf({&kCompositionList16, &kNchoosek55, &kColon21, &kColon75, &kColon112});

// colon's raises, as a call of the entry point reports them: P too long,
// and P of 2^31 - 1 elements, whose element block has no 32-bit size.
inline const ExpectedRaise kMaxSizeRaise{"Coder:MATLAB:pmaxsize", kMaxSizeError,
                                         positionOf(kColon404_15)};
inline const ExpectedRaise kPositionsTooManyRaise{"EMLRT:runTime:SizeOverflow",
                                                  kPositionVectorGrowth, positionOf(kColon284_1)};

// The raises of nchoosek's checks, as a call of the entry point reports them.
inline const ExpectedRaise kInvalidArg2Raise{"MATLAB:nchoosek:InvalidArg2", kInvalidArg2Error,
                                             positionOf(kNchoosek25_15)};
inline const ExpectedRaise kKOutOfRangeRaise{"MATLAB:nchoosek:KOutOfRange", kKOutOfRangeError,
                                             positionOf(kEmlError20_5)};
inline const ExpectedRaise kNOutOfRangeRaise{"MATLAB:nchoosek:NOutOfRange", kNOutOfRangeError,
                                             positionOf(kAssert25_19)};
// A row count of 2^31 or more, which reaches the check as -2147483648.
inline const ExpectedRaise kNegativeRowsRaise{"EMLRT:runTime:NonNegativeSize",
                                              kEntryLine16,
                                              positionOf(kNchoosek54_52NonNegative),
                                              {"-2147483648"}};
// k of 2^31 or more, which has no 32-bit column count: a size error where
// C's sizes are formed, never a negative dimension.
inline const ExpectedRaise kColumnsTooManyRaise{"EMLRT:runTime:SizeOverflow", kEntryLine16,
                                                positionOf(kCompositionList1_14)};

// The gateway's count errors, before any frame: the count the module takes
// and its name, no position.
inline const ExpectedRaise kWrongNumberOfInputsRaise{
    "EMLRT:runTime:WrongNumberOfInputs", {}, std::nullopt, {"2", "compositionList"}};
inline const ExpectedRaise kTooManyOutputsRaise{
    "EMLRT:runTime:TooManyOutputArguments", {}, std::nullopt, {"compositionList"}};

}  // namespace support
