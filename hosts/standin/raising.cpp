// The stand-in run-time's raises: the report of a raise (the frame's chain,
// the catalogue's text, the position), the run-time's boundary (boundary.h),
// the module's errors by identifier, and its calls of the host's "message",
// "error" and "warning" by name.  A raise first releases what the brackets
// hold: after
//   enter; push(&P, freeArray); enter; push(&C, freeArray); SizeMul(2^31, 2)
// freeArray(&C) runs, then freeArray(&P), no bracket stays open, and the
// back end receives "EMLRT:runTime:SizeOverflow" at the SizeMul's site.
#include <array>
#include <cstdarg>
#include <cstddef>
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
#include "hosts/standin/internal.h"
#include "hosts/standin/log.h"
#include "hosts/standin/state.h"

namespace {

using standin::detail::MessageRecord;
using standin::detail::state;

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

}  // namespace

namespace standin::detail {

MessageRecord* messageOf(const mxArray* array) {
  for (MessageRecord& message : state().messages) {
    if (message.array == array) return &message;
  }
  return nullptr;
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

using standin::Call;
using standin::guard;
using standin::detail::makeReport;
using standin::detail::messageOf;
using standin::detail::raiseReport;
using standin::detail::RuntimeState;

extern "C" {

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
      standin::detail::makeRoom(s.messages);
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
