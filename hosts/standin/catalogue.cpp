// The message catalogue: one sentence per identifier, arguments as {1},
// {2}, ...  "Argument '{1}' must be of class {2}, not {3}." with
// {"n", "double", "char"} reads "Argument 'n' must be of class double, not char."
// A second sentence comes from the place of the report: an argument check
// says what it accepts ("n must be a real double scalar."), and a raise at
// a place of the computation that names one cause says it in terms of n and
// L1 (the non-negative-size error at &kNchoosek54_52NonNegative under
// {&kCompositionList16} is about the result's rows).  Those places are the
// module's own position records, so that a record moved or renamed in
// runtime/positions.h fails to compile here rather than lose its sentence.
#include "hosts/standin/catalogue.h"

#include <array>
#include <cstddef>
#include <string>

#include "runtime/positions.h"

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

// A second sentence: a fixed text, or one that `make` writes from the
// report's arguments and place (for a sentence that gives the call's own
// figures).
using SentenceMaker = std::string (*)(const std::vector<std::string>& arguments,
                                      const MessagePlace& place);
struct Sentence {
  constexpr Sentence(const char* text) : text(text) {}
  constexpr Sentence(SentenceMaker make) : make(make) {}
  std::string_view text;
  SentenceMaker make = nullptr;
};

// A chain as the table names it: the module's site records, outermost
// first, the rest null.
constexpr std::size_t kLongestChain = 5;
using ChainKey = std::array<const SiteRecord*, kLongestChain>;

// One row: the cause that an identifier has at one place of the
// computation, the chain and position by their records, and its sentence.
struct Explanation {
  Cause cause;
  std::string_view identifier;
  ChainKey chain;
  PositionRecord position;
  std::string_view argument;  // the first argument the row holds for; empty: any
  Sentence sentence;
};

// Only a place at which the identifier has one cause has a row: the
// creation of an array (under colon 283, or at compositionList 1:14 under
// compositionList 22) serves several arrays, and an out-of-memory error
// there names none; the unreachable loop checks have none either.
// clang-format off
constexpr Explanation kExplanations[] = {
  { Cause::kVectorBeyond2To31, "Coder:MATLAB:pmaxsize",
    {&kCompositionList16, &kColon21, &kColon79, &kColon283, &kColon404}, &kColon404_15, "",
    "Here the vector is 1:(n + L1 - 1): n + L1 - 1 must be finite and less than 2^31 (2147483648)." },
  { Cause::kKIsNMinusOne, "MATLAB:nchoosek:InvalidArg2",
    {&kCompositionList16, &kNchoosek25}, &kNchoosek25_15, "",
    "Here K is n - 1: n must be a whole number of at least 1." },
  { Cause::kScalarRuleKAboveOne, "MATLAB:nchoosek:KOutOfRange",
    {&kCompositionList16, &kNchoosek39}, &kEmlError20_5, "",
    "Here the values are 1:(n + L1 - 1), which is just 1 because n + L1 is at least 2 and below 3, "
    "and K is n - 1, which is more than 1; with n + L1 of 3 or more, as for any whole L1 >= 0, "
    "the call is accepted." },
  { Cause::kScalarRuleNaN, "MATLAB:nchoosek:NOutOfRange",
    {&kCompositionList16, &kNchoosek43, &kAssert25}, &kAssert25_19, "",
    "Here that value is n + L1 - 1, which is NaN (L1 is NaN, or n is Inf and L1 is -Inf): "
    "n + L1 must be a number." },
  { Cause::kRowsBeyond32Bits, "EMLRT:runTime:NonNegativeSize",
    {&kCompositionList16}, &kNchoosek54_52NonNegative, "-2147483648",
    "Here it is the number of rows of the result, nchoosek(n + L1 - 1, n - 1), which is 2^31 or more "
    "and does not fit a 32-bit size: the result would have more rows than an array can hold." },
  { Cause::kRowsInexact, "Coder:MATLAB:nchoosek_LargeCoefficient",
    {&kCompositionList16, &kNchoosek53, &kNchoosek116, &kEmlWarning16}, &kEmlWarning16_5, "",
    "Here it is the number of rows of the result, nchoosek(n + L1 - 1, n - 1): no array can have "
    "so many rows, and an error follows." },
  { Cause::kVectorBeyond2To30, "EMLRT:runTime:SizeOverflow",
    {&kCompositionList16, &kColon21, &kColon79}, &kColon284_1, "",
    "Here it is the vector 1:(n + L1 - 1), which may hold at most 2^30 (1073741824) elements: "
    "n + L1 - 1 must be less than 1073741825." },
  { Cause::kCombinationsBeyond2To30, "EMLRT:runTime:SizeOverflow",
    {&kCompositionList16}, &kNchoosek54_5, "",
    "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, "
    "nchoosek(n + L1 - 1, n - 1) rows by n - 1 columns: an array holds at most 2^30 (1073741824) elements." },
  { Cause::kBorderedBeyond2To30, "EMLRT:runTime:SizeOverflow",
    {&kCompositionList22}, &kCompositionList1_14, "",
    "Here it is a matrix on the way to the result, with the result's nchoosek(n + L1 - 1, n - 1) "
    "rows and up to n + 1 columns: an array holds at most 2^30 (1073741824) elements." },
  { Cause::kResultBeyond2To30, "EMLRT:runTime:SizeOverflow",
    {&kCompositionList22}, &kDiff78_1, "",
    "Here it is the result, nchoosek(n + L1 - 1, n - 1) rows by n columns: an array holds at most "
    "2^30 (1073741824) elements." },
  { Cause::kVectorOutOfMemory, "EMLRT:runTime:OutOfMemory",
    {&kCompositionList16, &kColon21, &kColon79}, &kColon284_1, "",
    "Here it is the vector 1:(n + L1 - 1), of 8 bytes for each element." },
  { Cause::kCombinationsOutOfMemory, "EMLRT:runTime:OutOfMemory",
    {&kCompositionList16}, &kNchoosek54_5, "",
    "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, "
    "nchoosek(n + L1 - 1, n - 1) rows by n - 1 columns of 8 bytes each." },
  { Cause::kResultOutOfMemory, "EMLRT:runTime:OutOfMemory",
    {&kCompositionList22}, &kDiff78_1, "",
    "Here it is the result, nchoosek(n + L1 - 1, n - 1) rows by n columns of 8 bytes each." },
};
// clang-format on

// Row k names cause k + 1: each cause has its one row, in the enum's order.
constexpr bool rowsInCauseOrder() {
  for (std::size_t k = 0; k < std::size(kExplanations); k++) {
    if (static_cast<std::size_t>(kExplanations[k].cause) != k + 1) return false;
  }
  return true;
}
static_assert(rowsInCauseOrder());
static_assert(std::size(kExplanations) == static_cast<std::size_t>(Cause::kResultOutOfMemory));

bool sameText(const char* a, const char* b) { return std::string_view(a) == std::string_view(b); }

// Site records naming the same place (see PositionRecord).
bool sameSite(const SiteRecord* a, const SiteRecord* b) {
  return a == b || (a->line == b->line && sameText(a->functionName, b->functionName) &&
                    sameText(a->sourcePath, b->sourcePath));
}

bool sameChain(const ChainKey& key, std::span<const SiteRecord* const> chain) {
  for (std::size_t i = 0; i < kLongestChain; i++) {
    if (i == chain.size()) return key[i] == nullptr;
    if (key[i] == nullptr || !sameSite(key[i], chain[i])) return false;
  }
  return chain.size() == kLongestChain;
}

// The row for the report's place, or null.
const Explanation* explanationOf(std::string_view identifier,
                                 const std::vector<std::string>& arguments,
                                 const MessagePlace& place) {
  if (place.check != nullptr) return nullptr;
  for (const Explanation& row : kExplanations) {
    if (row.identifier != identifier || !(row.position == place.position)) continue;
    if (!sameChain(row.chain, place.chain)) continue;
    if (!row.argument.empty() && (arguments.empty() || arguments[0] != row.argument)) continue;
    return &row;
  }
  return nullptr;
}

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
  const Explanation* row = explanationOf(identifier, arguments, place);
  if (row == nullptr) return std::string();
  if (row->sentence.make != nullptr) return row->sentence.make(arguments, place);
  return std::string(row->sentence.text);
}

}  // namespace

bool operator==(const PositionRecord& a, const PositionRecord& b) {
  if ((a.site_ == nullptr) != (b.site_ == nullptr)) return false;
  if ((a.check_ == nullptr) != (b.check_ == nullptr)) return false;
  if (a.empty()) return true;
  if (a.site_ != nullptr ? a.site_ == b.site_ : a.check_ == b.check_) return true;
  if (a.check_ != nullptr && a.check_->checkKind != b.check_->checkKind) return false;
  return a.line() == b.line() && a.column() == b.column() &&
         sameText(a.functionName(), b.functionName()) && sameText(a.sourcePath(), b.sourcePath());
}

Cause causeOf(std::string_view identifier, const std::vector<std::string>& arguments,
              const MessagePlace& place) {
  const Explanation* row = explanationOf(identifier, arguments, place);
  return row != nullptr ? row->cause : Cause::kNone;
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
