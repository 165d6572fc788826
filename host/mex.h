// The host's MEX library (libmex): registration of the module's exit
// routine, which the host runs before it unloads the module.
// Declarations only, one function a line between the markers.
#pragma once

extern "C" {
// One function a line, for the tools that read this list:
// clang-format off
// functions: libmex

int mexAtExit(void (*exitRoutine)(void));

// end of functions
// clang-format on
}
