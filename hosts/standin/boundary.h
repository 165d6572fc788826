// The boundary between the module and the run-time.  The module's code is
// plain procedures that a raise unwinds; the only exception it may ever see
// is the host's error of a raise.  So every entry point that the module
// calls runs its body through guard():
//   void* emlrtMallocMex(std::size_t bytes) {
//     return standin::guard("emlrtMallocMex", nullptr, [&] { ... });
//   }
// The body's own raise leaves as it is.  Any other exception (the host's
// error from one of its allocators, std::bad_alloc from the stand-in or a
// back end) ends the call as a raise does: every registration is released,
// then "EMLRT:runTime:OutOfMemory" is raised under the frame's chain, from
// the entry point named.  Should even that error not be made for want of
// memory, std::bad_alloc leaves to the host, which ends the call with its
// own out-of-memory error; by then nothing of the call is held.
#pragma once

#include "host/records.h"

namespace standin {

namespace detail {
// The module has called into the run-time: whatever raise was on its way
// out has left.
void enterRuntime();
// The exception being handled is the host's error of a raise: thrown on;
// any other becomes the out-of-memory raise.
[[noreturn]] void endFailedCall(const char* entryPoint, const RuntimeFrame* frame);
}  // namespace detail

template <class Body>
auto guard(const char* entryPoint, const RuntimeFrame* frame, Body&& body) -> decltype(body()) {
  detail::enterRuntime();
  try {
    return body();
  } catch (...) {
    detail::endFailedCall(entryPoint, frame);
  }
}

}  // namespace standin
