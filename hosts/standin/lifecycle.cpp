// The stand-in run-time's life cycle: the break-check flag, the root
// handles, the run-time stack and the first-time question, and what the
// state tells a test (standin.h).  E.g. emlrtCreateRootTLS(&slot, ...)
// puts a new token in slot, live until emlrtDestroyRootTLS(&slot) nulls
// it; a token left in the slot by a call that ended in an error is retired
// by the next creation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/emlrt.h"
#include "hosts/standin/boundary.h"
#include "hosts/standin/standin.h"
#include "hosts/standin/state.h"

namespace standin::detail {

RuntimeState& state() {
  static RuntimeState s;
  return s;
}

}  // namespace standin::detail

namespace {

using standin::Call;
using standin::guard;
using standin::detail::RuntimeState;
using standin::detail::state;

volatile bool gBreakCheckFlag = false;

void forgetRootHandle(void* handle) {
  std::vector<void*>& handles = state().liveRootHandles;
  for (std::size_t i = 0; i < handles.size(); i++) {
    if (handles[i] != handle) continue;
    handles[i] = handles.back();
    handles.pop_back();
    return;
  }
}

}  // namespace

// ---- State queries. -------------------------------------------------------------

namespace standin {

std::int32_t openBrackets() { return static_cast<std::int32_t>(state().bracketStarts.size()); }

std::size_t registeredReferences() { return state().references.size(); }

std::int32_t rootHandlesCreated() { return state().rootHandlesCreated; }
std::int32_t rootHandlesLive() { return static_cast<std::int32_t>(state().liveRootHandles.size()); }
std::int32_t runtimeStackDepth() { return state().runtimeStackDepth; }

void resetState() {
  state() = RuntimeState{};
  gBreakCheckFlag = false;
}

void beginEntryCall(const EntryCall& call) {
  CallFigures& figures = state().figures;
  figures.calledName = call.calledName;
  figures.inputsGiven = call.inputCount;
  figures.outputsAsked = call.outputCount;
}

void endEntryCall() { beginEntryCall({nullptr, -1, -1}); }

}  // namespace standin

extern "C" {

volatile bool* emlrtGetBreakCheckFlagAddressR2012b(void) {
  return guard(__func__, nullptr, [&](const Call& call) {
    call.log();
    return &gBreakCheckFlag;
  });
}

// A handle is a token, never dereferenced: unique, non-null, not a block.
// A handle left in the slot by a call that ended in an error is retired.
void emlrtCreateRootTLS(void** slot, ModuleContext* /*context*/, void* /*reserved*/,
                        std::int32_t threadCount) {
  guard(__func__, nullptr, [&](const Call& call) {
    RuntimeState& s = state();
    if (*slot != nullptr) forgetRootHandle(*slot);
    standin::detail::makeRoom(s.liveRootHandles);
    s.figures.inputCount = 0;  // a call begins: nothing noted of it yet
    s.figures.failedBytes = 0;
    s.nextRootToken += 16;
    void* const handle = reinterpret_cast<void*>(s.nextRootToken);
    s.liveRootHandles.push_back(handle);
    *slot = handle;
    s.rootHandlesCreated++;
    call.log(threadCount);
  });
}

void emlrtDestroyRootTLS(void** slot) {
  guard(__func__, nullptr, [&](const Call& call) {
    call.log();
    if (*slot != nullptr) forgetRootHandle(*slot);
    *slot = nullptr;
  });
}

void emlrtClearAllocCountR2012b(const RuntimeFrame* frame, bool enabled, std::uint32_t count,
                                const char* /*name*/) {
  guard(__func__, frame, [&](const Call& call) { call.log(enabled, count); });
}

void emlrtEnterRtStackR2012b(const RuntimeFrame* frame) {
  guard(__func__, frame, [&](const Call& call) {
    call.log();
    state().runtimeStackDepth++;
  });
}

void emlrtLeaveRtStackR2012b(const RuntimeFrame* frame) {
  guard(__func__, frame, [&](const Call& call) {
    call.log();
    if (state().runtimeStackDepth > 0) state().runtimeStackDepth--;
  });
}

bool emlrtFirstTimeR2012b(void* /*tls*/) {
  return guard(__func__, nullptr, [&](const Call& call) {
    const bool first = !state().firstTimeAsked;
    state().firstTimeAsked = true;
    call.log("->", first);
    return first;
  });
}

}  // extern "C"
