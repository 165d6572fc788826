// The module's gateway: what a host's call of the entry point does, the
// counts checked, the result computed and left in outputs[0].  Each host's
// mexFunction calls it, the plain one (mex/entry.cpp) and the Octave
// module's (hosts/octave/entry.cpp), which first notes what Octave passed:
//   compositionList_gateway(1, outputs, 2, inputs)  ->  outputs[0] = y
#pragma once

#include <cstdint>

#include "host/records.h"

void compositionList_gateway(std::int32_t outputCount, mxArray** outputs, std::int32_t inputCount,
                             const mxArray** inputs);
