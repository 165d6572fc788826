// The message catalogue: one sentence per identifier, arguments as {1},
// {2}, ...  "Argument '{1}' must be of class {2}, not {3}." with
// {"n", "double", "char"} reads "Argument 'n' must be of class double, not char."
#include "hosts/standin/catalogue.h"

#include <cstddef>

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
        if (sentence[j] < '0' || sentence[j] > '9') digits = false;
        else k = k * 10 + static_cast<std::size_t>(sentence[j] - '0');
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

}  // namespace

std::string messageText(std::string_view identifier, const std::vector<std::string>& arguments) {
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.identifier == identifier) return fillIn(entry.sentence, arguments);
  }
  std::string text = "An error with the identifier ";
  text += identifier;
  text += " occurred.";
  return text;
}

}  // namespace standin
