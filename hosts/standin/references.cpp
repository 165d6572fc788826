// The stand-in run-time's heap references and aliases.  The module
// registers each block it makes on the heap-reference stack inside the
// brackets of its routines; a raise releases whatever is registered,
// latest first:
//   enter; push(&P, freeArray); enter; push(&C, freeArray); raise
// runs freeArray(&C), then freeArray(&P), and leaves no bracket open.  An
// alias is the array itself, one reference more, counted here for every
// back end: the array goes with its last reference, and a raise drops the
// aliases the module still holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/emlrt.h"
#include "hosts/standin/backend.h"
#include "hosts/standin/boundary.h"
#include "hosts/standin/internal.h"
#include "hosts/standin/standin.h"
#include "hosts/standin/state.h"

namespace {

using standin::Call;
using standin::guard;
using standin::detail::AliasRecord;
using standin::detail::HeapReference;
using standin::detail::RuntimeState;
using standin::detail::state;

AliasRecord* aliasRecordOf(const mxArray* array) {
  for (AliasRecord& record : state().aliases) {
    if (record.array == array) return &record;
  }
  return nullptr;
}

// One reference to the array is gone: the array goes with its last, and
// its record once the one reference left is no alias the module holds.
void dropReference(const mxArray* array, bool heldAlias) {
  AliasRecord* record = aliasRecordOf(array);
  if (record == nullptr) return backend::destroy(array);
  record->references--;
  if (heldAlias && record->held > 0) record->held--;
  if (record->references == 0) {
    backend::destroy(array);
  } else if (record->references > 1 || record->held > 0) {
    return;
  }
  std::vector<AliasRecord>& aliases = state().aliases;
  *record = aliases.back();
  aliases.pop_back();
}

}  // namespace

namespace standin::detail {

void releaseCall() {
  RuntimeState& s = state();
  // Each registration leaves the stack before its routine runs, so that a
  // routine calling back into the run-time finds a consistent stack.
  while (!s.references.empty()) {
    const HeapReference reference = s.references.back();
    s.references.pop_back();
    reference.release(reference.address);
  }
  s.bracketStarts.clear();
  // The aliases the call still holds end with it; an array that nothing
  // else holds goes with them.  Its messages are the host's to free with
  // the call's other arrays; only their records go.
  while (!s.aliases.empty()) {
    const AliasRecord record = s.aliases.back();
    s.aliases.pop_back();
    if (record.references == record.held) backend::destroy(record.array);
  }
  s.messages.clear();
  s.runtimeStackDepth = 0;  // the error ends the module's call
}

const mxArray* takeAlias(const mxArray* array) {
  if (AliasRecord* record = aliasRecordOf(array)) {
    record->references++;
    record->held++;
  } else {
    state().aliases.push_back({array, 2, 1});
  }
  return array;
}

void destroyReference(const mxArray* array) {
  forgetMessage(array);
  dropReference(array, true);
}

}  // namespace standin::detail

void standin::releaseHostArray(const mxArray* array) { dropReference(array, false); }

extern "C" {

void emlrtHeapReferenceStackEnterFcnR2012b(const RuntimeFrame* frame) {
  guard(__func__, frame, [&](const Call& call) {
    call.log();
    RuntimeState& s = state();
    s.bracketStarts.push_back(s.references.size());
  });
}

// Leaving forgets the bracket's registrations: their routine released them.
void emlrtHeapReferenceStackLeaveFcnR2012b(const RuntimeFrame* frame) {
  guard(__func__, frame, [&](const Call& call) {
    call.log();
    RuntimeState& s = state();
    if (s.bracketStarts.empty()) return;
    s.references.erase(s.references.begin() + static_cast<std::ptrdiff_t>(s.bracketStarts.back()),
                       s.references.end());
    s.bracketStarts.pop_back();
  });
}

// A registration outside every bracket opens one, so that a raise still
// releases the block (openBrackets() then shows the missing enter).  One
// that cannot be stored is released at once, as the raise that follows
// would have released it.
void emlrtPushHeapReferenceStackR2012b(const RuntimeFrame* frame, void* pointerAddress,
                                       void (*release)(void*)) {
  guard(__func__, frame, [&](const Call& call) {
    call.log();
    RuntimeState& s = state();
    try {
      if (s.bracketStarts.empty()) s.bracketStarts.push_back(s.references.size());
      s.references.push_back({pointerAddress, release});
    } catch (...) {
      release(pointerAddress);
      throw;
    }
  });
}

}  // extern "C"
