// The stand-in run-time's message catalogue: the sentence a user reads for
// each identifier the module can raise, with {1}, {2}, ... standing for the
// message arguments in order, and a second sentence from the report's
// place: what a failed argument check accepts, or what the module's
// explainer (explain.h) says the place tells of the cause.  E.g.
//   messageText("EMLRT:runTime:TooManyOutputArguments", {"compositionList"})
//   == "Too many output arguments were requested from compositionList."
// and, where the argument check that failed accepts a real double scalar,
//   messageText("EMLRT:runTime:WrongClass", {"L1", "double", "char"}, {{}, {}, &check})
//   == "Argument 'L1' must be of class double, not char. L1 must be a real double scalar."
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/records.h"

namespace standin {

// What an argument check accepts: class, complexity and size, e.g.
// {"double", false, "1x1"} for a real double scalar.
struct ArgumentCheck {
  std::string_view className;
  bool isComplex;
  std::string_view size;  // "1x1", "1x2", ...
};

// The position record a report stands at: an error site, a value check, or
// none.  Two are the same when they are records of one kind naming the same
// place (function, source, line, column and the kind of check), so that a
// copy of a record, such as the one a test double is linked with, is the
// same position as the module's own.
class PositionRecord {
 public:
  constexpr PositionRecord() = default;
  constexpr PositionRecord(std::nullptr_t) {}
  constexpr PositionRecord(const ErrorSiteRecord* site) : site_(site) {}
  constexpr PositionRecord(const ValueCheckRecord* check) : check_(check) {}

  bool empty() const { return site_ == nullptr && check_ == nullptr; }
  // The record's fields; only for a record that is not empty.
  const char* functionName() const { return site_ ? site_->functionName : check_->functionName; }
  const char* sourcePath() const { return site_ ? site_->sourcePath : check_->sourcePath; }
  std::int32_t line() const { return site_ ? site_->line : check_->line; }
  std::int32_t column() const { return site_ ? site_->column : check_->column; }

  friend bool operator==(const PositionRecord& a, const PositionRecord& b);

 private:
  const ErrorSiteRecord* site_ = nullptr;
  const ValueCheckRecord* check_ = nullptr;
};

// Site records naming the same place: function, source and line.
bool sameSite(const SiteRecord* a, const SiteRecord* b);

// What the run-time noted of the module's call, for the sentences that give
// the call's own figures: a few values, stored as the call goes and reset
// as the next call begins.  E.g. compositionList_mex(21, 20) has its inputs
// {"n", 21} and {"L1", 20} by the time nchoosek finds too many rows, and a
// call of one input has inputsGiven 1 from the host.
struct CallFigures {
  struct Input {
    const char* name;  // the argument check's name for it: "n", "L1"
    double value;
  };
  static constexpr std::int32_t kMaxInputs = 2;
  Input inputs[kMaxInputs];  // the real double scalars the argument checks accepted, in order
  std::int32_t inputCount;   // how many of them
  std::size_t failedBytes;   // the bytes an allocation that came back null asked for; 0: none
  // The host's account of the call it makes, where it gives one: the name
  // by which the user called the module (asked only for a message), and
  // the counts of inputs and outputs it passed; null and -1 where it does
  // not say.
  const char* (*calledName)();
  std::int32_t inputsGiven;
  std::int32_t outputsAsked;
};

// 137846528820 as "137,846,528,820": the digits of a whole number, grouped.
std::string grouped(std::string_view digits);
std::string grouped(std::uint64_t value);

// Where a report stands.
struct MessagePlace {
  std::span<const SiteRecord* const> chain;  // outermost first
  PositionRecord position;                   // empty when the report has none
  const ArgumentCheck* check;                // null unless an argument check failed
  const CallFigures* figures = nullptr;      // null where the call's figures are not known
};

// The catalogue's sentence for the identifier with the arguments filled in,
// followed by the place's second sentence, if any: an allocation that
// failed where the explainer names no array says what it asked for.  An
// identifier the catalogue lacks gets a generic sentence naming it.
std::string messageText(std::string_view identifier, const std::vector<std::string>& arguments,
                        const MessagePlace& place = {});

}  // namespace standin
