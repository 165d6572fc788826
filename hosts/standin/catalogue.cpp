// The message catalogue: one sentence per identifier, arguments as {1},
// {2}, ...  "Argument '{1}' must be of class {2}, not {3}." with
// {"n", "double", "char"} reads "Argument 'n' must be of class double, not char."
// A second sentence comes from the place of the report: an argument check
// says what it accepts ("n must be a real double scalar."); any other
// place is the explainer's (explain.h), and an allocation that failed
// where it names no array says the bytes asked ("The allocation that
// failed asked for 128 bytes.").
#include "hosts/standin/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/standin/explain.h"

namespace standin {
namespace {

struct CatalogueEntry {
  std::string_view identifier;
  std::string_view sentence;
};

// clang-format off
constexpr CatalogueEntry kCatalogue[] = {
  // The gateway's count errors.
  { "EMLRT:runTime:WrongNumberOfInputs",      "{2} takes exactly {1} input arguments." },
  { "EMLRT:runTime:TooManyOutputArguments",   "Too many output arguments were requested from {1}." },
  // The computation's own errors and the warning.
  { "Coder:MATLAB:pmaxsize",                  "The vector would have more elements than the largest array size allows." },
  { "MATLAB:nchoosek:InvalidArg2",            "The number of items to choose, K, must be a non-negative whole number." },
  { "MATLAB:nchoosek:KOutOfRange",            "K must not exceed the number of values to choose from." },
  { "MATLAB:nchoosek:NOutOfRange",            "With a single value to choose from, N must be a non-negative whole number." },
  { "Coder:toolbox:int_forloop_overflow",     "The loop's last index reaches the largest value of type {1}, so the loop counter would overflow." },
  { "Coder:MATLAB:nchoosek_LargeCoefficient", "The binomial coefficient exceeds 2^53 and may not be exact." },
  // The run-time's own errors.
  { "EMLRT:runTime:OutOfMemory",              "There is not enough memory to finish the computation." },
  { "EMLRT:runTime:SizeOverflow",             "An array size is larger than the largest size allowed." },
  { "EMLRT:runTime:NonNegativeSize",          "A size must not be negative, but the value given is {1}." },
  { "EMLRT:runTime:ForLoopVector",            "The loop's index vector does not have the number of elements the loop counts." },
  { "EMLRT:runTime:WrongClass",               "Argument '{1}' must be of class {2}, not {3}." },
  { "EMLRT:runTime:ComplexMismatch",          "Argument '{1}' does not have the expected complexity (real or complex)." },
  { "EMLRT:runTime:WrongSize",                "Argument '{1}' must be of size {2}, not {3}." },
  { "EMLRT:runTime:UndefinedFunction",        "The host has no function named {1} for the run-time to call." },
};
// clang-format on

// Replaces each {k} (k from 1) by the k-th argument; a placeholder without
// its argument stays as written.
std::string fillIn(std::string_view sentence, const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < sentence.size(); i++) {
    const std::size_t close = sentence.find('}', i);
    if (sentence[i] == '{' && close != std::string_view::npos && close > i + 1) {
      std::size_t k = 0;
      bool digits = true;
      for (std::size_t j = i + 1; j < close; j++) {
        if (sentence[j] < '0' || sentence[j] > '9')
          digits = false;
        else
          k = k * 10 + static_cast<std::size_t>(sentence[j] - '0');
      }
      if (digits && k >= 1 && k <= arguments.size()) {
        text += arguments[k - 1];
        i = close;
        continue;
      }
    }
    text += sentence[i];
  }
  return text;
}

bool sameText(const char* a, const char* b) { return std::string_view(a) == std::string_view(b); }

// "a real double scalar", "a complex double array of size 1x2".
std::string acceptedText(const ArgumentCheck& check) {
  std::string text = check.isComplex ? "a complex " : "a real ";
  text += check.className;
  if (check.size == "1x1") return text + " scalar";
  return text + " array of size " + std::string(check.size);
}

// What a failed argument check accepts, for the argument it names.
std::string argumentSentence(std::string_view identifier, const std::string& name,
                             const ArgumentCheck& check) {
  const std::string accepted = name + " must be " + acceptedText(check);
  if (identifier != "EMLRT:runTime:ComplexMismatch") return accepted + ".";
  if (check.isComplex) return accepted + ": a real value is refused.";
  return accepted +
         ": a complex value is refused even when its imaginary part is zero, as in "
         "complex(3, 0).";
}

// The second sentence for the report's place, or nothing.
std::string causeSentence(std::string_view identifier, const std::vector<std::string>& arguments,
                          const MessagePlace& place) {
  if (place.check != nullptr) {
    if (arguments.empty() || arguments[0].empty()) return std::string();
    return argumentSentence(identifier, arguments[0], *place.check);
  }
  std::string sentence = explain::secondSentence(identifier, arguments, place);
  // An allocation that failed where the place names no array still says
  // what it asked for.
  if (sentence.empty() && identifier == "EMLRT:runTime:OutOfMemory" && place.figures != nullptr &&
      place.figures->failedBytes > 0) {
    sentence =
        "The allocation that failed asked for " + grouped(place.figures->failedBytes) + " bytes.";
  }
  return sentence;
}

}  // namespace

std::string grouped(std::string_view digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); i++) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string grouped(std::uint64_t value) { return grouped(std::to_string(value)); }

bool operator==(const PositionRecord& a, const PositionRecord& b) {
  if ((a.site_ == nullptr) != (b.site_ == nullptr)) return false;
  if ((a.check_ == nullptr) != (b.check_ == nullptr)) return false;
  if (a.empty()) return true;
  if (a.site_ != nullptr ? a.site_ == b.site_ : a.check_ == b.check_) return true;
  if (a.check_ != nullptr && a.check_->checkKind != b.check_->checkKind) return false;
  return a.line() == b.line() && a.column() == b.column() &&
         sameText(a.functionName(), b.functionName()) && sameText(a.sourcePath(), b.sourcePath());
}

bool sameSite(const SiteRecord* a, const SiteRecord* b) {
  return a == b || (a->line == b->line && sameText(a->functionName, b->functionName) &&
                    sameText(a->sourcePath, b->sourcePath));
}

std::string messageText(std::string_view identifier, const std::vector<std::string>& arguments,
                        const MessagePlace& place) {
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.identifier != identifier) continue;
    std::string text = fillIn(entry.sentence, arguments);
    const std::string cause = causeSentence(identifier, arguments, place);
    if (!cause.empty()) text += " " + cause;
    return text;
  }
  std::string text = "An error with the identifier ";
  text += identifier;
  text += " occurred.";
  return text;
}

}  // namespace standin
