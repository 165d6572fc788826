// What the stand-in run-time can tell a test about its own state: the
// heap-reference brackets, the registered blocks, the root handles and the
// run-time stack; and how the host lets go of an array of its own.  A raise
// closes every bracket and releases every block, drops the aliases still
// held and ends the run-time stack (depth 0); it leaves the root handle,
// which the next emlrtCreateRootTLS in the same slot replaces (the replaced
// handle no longer counts as live).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/records.h"

namespace standin {

std::int32_t openBrackets();         // heap-reference brackets entered and not left
std::size_t registeredReferences();  // blocks that a raise would release now
std::int32_t rootHandlesCreated();   // emlrtCreateRootTLS calls so far
std::int32_t rootHandlesLive();      // created and not destroyed
std::int32_t runtimeStackDepth();    // emlrtEnterRtStackR2012b minus leaves
void resetState();                   // forget everything, as after unloading

// The host destroys an array it made (a test's input): it goes now, or
// with the last of the run-time's aliases of it that the module holds.
void releaseHostArray(const mxArray* array);

// The host's account of the call of the module's entry point that it is
// making: the counts of inputs and outputs it passes, and how to ask the
// name by which the user called the module (Octave's mexFunctionName).
// The gateway's count errors pass only the count the module takes and its
// own name; their messages give these.  Noted until endEntryCall, which
// the host makes however the call ends (for Octave, the Octave module's own
// mexFunction makes both around the gateway: hosts/octave/entry.cpp):
//   standin::beginEntryCall({&mexFunctionName, nrhs, nlhs});
//   mexFunction(nlhs, plhs, nrhs, prhs);
//   standin::endEntryCall();
struct EntryCall {
  const char* (*calledName)();
  std::int32_t inputCount;
  std::int32_t outputCount;
};
void beginEntryCall(const EntryCall& call);
void endEntryCall();

}  // namespace standin
