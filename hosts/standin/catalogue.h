// The stand-in run-time's message catalogue: the sentence a user reads for
// each identifier the module can raise, with {1}, {2}, ... standing for the
// message arguments in order; and, where the report's place (its chain and
// position record, or the argument check that failed) tells what in the
// call caused it, a second sentence in terms of the call's inputs n and L1.
// E.g.
//   messageText("EMLRT:runTime:TooManyOutputArguments", {"compositionList"})
//   == "Too many output arguments were requested from compositionList."
// and, with the chain {&kCompositionList16, &kNchoosek25} at &kNchoosek25_15,
//   messageText("MATLAB:nchoosek:InvalidArg2", {}, place)
//   == "The number of items to choose, K, must be a non-negative whole number."
//      " Here K is n - 1: n must be a whole number of at least 1."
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

// Where a report stands.
struct MessagePlace {
  std::span<const SiteRecord* const> chain;  // outermost first
  PositionRecord position;                   // empty when the report has none
  const ArgumentCheck* check;                // null unless an argument check failed
  const CallFigures* figures = nullptr;      // null where the call's figures are not known
};

// What a place of the computation tells of a report's cause: one name for
// each row of the catalogue's table of second sentences, and kNone where
// the place tells nothing (or the identifier has several causes there).
// compositionList 16 is the line  t = n + L1;  C = nchoosek(1:(t - 1), n - 1)
// and compositionList 22 the lines that border C and difference it into the
// result, which has nchoosek(n + L1 - 1, n - 1) rows and n columns.
enum class Cause {
  kNone,
  kVectorBeyond2To31,         // pmaxsize: 1:(n + L1 - 1) would have 2^31 elements or more
  kKIsNMinusOne,              // InvalidArg2: n - 1 is no whole number >= 0
  kScalarRuleKAboveOne,       // KOutOfRange: 2 <= n + L1 < 3 with n >= 3
  kScalarRuleNaN,             // NOutOfRange: n + L1 - 1 is NaN
  kRowsBeyond32Bits,          // NonNegativeSize: the row count, as -2147483648
  kRowsInexact,               // nchoosek_LargeCoefficient: the row count, above 2^53
  kVectorBeyond2To30,         // SizeOverflow: 1:(n + L1 - 1)
  kCombinationsBeyond2To30,   // SizeOverflow: nchoosek(1:(n + L1 - 1), n - 1)
  kEmptyColumnsBeyond32Bits,  // SizeOverflow: no rows, but n - 1 columns, 2^31 or more
  kBorderedBeyond2To30,       // SizeOverflow: a matrix on the way to the result
  kResultBeyond2To30,         // SizeOverflow: the result
  kVectorOutOfMemory,         // OutOfMemory: 1:(n + L1 - 1)
  kCombinationsOutOfMemory,   // OutOfMemory: nchoosek(1:(n + L1 - 1), n - 1)
  kBorderedOutOfMemory,       // OutOfMemory: a matrix on the way to the result
  kResultOutOfMemory,         // OutOfMemory: the result
};

// The cause that the identifier, its first argument and the place give.
Cause causeOf(std::string_view identifier, const std::vector<std::string>& arguments,
              const MessagePlace& place);

// The catalogue's sentence for the identifier with the arguments filled in,
// followed by what the place tells of the cause, if anything, with the
// call's figures where the place has them (the row count of
// compositionList_mex(21, 20) is nchoosek(40, 20) = 137,846,528,820); an
// identifier the catalogue lacks gets a generic sentence naming it.
std::string messageText(std::string_view identifier, const std::vector<std::string>& arguments,
                        const MessagePlace& place = {});

}  // namespace standin
