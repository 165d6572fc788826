// The stand-in run-time's state, which its files share (lifecycle.cpp,
// references.cpp, memory.cpp, checks.cpp, raising.cpp): the heap-reference
// stack and its brackets, the root handles, the run-time stack, the
// messages made and not yet raised, the aliases, and the figures noted of
// the module's call.  E.g. after enter; push(&P, freeArray); enter;
// push(&C, freeArray) the registrations are {&P, &C} and the brackets
// start at 0 and 1.  One value for the process, made on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/records.h"
#include "hosts/standin/catalogue.h"

namespace standin::detail {

// One registration: the address of the variable and its release routine.
struct HeapReference {
  void* address;
  void (*release)(void*);
};

// A message value made by the host's "message": what its "error" and
// "warning" raise.
struct MessageRecord {
  const mxArray* array;  // the character array "message" returned
  std::string identifier;
  std::vector<std::string> arguments;
};

// An array the module has taken aliases of.  `references` counts every
// reference to it still live, the one it came with and each alias, less
// each destroy; `held` the aliases the module has taken and not destroyed
// (its destroys count against them first), which a raise drops.
struct AliasRecord {
  const mxArray* array;
  std::int32_t references;
  std::int32_t held;
};

// The registrations lie in one vector that keeps its room from call to call,
// so that a call registers without allocating once the first has run; so
// do the aliases.
struct RuntimeState {
  std::vector<HeapReference> references;   // every registration, the innermost bracket's last
  std::vector<std::size_t> bracketStarts;  // where each open bracket's registrations begin
  std::vector<void*> liveRootHandles;      // created and not destroyed, each once
  std::int32_t rootHandlesCreated = 0;
  std::uintptr_t nextRootToken = 0;
  std::int32_t runtimeStackDepth = 0;
  bool firstTimeAsked = false;
  std::vector<MessageRecord> messages;  // made and not yet raised, issued or destroyed
  std::vector<AliasRecord> aliases;     // arrays with more than one reference, or aliases held
  bool raising = false;                 // the host's error of a raise is leaving the module
  // The call's figures for its messages: what the host says of the call,
  // and what the run-time notes as it goes (reset as a call begins).
  CallFigures figures{{}, 0, 0, nullptr, -1, -1};
};

RuntimeState& state();

// Makes room for one more element, so that adding it cannot fail.
template <class Element>
void makeRoom(std::vector<Element>& elements) {
  if (elements.size() == elements.capacity()) elements.reserve(2 * elements.size() + 4);
}

// The message made for this array, or null (raising.cpp).
MessageRecord* messageOf(const mxArray* array);
// The array's message, if it is one, is forgotten.
void forgetMessage(const mxArray* array);

}  // namespace standin::detail
