// compositionList_mex(n, L1) as a host calls it: the gateway with two real
// double scalars and one output, under the recording host as the test has
// set it (its failure injection, its size checks alone).  E.g. with
// recording::failAllocationsAbove(1 << 30), raiseOfCall(1, 5e8) is the
// out-of-memory raise of P's block.
#pragma once

#include <optional>

#include "hosts/recording/recording.h"

namespace explain_test {

// The raise the call ends in, or nothing where it returns; its inputs and
// its result are destroyed either way.
std::optional<recording::Raised> raiseOfCall(double n, double L1);

}  // namespace explain_test
