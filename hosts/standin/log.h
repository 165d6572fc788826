// The host-call log, written in one place for every back end: one line per
// call of the module into the run-time and array libraries, the call's name
// and then its arguments, each kind of argument turned into text by one
// overload of LogLine::add, a space before each:
//   logCall("emlrtCallocMex", count, size, "->", block)   logs   "emlrtCallocMex 16 8 -> #5"
// (blocks and arrays as the back end names them).  Where the back end keeps
// no log (backend::kKeepsLog is false: Octave), a log call is one test and
// no argument of it is formatted.  The same texts name places for the test
// programs: positionText("colon", 404, 15) is "colon 404:15", and chainText
// of {&kCompositionList16, &kColon21} is "compositionList 16 > colon 21".
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/records.h"
#include "hosts/standin/backend.h"

namespace standin {

// Sizes as the log writes them: {2, {1, 6}} is "1x6", {0, ...} nothing.
struct Sizes {
  std::int32_t count;
  const std::int32_t* dims;
};

// Characters between quotes: {"double"} is "\"double\"".
struct Quoted {
  std::string_view characters;
};

// Arrays one after another, each as the back end names it: "#3 #4"; none
// adds nothing, not even the space.
struct Handles {
  std::int32_t count;
  const mxArray* const* arrays;
};

// A message argument as the module passes it to a raise: a 32-bit integer,
// or characters.  A list of them is logged each between quotes, "\"2\"".
struct MessageArgument {
  bool isText;
  std::int32_t integer;
  std::string_view characters;
};

// A double as an integer where it is one (and fits), else with 17
// significant digits: 2 is "2", -0.5 is "-0.5", -Inf is "-inf".
std::string numberText(double value);
// A message argument's text: the integer's digits, or the characters.
std::string argumentText(const MessageArgument& argument);

// "colon 404:15": a position as the log and the test programs write it.
std::string positionText(std::string_view functionName, std::int32_t line, std::int32_t column);
// "compositionList 16 > colon 21": a chain of sites, outermost first.
std::string chainText(std::span<const SiteRecord* const> chain);

// A log line in the making: the call's name, then each piece after a space.
class LogLine {
 public:
  LogLine() = default;  // no line: where no log is kept
  explicit LogLine(std::string_view name) : text_(name) {}

  void add(const char* word) { add(std::string_view(word)); }
  void add(std::string_view word);
  void add(bool value) { add(value ? "1" : "0"); }
  template <std::integral Integer>
  void add(Integer value) {
    add(std::string_view(std::to_string(value)));
  }
  void add(double value) { add(std::string_view(numberText(value))); }
  void add(const void* handle) { add(std::string_view(backend::logName(handle))); }
  void add(const ErrorSiteRecord* site);  // positionText, or "null"
  void add(Sizes sizes);
  void add(Quoted text);
  void add(Handles handles);
  void add(std::span<const MessageArgument> arguments);

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The line of a call: its name, then the pieces.
template <class... Pieces>
LogLine lineOf(std::string_view name, const Pieces&... pieces) {
  LogLine line(name);
  (line.add(pieces), ...);
  return line;
}

// Logs the call's line, where a log is kept.  The name is a C string, so
// that nothing (not even its length) is reckoned where no log is kept.
template <class... Pieces>
void logCall(const char* name, const Pieces&... pieces) {
  if (backend::kKeepsLog) backend::appendLog(lineOf(name, pieces...).text());
}

// A line whose first pieces are known before the call ends, and the rest
// after: emlrtCallMATLABR2012b names its inputs as they were on entry,
// though a call that takes them over destroys them before its result is
// made.  Without a log both do nothing.
template <class... Pieces>
LogLine beginLine(const char* name, const Pieces&... pieces) {
  if (!backend::kKeepsLog) return LogLine();
  return lineOf(name, pieces...);
}

template <class... Pieces>
void endLine(LogLine& line, const Pieces&... pieces) {
  if (!backend::kKeepsLog) return;
  (line.add(pieces), ...);
  backend::appendLog(line.text());
}

}  // namespace standin
