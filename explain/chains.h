// The frame chains at which the module raises what the explainer explains,
// and at which it warns, outermost first, by the module's own site records:
// the places the explainer keys its sentences by, and the chains the tests
// expect of the module's raises (tests/support/chains.h).  E.g.
// kMaxSizeError is compositionList 16 > colon 21 > colon 79 > colon 283 >
// colon 404, under which 1:(n + L1 - 1) is too long (at colon 404:15).
#pragma once

#include <array>
#include <cstddef>

#include "host/records.h"
#include "runtime/positions.h"

namespace explain {

// A chain: the module's site records, outermost first, the rest null.
inline constexpr std::size_t kLongestChain = 5;
using ChainKey = std::array<const SiteRecord*, kLongestChain>;

// The entry point's working frame, at line 16 and, from the bordering on, 22.
inline constexpr ChainKey kEntryLine16 = {&kCompositionList16};
inline constexpr ChainKey kEntryLine22 = {&kCompositionList22};

// P = 1:hi: grown under colon 79, too long at colon 404.
inline constexpr ChainKey kPositionVectorGrowth = {&kCompositionList16, &kColon21, &kColon79};
inline constexpr ChainKey kMaxSizeError = {&kCompositionList16, &kColon21, &kColon79, &kColon283,
                                           &kColon404};

// nchoosek's raises, and the warning that the row count is inexact, where
// C's rows are counted.
inline constexpr ChainKey kInvalidArg2Error = {&kCompositionList16, &kNchoosek25};
inline constexpr ChainKey kKOutOfRangeError = {&kCompositionList16, &kNchoosek39};
inline constexpr ChainKey kNOutOfRangeError = {&kCompositionList16, &kNchoosek43, &kAssert25};
inline constexpr ChainKey kLargeCoefficientWarning = {&kCompositionList16, &kNchoosek53,
                                                      &kNchoosek116, &kEmlWarning16};

}  // namespace explain
