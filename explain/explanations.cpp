// What a report's place tells of its cause, in terms of the call's inputs n
// and L1: the second sentence of the stand-in's messages (explain.h).  A
// raise at a place of the computation that names one cause has a row of
// kExplanations: the non-negative-size error at &kNchoosek54_52NonNegative
// under {&kCompositionList16} is about the result's rows, and with the
// call's figures, for compositionList_mex(21, 20), it says that the result
// would have nchoosek(40, 20) = 137,846,528,820 rows.  The rows name the
// module's own position records, so that a record moved or renamed in
// runtime/positions.h fails to compile here rather than lose its sentence;
// they are compared with a report's place by what they name.  The figures
// follow from the module's own rules: colon's extent (colonExtent), the
// growth of an array (grownCapacity) and the exact row count
// (combinatorics/binomial.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "combinatorics/binomial.h"
#include "enumeration/enumeration.h"
#include "hosts/standin/catalogue.h"
#include "hosts/standin/explain.h"
#include "runtime/dynamic_array.h"
#include "runtime/positions.h"

namespace explain {
namespace {

using standin::CallFigures;
using standin::grouped;
using standin::MessagePlace;
using standin::PositionRecord;

// ---- The call's figures. -------------------------------------------------------

// A whole double as its exact integer, grouped: 2^40 - 1 is
// "1,099,511,627,775" (every double of 2^53 or more is whole).
std::string groupedWhole(double value) {
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", value);
  return grouped(digits);
}

// The value the argument check accepted for the input of this name.
std::optional<double> inputOf(const CallFigures* figures, std::string_view name) {
  if (figures == nullptr) return std::nullopt;
  for (std::int32_t i = 0; i < figures->inputCount; i++) {
    if (name == figures->inputs[i].name) return figures->inputs[i].value;
  }
  return std::nullopt;
}

// The computation's figures, from the n and L1 of the call: p, the number
// of elements of 1:(n + L1 - 1) as colon counts them, and k = n - 1, the
// number of values chosen.  Empty where the call's inputs are not known,
// or the vector is longer than a 32-bit count.
struct Choosing {
  double n;
  std::int64_t p;
  double k;
};

std::optional<Choosing> choosingOf(const CallFigures* figures) {
  const std::optional<double> n = inputOf(figures, "n");
  const std::optional<double> L1 = inputOf(figures, "L1");
  if (!n || !L1) return std::nullopt;
  const double hi = (*L1 + *n) - 1.0;  // as the computation forms it
  // No NaN reaches colonExtent, which would ask the host for its NaN.
  if (!(hi < 2147483648.0)) return std::nullopt;
  const ColonExtent extent = colonExtent(hi);
  if (extent.tooLong) return std::nullopt;
  return Choosing{*n, extent.count, *n - 1.0};
}

// nchoosek(p, k) exactly, as its decimal digits (0 for k outside 0 .. p).
// For a k' = min(k, p - k) beyond kMostSteps the count is not made; its
// lower bound nchoosek(p, kMostSteps) is, and `atLeast` says so (the count
// grows with k' up to p / 2).
struct ExactCount {
  std::string digits;
  bool atLeast;
};

ExactCount exactCount(std::int64_t p, std::int64_t k) {
  constexpr std::int64_t kMostSteps = 5000;
  if (k < 0 || k > p) return {"0", false};
  const std::uint64_t whole = static_cast<std::uint64_t>(p);
  if ((k < p - k ? k : p - k) > kMostSteps)
    return {combinatorics::binomialDigits(whole, kMostSteps), true};
  return {combinatorics::binomialDigits(whole, static_cast<std::uint64_t>(k)), false};
}

// "nchoosek(40, 20)": the row count as this call's figures give it.
std::string formulaText(const Choosing& c) {
  return "nchoosek(" + std::to_string(c.p) + ", " + std::to_string(static_cast<std::int64_t>(c.k)) +
         ")";
}

// The length of a count of more than 30 digits, "902 digits"; none for a
// count that is written out.
std::optional<std::string> lengthText(const ExactCount& count) {
  const std::string length = grouped(count.digits.size()) + " digits";
  if (count.atLeast) return "at least " + length;
  if (count.digits.size() > 30) return length;
  return std::nullopt;
}

// The count exactly, "nchoosek(70, 30) = 55,347,740,058,143,507,128", or by
// its length, "nchoosek(3000, 1500), a number of 902 digits".
std::string countText(const Choosing& c) {
  const ExactCount count = exactCount(c.p, static_cast<std::int64_t>(c.k));
  const std::optional<std::string> length = lengthText(count);
  if (length) return formulaText(c) + ", a number of " + *length;
  return formulaText(c) + " = " + grouped(count.digits);
}

// The same as rows: "137,846,528,820 rows", "a number of rows of 902 digits".
std::string rowsText(const Choosing& c) {
  const ExactCount count = exactCount(c.p, static_cast<std::int64_t>(c.k));
  const std::optional<std::string> length = lengthText(count);
  if (length) return "a number of rows of " + *length;
  return grouped(count.digits) + " rows";
}

// The rows of the combination branch, which fit a 32-bit count once the
// computation has got past nchoosek; none from 10^10 on.
std::optional<std::uint64_t> rowsOf(const Choosing& c) {
  const std::int64_t k = static_cast<std::int64_t>(c.k);
  if (k < 0) return 0;
  const std::optional<std::uint64_t> rows =
      combinatorics::binomial(static_cast<std::uint64_t>(c.p), static_cast<std::uint64_t>(k));
  if (!rows || *rows >= 10000000000u) return std::nullopt;
  return rows;
}

// "it needed 4,294,967,296 bytes (room for 536,870,912 elements)": an
// array's block holds a power of two of elements, 16 at least.
std::string neededText(std::size_t bytes) {
  return "it needed " + grouped(bytes) + " bytes (room for " + grouped(bytes / 8) +
         " elements of 8 bytes)";
}

// The block of an array of `elements` doubles, as ensureCapacity grows one
// from empty; none for no elements.
std::uint64_t blockBytes(std::uint64_t elements) {
  const std::uint64_t room =
      grownCapacity<std::uint64_t>(0, elements, [](std::uint64_t c) { return 2 * c; });
  return room * 8;
}

// ---- The table of places. ------------------------------------------------------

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
  std::string_view identifier;
  ChainKey chain;
  PositionRecord position;
  std::string_view argument;  // the first argument the row holds for; empty: any
  Sentence sentence;
};

// ---- Sentences with the call's figures (each the fixed text where the
// figures are not known). ----------------------------------------------------

constexpr std::string_view kRowCount =
    "Here it is the number of rows of the result, nchoosek(n + L1 - 1, n - 1)";

std::string rowsBeyond32Bits(const std::vector<std::string>&, const MessagePlace& place) {
  const std::string rows(kRowCount);
  const std::optional<Choosing> c = choosingOf(place.figures);
  if (!c) {
    return rows +
           ", which is 2^31 or more and does not fit a 32-bit size: the result would have more "
           "rows than an array can hold.";
  }
  return rows + ", here " + formulaText(*c) + ": the result would have " + rowsText(*c) +
         ", and an array can hold at most 2,147,483,647 (a 32-bit size).";
}

std::string rowsInexact(const std::vector<std::string>&, const MessagePlace& place) {
  const std::string rows(kRowCount);
  const std::optional<Choosing> c = choosingOf(place.figures);
  const std::string which = c ? ", which is " + countText(*c) : std::string();
  return rows + which + ": no array can have so many rows, and an error follows.";
}

std::string emptyColumnsBeyond32Bits(const std::vector<std::string>&, const MessagePlace& place) {
  const std::optional<Choosing> c = choosingOf(place.figures);
  const std::string here = c ? ", here 0-by-" + groupedWhole(c->k) : std::string();
  const std::string values = c ? grouped(static_cast<std::uint64_t>(c->p)) + " " : std::string();
  const std::string beyond = c ? "" : ", 2^31 or more";
  return "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1)" + here +
         ": it has no rows, n - 1 being more than the " + values +
         "values of 1:(n + L1 - 1), but n - 1 columns" + beyond +
         ", and a size must fit 32 bits (at most 2,147,483,647).";
}

// An out-of-memory row's fixed text, and what the failed allocation asked.
std::string withBytes(std::string text, const MessagePlace& place) {
  if (place.figures == nullptr || place.figures->failedBytes == 0) return text + ".";
  return text + ": " + neededText(place.figures->failedBytes) + ".";
}

std::string vectorOutOfMemory(const std::vector<std::string>&, const MessagePlace& place) {
  return withBytes("Here it is the vector 1:(n + L1 - 1), of 8 bytes for each element", place);
}

std::string combinationsOutOfMemory(const std::vector<std::string>&, const MessagePlace& place) {
  return withBytes(
      "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, "
      "nchoosek(n + L1 - 1, n - 1) rows by n - 1 columns of 8 bytes each",
      place);
}

std::string resultOutOfMemory(const std::vector<std::string>&, const MessagePlace& place) {
  return withBytes(
      "Here it is the result, nchoosek(n + L1 - 1, n - 1) rows by n columns of 8 bytes each",
      place);
}

// Two arrays are made here, the first column Y = zeros(m, 1) and the
// bordered matrix B = [Y, C, (n + L1) * ones(m, 1)], m = nchoosek(n + L1 - 1,
// n - 1): the bytes the failed allocation asked for tell which, where they
// are the block of one of them.
std::string borderedOutOfMemory(const std::vector<std::string>&, const MessagePlace& place) {
  const std::optional<Choosing> c = choosingOf(place.figures);
  const std::size_t bytes = place.figures != nullptr ? place.figures->failedBytes : 0;
  if (!c || bytes == 0 || c->p < 2 || c->k > static_cast<double>(c->p)) return std::string();
  const std::optional<std::uint64_t> m = rowsOf(*c);
  if (!m) return std::string();
  const std::uint64_t columns = static_cast<std::uint64_t>(c->n) + 1;
  const std::string rows = "m = nchoosek(n + L1 - 1, n - 1) = " + grouped(*m);
  if (bytes == blockBytes(*m * columns)) {
    return "Here it is the matrix [zeros(m, 1), C, (n + L1) * ones(m, 1)] that the result is made "
           "from, " +
           rows + " rows by n + 1 = " + grouped(columns) + " columns: " + neededText(bytes) + ".";
  }
  if (bytes == blockBytes(*m)) {
    return "Here it is zeros(m, 1), the first column of the matrix that the result is made from, "
           "with " +
           rows + " rows: " + neededText(bytes) + ".";
  }
  return std::string();
}

// Only a place at which the identifier has one cause has a row: the
// creation of an array under colon 283, or at compositionList 1:14 under
// no site, serves several arrays, and an out-of-memory error there names
// none (the catalogue says the bytes asked); at 1:14 under
// compositionList 22 the bytes tell which of two arrays it is, where they
// are its block.  The unreachable loop checks have no row either.
// clang-format off
constexpr Explanation kExplanations[] = {
  { "Coder:MATLAB:pmaxsize",
    {&kCompositionList16, &kColon21, &kColon79, &kColon283, &kColon404}, &kColon404_15, "",
    "Here the vector is 1:(n + L1 - 1): n + L1 - 1 must be finite and less than 2^31 (2147483648)." },
  { "MATLAB:nchoosek:InvalidArg2",
    {&kCompositionList16, &kNchoosek25}, &kNchoosek25_15, "",
    "Here K is n - 1: n must be a whole number of at least 1." },
  { "MATLAB:nchoosek:KOutOfRange",
    {&kCompositionList16, &kNchoosek39}, &kEmlError20_5, "",
    "Here the values are 1:(n + L1 - 1), which is just 1 because n + L1 is at least 2 and below 3, "
    "and K is n - 1, which is more than 1; with n + L1 of 3 or more, as for any whole L1 >= 0, "
    "the call is accepted." },
  { "MATLAB:nchoosek:NOutOfRange",
    {&kCompositionList16, &kNchoosek43, &kAssert25}, &kAssert25_19, "",
    "Here that value is n + L1 - 1, which is NaN (L1 is NaN, or n is Inf and L1 is -Inf): "
    "n + L1 must be a number." },
  { "EMLRT:runTime:NonNegativeSize",
    {&kCompositionList16}, &kNchoosek54_52NonNegative, "-2147483648", rowsBeyond32Bits },
  { "Coder:MATLAB:nchoosek_LargeCoefficient",
    {&kCompositionList16, &kNchoosek53, &kNchoosek116, &kEmlWarning16}, &kEmlWarning16_5, "",
    rowsInexact },
  { "EMLRT:runTime:SizeOverflow",
    {&kCompositionList16, &kColon21, &kColon79}, &kColon284_1, "",
    "Here it is the vector 1:(n + L1 - 1), which may hold at most 2^30 (1073741824) elements: "
    "n + L1 - 1 must be less than 1073741825." },
  { "EMLRT:runTime:SizeOverflow",
    {&kCompositionList16}, &kNchoosek54_5, "",
    "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, "
    "nchoosek(n + L1 - 1, n - 1) rows by n - 1 columns: an array holds at most 2^30 (1073741824) elements." },
  { "EMLRT:runTime:SizeOverflow",
    {&kCompositionList16}, &kCompositionList1_14, "", emptyColumnsBeyond32Bits },
  { "EMLRT:runTime:SizeOverflow",
    {&kCompositionList22}, &kCompositionList1_14, "",
    "Here it is a matrix on the way to the result, with the result's nchoosek(n + L1 - 1, n - 1) "
    "rows and up to n + 1 columns: an array holds at most 2^30 (1073741824) elements." },
  { "EMLRT:runTime:SizeOverflow",
    {&kCompositionList22}, &kDiff78_1, "",
    "Here it is the result, nchoosek(n + L1 - 1, n - 1) rows by n columns: an array holds at most "
    "2^30 (1073741824) elements." },
  { "EMLRT:runTime:OutOfMemory",
    {&kCompositionList16, &kColon21, &kColon79}, &kColon284_1, "", vectorOutOfMemory },
  { "EMLRT:runTime:OutOfMemory",
    {&kCompositionList16}, &kNchoosek54_5, "", combinationsOutOfMemory },
  { "EMLRT:runTime:OutOfMemory",
    {&kCompositionList22}, &kCompositionList1_14, "", borderedOutOfMemory },
  { "EMLRT:runTime:OutOfMemory",
    {&kCompositionList22}, &kDiff78_1, "", resultOutOfMemory },
};
// clang-format on

bool sameChain(const ChainKey& key, std::span<const SiteRecord* const> chain) {
  for (std::size_t i = 0; i < kLongestChain; i++) {
    if (i == chain.size()) return key[i] == nullptr;
    if (key[i] == nullptr || !standin::sameSite(key[i], chain[i])) return false;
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

// ---- The count errors. -------------------------------------------------------

// "1 input", "no outputs".
std::string countOf(std::int32_t count, std::string_view noun) {
  if (count == 0) return "no " + std::string(noun) + "s";
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// What the host says of the call that the count error refuses: the counts
// it passed and the name the user called.  Nothing where the host gives
// no account of the call (a test that calls the entry point itself).
std::string countSentence(std::string_view identifier, const CallFigures* figures) {
  if (figures == nullptr || figures->calledName == nullptr) return std::string();
  const std::string name = figures->calledName();
  const std::string call = name + "(n, L1)";
  if (identifier == "EMLRT:runTime:WrongNumberOfInputs") {
    if (figures->inputsGiven < 0) return "Call it as " + call + ".";
    return name + " was called with " + countOf(figures->inputsGiven, "input") + "; call it as " +
           call + ".";
  }
  if (figures->outputsAsked < 0) return "It gives one output: y = " + call + ".";
  return name + " was called with " + countOf(figures->outputsAsked, "output") +
         "; it gives one: y = " + call + ".";
}

}  // namespace

std::string secondSentence(std::string_view identifier, const std::vector<std::string>& arguments,
                           const MessagePlace& place) {
  if (identifier == "EMLRT:runTime:WrongNumberOfInputs" ||
      identifier == "EMLRT:runTime:TooManyOutputArguments") {
    return countSentence(identifier, place.figures);
  }
  const Explanation* row = explanationOf(identifier, arguments, place);
  if (row == nullptr) return std::string();
  return row->sentence.make != nullptr ? row->sentence.make(arguments, place)
                                       : std::string(row->sentence.text);
}

}  // namespace explain
