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
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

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

// ---- The call's figures. -------------------------------------------------------

// 137846528820 as "137,846,528,820": the digits of a whole number, grouped.
std::string grouped(std::string_view digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); i++) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string grouped(std::uint64_t value) { return grouped(std::to_string(value)); }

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
// of elements of 1:(n + L1 - 1) as colon counts them (an end within
// hi * 2^-51 of a whole number snaps to it, any other is cut down), and
// k = n - 1, the number of values chosen.  Empty where the call's inputs
// are not known, or the vector is longer than a 32-bit count.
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
  if (!(hi < 2147483648.0)) return std::nullopt;
  std::int64_t p = 0;
  if (hi >= 1.0) {
    const double nearest = std::floor((hi - 1.0) + 0.5) + 1.0;
    const bool snaps = std::fabs(nearest - hi) < hi * 4.440892098500626e-16;
    p = static_cast<std::int64_t>(snaps ? nearest : std::floor(hi));
  }
  return Choosing{*n, p, *n - 1.0};
}

// nchoosek(p, k) for whole k and p < 2^31, exactly, as its decimal digits
// (0 for k outside 0 .. p): C(p - k' + i, i) = C(p - k' + i - 1, i - 1) *
// (p - k' + i) / i for i = 1 .. k' with k' = min(k, p - k), each quotient
// exact, the number kept in base-10^9 limbs, least significant first.  For a k' beyond
// kMostSteps the count is not made; its lower bound nchoosek(p, kMostSteps)
// is, and `atLeast` says so (the count grows with k' up to p / 2).
struct ExactCount {
  std::string digits;
  bool atLeast;
};

ExactCount exactCount(std::int64_t p, std::int64_t k) {
  constexpr std::int64_t kMostSteps = 5000;
  constexpr std::uint64_t kBase = 1000000000;
  if (k < 0 || k > p) return {"0", false};
  std::int64_t steps = k < p - k ? k : p - k;
  const bool atLeast = steps > kMostSteps;
  if (atLeast) steps = kMostSteps;
  std::vector<std::uint32_t> limbs{1};
  for (std::int64_t i = 1; i <= steps; i++) {
    const std::uint64_t factor = static_cast<std::uint64_t>(p - steps + i);
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = limb * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry > 0; carry /= kBase) limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
    std::uint64_t rest = 0;
    for (std::size_t j = limbs.size(); j-- > 0;) {
      const std::uint64_t part = rest * kBase + limbs[j];
      limbs[j] = static_cast<std::uint32_t>(part / static_cast<std::uint64_t>(i));
      rest = part % static_cast<std::uint64_t>(i);
    }
    while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
  }
  std::string digits = std::to_string(limbs.back());
  for (std::size_t j = limbs.size() - 1; j-- > 0;) {
    const std::string limb = std::to_string(limbs[j]);
    digits += std::string(9 - limb.size(), '0') + limb;
  }
  return {digits, atLeast};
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
// computation has got past nchoosek.
std::optional<std::uint64_t> rowsOf(const Choosing& c) {
  const ExactCount count = exactCount(c.p, static_cast<std::int64_t>(c.k));
  if (count.atLeast || count.digits.size() > 10) return std::nullopt;
  return std::stoull(count.digits);
}

// "it needed 4,294,967,296 bytes (room for 536,870,912 elements)": an
// array's block holds a power of two of elements, 16 at least.
std::string neededText(std::size_t bytes) {
  return "it needed " + grouped(bytes) + " bytes (room for " + grouped(bytes / 8) +
         " elements of 8 bytes)";
}

// The block of an array of `elements` doubles: room for 16 * 2^j, the
// fewest that hold them; none for no elements.
std::uint64_t blockBytes(std::uint64_t elements) {
  if (elements == 0) return 0;
  std::uint64_t room = 16;
  while (room < elements) room *= 2;
  return room * 8;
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
// none (only the bytes asked, below); at 1:14 under compositionList 22 the
// bytes tell which of two arrays it is, where they are its block.  The
// unreachable loop checks have no row either.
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
    {&kCompositionList16}, &kNchoosek54_52NonNegative, "-2147483648", rowsBeyond32Bits },
  { Cause::kRowsInexact, "Coder:MATLAB:nchoosek_LargeCoefficient",
    {&kCompositionList16, &kNchoosek53, &kNchoosek116, &kEmlWarning16}, &kEmlWarning16_5, "",
    rowsInexact },
  { Cause::kVectorBeyond2To30, "EMLRT:runTime:SizeOverflow",
    {&kCompositionList16, &kColon21, &kColon79}, &kColon284_1, "",
    "Here it is the vector 1:(n + L1 - 1), which may hold at most 2^30 (1073741824) elements: "
    "n + L1 - 1 must be less than 1073741825." },
  { Cause::kCombinationsBeyond2To30, "EMLRT:runTime:SizeOverflow",
    {&kCompositionList16}, &kNchoosek54_5, "",
    "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, "
    "nchoosek(n + L1 - 1, n - 1) rows by n - 1 columns: an array holds at most 2^30 (1073741824) elements." },
  { Cause::kEmptyColumnsBeyond32Bits, "EMLRT:runTime:SizeOverflow",
    {&kCompositionList16}, &kCompositionList1_14, "", emptyColumnsBeyond32Bits },
  { Cause::kBorderedBeyond2To30, "EMLRT:runTime:SizeOverflow",
    {&kCompositionList22}, &kCompositionList1_14, "",
    "Here it is a matrix on the way to the result, with the result's nchoosek(n + L1 - 1, n - 1) "
    "rows and up to n + 1 columns: an array holds at most 2^30 (1073741824) elements." },
  { Cause::kResultBeyond2To30, "EMLRT:runTime:SizeOverflow",
    {&kCompositionList22}, &kDiff78_1, "",
    "Here it is the result, nchoosek(n + L1 - 1, n - 1) rows by n columns: an array holds at most "
    "2^30 (1073741824) elements." },
  { Cause::kVectorOutOfMemory, "EMLRT:runTime:OutOfMemory",
    {&kCompositionList16, &kColon21, &kColon79}, &kColon284_1, "", vectorOutOfMemory },
  { Cause::kCombinationsOutOfMemory, "EMLRT:runTime:OutOfMemory",
    {&kCompositionList16}, &kNchoosek54_5, "", combinationsOutOfMemory },
  { Cause::kBorderedOutOfMemory, "EMLRT:runTime:OutOfMemory",
    {&kCompositionList22}, &kCompositionList1_14, "", borderedOutOfMemory },
  { Cause::kResultOutOfMemory, "EMLRT:runTime:OutOfMemory",
    {&kCompositionList22}, &kDiff78_1, "", resultOutOfMemory },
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

// The second sentence for the report's place, or nothing.
std::string causeSentence(std::string_view identifier, const std::vector<std::string>& arguments,
                          const MessagePlace& place) {
  if (place.check != nullptr) {
    if (arguments.empty() || arguments[0].empty()) return std::string();
    return argumentSentence(identifier, arguments[0], *place.check);
  }
  if (identifier == "EMLRT:runTime:WrongNumberOfInputs" ||
      identifier == "EMLRT:runTime:TooManyOutputArguments") {
    return countSentence(identifier, place.figures);
  }
  const Explanation* row = explanationOf(identifier, arguments, place);
  std::string sentence;
  if (row != nullptr) {
    sentence = row->sentence.make != nullptr ? row->sentence.make(arguments, place)
                                             : std::string(row->sentence.text);
  }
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
