// The boundary between the module and the run-time.  The module's code is
// plain procedures that a raise unwinds; the only exception it may ever see
// is the host's error of a raise.  So every entry point that the module
// calls runs its body through guard(), which hands the body the call: its
// name, for its log line and its own raises, and its frame:
//   void* emlrtMallocMex(std::size_t bytes) {
//     return standin::guard(__func__, nullptr, [&](const standin::Call& call) {
//       void* block = backend::allocate(bytes, false, 0);
//       call.log(bytes, "->", block);                  // "emlrtMallocMex 24 -> #3"
//       return block;
//     });
//   }
// The body's own raise leaves as it is.  Any other exception (the host's
// error from one of its allocators, std::bad_alloc from the stand-in or a
// back end) ends the call as a raise does: every registration is released,
// then "EMLRT:runTime:OutOfMemory" is raised under the frame's chain, from
// the entry point named (a backend::BlockRefused noted with its bytes, for
// the message).  Should even that error not be made for want of
// memory, std::bad_alloc leaves to the host, which ends the call with its
// own out-of-memory error; by then nothing of the call is held.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "host/records.h"
#include "hosts/standin/catalogue.h"
#include "hosts/standin/log.h"

namespace standin {

// The run-time call being made.
struct Call {
  const char* name;           // the entry point: "emlrtMallocMex", ...
  const RuntimeFrame* frame;  // the module's frame; null for the calls that take none

  // Logs the call's line: its name, then the pieces (log.h).
  template <class... Pieces>
  void log(const Pieces&... pieces) const {
    logCall(name, pieces...);
  }

  // Ends the module's call with an error of this call's own: the identifier
  // with the arguments (made texts once the call is released), the frame's
  // chain and the position, if any.  `check` is what a failed argument
  // check accepts, for the catalogue to say.
  [[noreturn]] void raise(std::string_view identifier,
                          std::initializer_list<std::string_view> arguments = {},
                          PositionRecord position = {}, const ArgumentCheck* check = nullptr) const;
};

namespace detail {
// The module has called into the run-time: whatever raise was on its way
// out has left.
void enterRuntime();
// The exception being handled is the host's error of a raise: thrown on;
// any other becomes the out-of-memory raise.
[[noreturn]] void endFailedCall(const Call& call);
}  // namespace detail

template <class Body>
auto guard(const char* name, const RuntimeFrame* frame, Body&& body)
    -> decltype(body(std::declval<const Call&>())) {
  const Call call{name, frame};
  detail::enterRuntime();
  try {
    return body(call);
  } catch (...) {
    detail::endFailedCall(call);
  }
}

}  // namespace standin
