// The module's entry point where the host calls it as it is: the Windows
// module, the unit tests, the fuzzer and the benchmarks.  The Octave module
// has an entry point of its own (hosts/octave/entry.cpp).
#include <cstdint>

#include "mex/exports.h"
#include "mex/gateway.h"

extern "C" void mexFunction(std::int32_t outputCount, mxArray** outputs, std::int32_t inputCount,
                            const mxArray** inputs) {
  compositionList_gateway(outputCount, outputs, inputCount, inputs);
}
