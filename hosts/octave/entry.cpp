// The Octave module's entry point, mexFunction: it notes what Octave hands
// the call, the counts of inputs and outputs and, for a message, the name
// the user called (mexFunctionName), then runs the module's gateway.  The
// gateway's count errors pass only the count the module takes and its own
// name, "compositionList"; with the note, compositionList_mex(1) says
// "compositionList_mex was called with 1 input; call it as
// compositionList_mex(n, L1)."  Noting is three stores: nothing is asked of
// Octave unless a count error is raised.
#include <cstdint>

// clang-format off
#include "hosts/standin/standin.h"  // first: its mxArray is the class Octave's calls take
#include "mex/exports.h"
#include "mex/gateway.h"

#include <octave/octave-config.h>
#include <octave/mexproto.h>
// clang-format on

namespace {

// The note lasts for the call, however it ends (an error leaves as Octave's
// exception).
struct EntryNote {
  EntryNote(std::int32_t outputCount, std::int32_t inputCount) {
    standin::beginEntryCall({&mexFunctionName, inputCount, outputCount});
  }
  ~EntryNote() { standin::endEntryCall(); }
  EntryNote(const EntryNote&) = delete;
  EntryNote& operator=(const EntryNote&) = delete;
};

}  // namespace

extern "C" void mexFunction(std::int32_t outputCount, mxArray** outputs, std::int32_t inputCount,
                            const mxArray** inputs) {
  const EntryNote note(outputCount, inputCount);
  compositionList_gateway(outputCount, outputs, inputCount, inputs);
}
