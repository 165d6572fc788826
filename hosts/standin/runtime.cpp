// The stand-in run-time's life cycle, heap-reference stack, memory, checks
// and raising.  A raise first releases what the brackets hold: after
//   enter; push(&P, freeArray); enter; push(&C, freeArray); SizeMul(2^31, 2)
// freeArray(&C) runs, then freeArray(&P), no bracket stays open, and the
// back end receives "EMLRT:runTime:SizeOverflow" at the SizeMul's site.
// Every entry point runs through standin::guard (boundary.h), so that a
// failure anywhere inside one ends the call in the same way.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/emlrt.h"
#include "hosts/standin/backend.h"
#include "hosts/standin/boundary.h"
#include "hosts/standin/catalogue.h"
#include "hosts/standin/explain.h"
#include "hosts/standin/internal.h"
#include "hosts/standin/log.h"
#include "hosts/standin/standin.h"

namespace {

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
  standin::CallFigures figures{{}, 0, 0, nullptr, -1, -1};
};

RuntimeState& state() {
  static RuntimeState s;
  return s;
}

volatile bool gBreakCheckFlag = false;

std::string sizeText(const std::vector<std::int64_t>& dims) {
  std::string text;
  for (std::size_t i = 0; i < dims.size(); i++) {
    if (i > 0) text += "x";
    text += std::to_string(dims[i]);
  }
  return text;
}

// Sizes compared with trailing singleton dimensions beyond the second dropped.
std::vector<std::int64_t> normalSize(std::vector<std::int64_t> dims) {
  while (dims.size() < 2) dims.push_back(1);
  while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
  return dims;
}

// A raise's message arguments as the caller passed them, read before its
// argument list ends and made texts only once the call is released: each a
// 32-bit integer or the caller's characters.  The catalogue's sentences use
// at most three, the module passes at most two; more than eight are not read.
struct PassedArguments {
  std::array<standin::MessageArgument, 8> values;
  std::size_t count;
  std::span<const standin::MessageArgument> all() const { return {values.data(), count}; }
};

// Reads `count` message argument values as (type code, value) pairs: the
// class code of int32 and a 32-bit integer, or that of char, a length and
// that many characters (no terminator).  An unknown type code ends the
// reading, since its value's size is unknown.
PassedArguments readArguments(std::int32_t count, va_list values) {
  PassedArguments passed{{}, 0};
  std::int32_t read = 0;
  while (read < count && passed.count < passed.values.size()) {
    const int type = va_arg(values, int);
    read++;
    if (type == kInt32Class && read < count) {
      passed.values[passed.count++] = {false, va_arg(values, int), {}};
      read++;
    } else if (type == kCharClass && read + 1 < count) {
      const int length = va_arg(values, int);
      const char* characters = va_arg(values, const char*);
      passed.values[passed.count++] = {
          true, 0, {characters, length > 0 ? static_cast<std::size_t>(length) : 0u}};
      read += 2;
    } else {
      break;
    }
  }
  return passed;
}

std::vector<std::string> argumentTexts(const PassedArguments& passed) {
  std::vector<std::string> texts;
  for (const standin::MessageArgument& argument : passed.all()) {
    texts.push_back(standin::argumentText(argument));
  }
  return texts;
}

// The text of a message input: a character array's characters, else the
// shape's class name in angle brackets (the module passes only characters).
std::string inputText(const mxArray* array) {
  if (array == nullptr) return "";
  const backend::Shape shape = backend::shapeOf(array);
  if (shape.className == "char") return backend::textOf(array);
  return "<" + shape.className + ">";
}

void destroyInputs(std::int32_t inputCount, const mxArray** inputs) {
  for (std::int32_t i = 0; i < inputCount; i++) {
    if (inputs[i] != nullptr) standin::detail::destroyReference(inputs[i]);
  }
}

MessageRecord* messageOf(const mxArray* array) {
  for (MessageRecord& message : state().messages) {
    if (message.array == array) return &message;
  }
  return nullptr;
}

// Makes room for one more element, so that adding it cannot fail.
template <class Element>
void makeRoom(std::vector<Element>& elements) {
  if (elements.size() == elements.capacity()) elements.reserve(2 * elements.size() + 4);
}

void forgetRootHandle(void* handle) {
  std::vector<void*>& handles = state().liveRootHandles;
  for (std::size_t i = 0; i < handles.size(); i++) {
    if (handles[i] != handle) continue;
    handles[i] = handles.back();
    handles.pop_back();
    return;
  }
}

void forgetMessage(const mxArray* array) {
  std::vector<MessageRecord>& messages = state().messages;
  for (std::size_t i = 0; i < messages.size(); i++) {
    if (messages[i].array != array) continue;
    messages[i] = std::move(messages.back());
    messages.pop_back();
    return;
  }
}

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

// The argument check on an input looked at in full: raises at the first
// of class, complexity and size that is not the one asked for.
void checkInFull(const standin::Call& call, std::string_view name, const mxArray* array,
                 const char* className, bool isComplex, std::uint32_t dimCount,
                 const std::uint32_t* sizes) {
  std::vector<std::int64_t> expected;
  if (dimCount == 0) {
    expected = {1, 1};
  } else {
    for (std::uint32_t i = 0; i < dimCount; i++) expected.push_back(sizes[i]);
  }
  expected = normalSize(expected);
  const std::string expectedSize = sizeText(expected);
  const standin::ArgumentCheck accepted{className, isComplex, expectedSize};
  const backend::Shape shape = backend::shapeOf(array);
  if (shape.className != className) {
    call.raise("EMLRT:runTime:WrongClass", {name, className, shape.className}, {}, &accepted);
  }
  if (shape.isComplex != isComplex) {
    call.raise("EMLRT:runTime:ComplexMismatch", {name}, {}, &accepted);
  }
  const std::vector<std::int64_t> actual = normalSize(shape.dims);
  if (actual != expected) {
    call.raise("EMLRT:runTime:WrongSize", {name, expectedSize, sizeText(actual)}, {}, &accepted);
  }
}

}  // namespace

// ---- Shared with the array file. ----------------------------------------------

namespace standin::detail {

std::vector<const SiteRecord*> chainOf(const RuntimeFrame* frame) {
  std::vector<const SiteRecord*> chain;
  for (const RuntimeFrame* f = frame; f != nullptr; f = f->previous) {
    if (f->site != nullptr) chain.push_back(f->site);
  }
  return std::vector<const SiteRecord*>(chain.rbegin(), chain.rend());
}

backend::Report makeReport(const char* functionName, std::string identifier,
                           std::vector<std::string> arguments, const RuntimeFrame* frame,
                           PositionRecord position, const ArgumentCheck* check) {
  backend::Report report;
  report.functionName = functionName;
  report.chain = chainOf(frame);
  report.text =
      messageText(identifier, arguments, {report.chain, position, check, &state().figures});
  report.identifier = std::move(identifier);
  report.arguments = std::move(arguments);
  report.hasPosition = !position.empty();
  report.position = {"", "", 0, 0};
  if (report.hasPosition) {
    report.position = {position.functionName(), position.sourcePath(), position.line(),
                       position.column()};
  }
  return report;
}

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

// The host's error is never a std::bad_alloc: that one says the error
// could not be made, and the boundary then ends the call as for any other
// failure.
void raiseReleased(const backend::Report& report) {
  RuntimeState& s = state();
  s.raising = true;
  try {
    backend::raise(report);
  } catch (const std::bad_alloc&) {
    s.raising = false;
    throw;
  }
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

void enterRuntime() { state().raising = false; }

void endFailedCall(const Call& call) {
  if (state().raising) throw;
  call.raise("EMLRT:runTime:OutOfMemory");
}

}  // namespace standin::detail

void standin::Call::raise(std::string_view identifier,
                          std::initializer_list<std::string_view> arguments,
                          PositionRecord position, const ArgumentCheck* check) const {
  detail::raiseReport([&] {
    return detail::makeReport(name, std::string(identifier),
                              std::vector<std::string>(arguments.begin(), arguments.end()), frame,
                              position, check);
  });
}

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

void releaseHostArray(const mxArray* array) { dropReference(array, false); }

void beginEntryCall(const EntryCall& call) {
  CallFigures& figures = state().figures;
  figures.calledName = call.calledName;
  figures.inputsGiven = call.inputCount;
  figures.outputsAsked = call.outputCount;
}

void endEntryCall() { beginEntryCall({nullptr, -1, -1}); }

}  // namespace standin

using standin::Call;
using standin::guard;
using standin::detail::makeReport;
using standin::detail::raiseReport;

extern "C" {

// ---- Life cycle. ------------------------------------------------------------------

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
    makeRoom(s.liveRootHandles);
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

// ---- Heap references. ---------------------------------------------------------------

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

// ---- Memory. ------------------------------------------------------------------------

void* emlrtMallocMex(std::size_t bytes) {
  return guard(__func__, nullptr, [&](const Call& call) {
    void* block = backend::allocate(bytes, false, 0);
    if (block == nullptr) state().figures.failedBytes = bytes;
    call.log(bytes, "->", block);
    return block;
  });
}

// A count times size that does not fit a size_t cannot be had: null.
void* emlrtCallocMex(std::size_t count, std::size_t size) {
  return guard(__func__, nullptr, [&](const Call& call) {
    const std::size_t writtenAtOnce = explain::takeWrittenAtOnce(count, size);
    void* block = nullptr;
    const bool fits = size == 0 || count <= SIZE_MAX / size;
    if (fits) block = backend::allocate(count * size, true, writtenAtOnce);
    if (block == nullptr && fits) state().figures.failedBytes = count * size;
    call.log(count, size, "->", block);
    return block;
  });
}

void emlrtFreeMex(void* block) {
  guard(__func__, nullptr, [&](const Call& call) {
    call.log(block);
    backend::release(block);
  });
}

std::uint32_t emlrtSizeMulR2012b(std::uint32_t a, std::uint32_t b, const ErrorSiteRecord* site,
                                 const RuntimeFrame* frame) {
  return guard(__func__, frame, [&](const Call& call) {
    const std::uint64_t product = static_cast<std::uint64_t>(a) * b;
    explain::noteSizeCheck(a, b, site);
    if (product > 0xFFFFFFFFu) {
      call.log(a, b, "->", "overflow at", site);
      call.raise("EMLRT:runTime:SizeOverflow", {}, site);
    }
    call.log(a, b, "->", product);
    return static_cast<std::uint32_t>(product);
  });
}

void emlrtHeapAllocationErrorR2012b(const ErrorSiteRecord* site, const RuntimeFrame* frame) {
  guard(__func__, frame, [&](const Call& call) {
    call.log(site);
    call.raise("EMLRT:runTime:OutOfMemory", {}, site);
  });
  std::abort();  // the body raises
}

// ---- Checks. --------------------------------------------------------------------------

// The number of elements of first:step:last is 0 for an empty range (or a
// zero or NaN step) and floor((last - first) / step) + 1 otherwise.
void emlrtForLoopVectorCheckR2012b(double first, double step, double last, std::int32_t classCode,
                                   std::int32_t count, const ErrorSiteRecord* site,
                                   const RuntimeFrame* frame) {
  guard(__func__, frame, [&](const Call& call) {
    call.log(first, step, last, classCode, count);
    double elements = 0.0;
    const bool empty = !(step > 0.0 || step < 0.0) || std::isnan(first) || std::isnan(last) ||
                       (step > 0.0 && last < first) || (step < 0.0 && last > first);
    if (!empty) elements = std::floor((last - first) / step) + 1.0;
    if (elements != static_cast<double>(count)) call.raise("EMLRT:runTime:ForLoopVector", {}, site);
  });
}

double emlrtNonNegativeCheckR2012b(double value, const ValueCheckRecord* site,
                                   const RuntimeFrame* frame) {
  return guard(__func__, frame, [&](const Call& call) {
    call.log(value);
    if (value < 0.0) {
      call.raise("EMLRT:runTime:NonNegativeSize", {standin::numberText(value)}, site);
    }
    return value;
  });
}

// Class, then complexity, then size; dimCount 0 asks for a scalar, else
// `dims` holds dimCount unsigned 32-bit sizes.  The usual outcome, a scalar
// of the class and complexity asked for where a scalar is asked for, is
// found at a glance, with nothing made; any other input is looked at in
// full, and the first difference raised.  An accepted real double scalar is
// noted with its value for the call's messages.
void emlrtCheckBuiltInR2012b(const RuntimeFrame* frame, const ArgumentIdentifier* argument,
                             const mxArray* array, const char* className, bool isComplex,
                             std::uint32_t dimCount, const void* dims) {
  guard(__func__, frame, [&](const Call& call) {
    const char* name = argument != nullptr && argument->name != nullptr ? argument->name : "";
    call.log(name, array, className, isComplex ? "complex" : "real", dimCount);
    const std::uint32_t* sizes = static_cast<const std::uint32_t*>(dims);
    // A scalar is asked for by no sizes, or by sizes that are all 1.
    const bool scalar =
        std::all_of(sizes, sizes + dimCount, [](std::uint32_t size) { return size == 1; });
    if (!scalar || !backend::isScalarOf(array, className, isComplex))
      checkInFull(call, name, array, className, isComplex, dimCount, sizes);
    standin::CallFigures& figures = state().figures;
    if (scalar && !isComplex && std::string_view(className) == "double" &&
        figures.inputCount < figures.kMaxInputs) {
      figures.inputs[figures.inputCount++] = {name, backend::doubleValue(array)};
    }
  });
}

// ---- Errors. -----------------------------------------------------------------------------

void emlrtErrorWithMessageIdR2012b(const RuntimeFrame* frame, const ErrorSiteRecord* site,
                                   const char* identifier, std::int32_t argumentCount, ...) {
  va_list values;
  va_start(values, argumentCount);
  const PassedArguments arguments = readArguments(argumentCount, values);
  va_end(values);
  guard(__func__, frame, [&](const Call& call) {
    call.log(identifier, argumentCount, "at", site);
    raiseReport(
        [&] { return makeReport(call.name, identifier, argumentTexts(arguments), frame, site); });
  });
  std::abort();  // the body raises
}

void emlrtErrMsgIdAndTxt(const RuntimeFrame* frame, const char* identifier,
                         std::int32_t argumentCount, ...) {
  va_list values;
  va_start(values, argumentCount);
  const PassedArguments arguments = readArguments(argumentCount, values);
  va_end(values);
  guard(__func__, frame, [&](const Call& call) {
    call.log(identifier, argumentCount, arguments.all());
    raiseReport([&] {
      return makeReport(call.name, identifier, argumentTexts(arguments), frame, nullptr);
    });
  });
  std::abort();  // the body raises
}

// "message" makes a character array of the identifier and remembers the
// identifier and the further inputs' texts for it; "error" raises the
// message handed to it, "warning" issues it and returns null.  An input
// that is no remembered message is taken as an identifier in characters.
// Inputs moved into the call are destroyed before anything is made, so
// that a failure to make it leaves none of them behind.
const mxArray* emlrtCallMATLABR2012b(const RuntimeFrame* frame, std::int32_t outputCount,
                                     const mxArray** outputs, std::int32_t inputCount,
                                     const mxArray** inputs, const char* functionName,
                                     bool moveInputs, const ErrorSiteRecord* site) {
  return guard(__func__, frame, [&](const Call& call) -> const mxArray* {
    RuntimeState& s = state();
    const std::string_view function = functionName;
    standin::LogLine line =
        standin::beginLine(call.name, function, outputCount, standin::Handles{inputCount, inputs});

    if (function == "message") {
      MessageRecord message{nullptr, {}, {}};
      if (inputCount > 0) message.identifier = inputText(inputs[0]);
      for (std::int32_t i = 1; i < inputCount; i++)
        message.arguments.push_back(inputText(inputs[i]));
      backend::observeCall(
          makeReport("message", message.identifier, message.arguments, frame, site));
      if (moveInputs) destroyInputs(inputCount, inputs);
      makeRoom(s.messages);
      const std::int32_t dims[2] = {1, static_cast<std::int32_t>(message.identifier.size())};
      mxArray* result = backend::createChar(2, dims);
      backend::setChars(result, dims[1], message.identifier.data());
      message.array = result;
      s.messages.push_back(std::move(message));
      if (outputCount > 0 && outputs != nullptr) outputs[0] = result;
      standin::endLine(line, "->", result);
      return result;
    }

    if (function == "error" || function == "warning") {
      MessageRecord message{nullptr, {}, {}};
      if (inputCount > 0 && inputs[0] != nullptr) {
        MessageRecord* known = messageOf(inputs[0]);
        if (known != nullptr && moveInputs) {
          message = std::move(*known);  // destroyed below
        } else if (known != nullptr) {
          message = *known;
        } else {
          message.identifier = inputText(inputs[0]);
        }
      }
      standin::endLine(line);
      if (moveInputs) destroyInputs(inputCount, inputs);
      if (function == "error") {
        raiseReport([&] {
          backend::Report report =
              makeReport(functionName, message.identifier, message.arguments, frame, site);
          backend::observeCall(report);
          return report;
        });
      }
      const backend::Report report =
          makeReport(functionName, message.identifier, message.arguments, frame, site);
      backend::observeCall(report);
      if (const std::optional<backend::Report> error = backend::warn(report))
        raiseReport([&]() -> const backend::Report& { return *error; });
      return nullptr;
    }

    // The module calls no other host function; a call of one is an error of
    // its own rather than a silent no-op.
    standin::endLine(line);
    if (moveInputs) destroyInputs(inputCount, inputs);
    call.raise("EMLRT:runTime:UndefinedFunction", {function}, site);
  });
}

}  // extern "C"
