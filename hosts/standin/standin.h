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

}  // namespace standin
