// The message catalogue: one sentence per identifier, arguments as {1},
// {2}, ...  "Argument '{1}' must be of class {2}, not {3}." with
// {"n", "double", "char"} reads "Argument 'n' must be of class double, not char."
// A second sentence comes from the place of the report: an argument check
// says what it accepts ("n must be a real double scalar."), and a raise at
// a place of the computation that names one cause says it in terms of n and
// L1 (the non-negative-size error at nchoosek 54:52 under compositionList 16
// is about the result's rows).
#include "hosts/standin/catalogue.h"

#include <cstddef>
#include <string>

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

// What the computation's places tell of the cause.  A place is the chain,
// outermost first, and the position, as "function line" and "function
// line:column"; compositionList 16 is the line
//   t = n + L1;  C = nchoosek(1:(t - 1), n - 1)
// and compositionList 22 the lines that border C and difference it into the
// result, which has nchoosek(n + L1 - 1, n - 1) rows (for whole n and L1)
// and n columns.  Only a place at which the identifier has one cause has a
// row: the creation of an array, and compositionList 1:14 under
// compositionList 22, serve several arrays, and an out-of-memory error
// there names none; the unreachable loop checks have none either.
struct Explanation {
  std::string_view identifier;
  std::string_view chain;
  std::string_view position;
  std::string_view argument;  // the first argument the sentence holds for; empty: any
  std::string_view sentence;
};

// clang-format off
constexpr Explanation kExplanations[] = {
  { "Coder:MATLAB:pmaxsize",
    "compositionList 16 > colon 21 > colon 79 > colon 283 > colon 404", "colon 404:15", "",
    "Here the vector is 1:(n + L1 - 1): n + L1 - 1 must be finite and less than 2^31 (2147483648)." },
  { "MATLAB:nchoosek:InvalidArg2",
    "compositionList 16 > nchoosek 25", "nchoosek 25:15", "",
    "Here K is n - 1: n must be a whole number of at least 1." },
  { "MATLAB:nchoosek:KOutOfRange",
    "compositionList 16 > nchoosek 39", "eml_error 20:5", "",
    "Here the values are 1:(n + L1 - 1), which is just 1 because n + L1 is at least 2 and below 3, "
    "and K is n - 1, which is more than 1; with n + L1 of 3 or more, as for any whole L1 >= 0, "
    "the call is accepted." },
  { "MATLAB:nchoosek:NOutOfRange",
    "compositionList 16 > nchoosek 43 > assert 25", "assert 25:19", "",
    "Here that value is n + L1 - 1, which is NaN (L1 is NaN, or n is Inf and L1 is -Inf): "
    "n + L1 must be a number." },
  { "EMLRT:runTime:NonNegativeSize",
    "compositionList 16", "nchoosek 54:52", "-2147483648",
    "Here it is the number of rows of the result, nchoosek(n + L1 - 1, n - 1), which is 2^31 or more "
    "and does not fit a 32-bit size: the result would have more rows than an array can hold." },
  { "Coder:MATLAB:nchoosek_LargeCoefficient",
    "compositionList 16 > nchoosek 53 > nchoosek 116 > eml_warning 16", "eml_warning 16:5", "",
    "Here it is the number of rows of the result, nchoosek(n + L1 - 1, n - 1): no array can have "
    "so many rows, and an error follows." },
  { "EMLRT:runTime:SizeOverflow",
    "compositionList 16 > colon 21 > colon 79", "colon 284:1", "",
    "Here it is the vector 1:(n + L1 - 1), which may hold at most 2^30 (1073741824) elements: "
    "n + L1 - 1 must be less than 1073741825." },
  { "EMLRT:runTime:SizeOverflow",
    "compositionList 16", "nchoosek 54:5", "",
    "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, "
    "nchoosek(n + L1 - 1, n - 1) rows by n - 1 columns: an array holds at most 2^30 (1073741824) elements." },
  { "EMLRT:runTime:SizeOverflow",
    "compositionList 22", "compositionList 1:14", "",
    "Here it is a matrix on the way to the result, with the result's nchoosek(n + L1 - 1, n - 1) "
    "rows and up to n + 1 columns: an array holds at most 2^30 (1073741824) elements." },
  { "EMLRT:runTime:SizeOverflow",
    "compositionList 22", "diff 78:1", "",
    "Here it is the result, nchoosek(n + L1 - 1, n - 1) rows by n columns: an array holds at most "
    "2^30 (1073741824) elements." },
  { "EMLRT:runTime:OutOfMemory",
    "compositionList 16 > colon 21 > colon 79", "colon 284:1", "",
    "Here it is the vector 1:(n + L1 - 1), of 8 bytes for each element." },
  { "EMLRT:runTime:OutOfMemory",
    "compositionList 16", "nchoosek 54:5", "",
    "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, "
    "nchoosek(n + L1 - 1, n - 1) rows by n - 1 columns of 8 bytes each." },
  { "EMLRT:runTime:OutOfMemory",
    "compositionList 22", "diff 78:1", "",
    "Here it is the result, nchoosek(n + L1 - 1, n - 1) rows by n columns of 8 bytes each." },
};
// clang-format on

std::string chainText(std::span<const SiteRecord* const> chain) {
  std::string text;
  for (const SiteRecord* site : chain) {
    if (!text.empty()) text += " > ";
    text += site->functionName;
    text += " " + std::to_string(site->line);
  }
  return text;
}

std::string positionText(const ErrorSiteRecord* position) {
  if (position == nullptr) return std::string();
  return std::string(position->functionName) + " " + std::to_string(position->line) + ":" +
         std::to_string(position->column);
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
  const std::string chain = chainText(place.chain);
  const std::string position = positionText(place.position);
  for (const Explanation& row : kExplanations) {
    if (row.identifier != identifier || row.chain != chain || row.position != position) continue;
    if (!row.argument.empty() && (arguments.empty() || arguments[0] != row.argument)) continue;
    return std::string(row.sentence);
  }
  return std::string();
}

}  // namespace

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
