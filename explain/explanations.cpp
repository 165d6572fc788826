// What a report's place tells of its cause, in terms of the call's inputs n
// and L1: the second sentence of the stand-in's messages (explain.h).  A
// raise at a place of the computation that names one cause has a row of
// kExplanations: the non-negative-size error at &kNchoosek54_52NonNegative
// under compositionList 16 (kEntryLine16 of explain/chains.h) is about the
// result's rows, and with the call's figures, for compositionList_mex(21,
// 20), it says that the result would have nchoosek(40, 20) =
// 137,846,528,820 rows, and for which calls near it every array fits.  The
// rows name the module's own position records, and its chains by chains.h,
// so that a record moved or renamed in runtime/positions.h fails to compile
// here rather than lose its sentence; they are compared with a report's
// place by what they name.  The figures follow from the module's own rules:
// the arrays of the call and which calls fit (arrays.h), and the exact row
// count (combinatorics/binomial.h).
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "combinatorics/binomial.h"
#include "enumeration/enumeration.h"
#include "explain/arrays.h"
#include "explain/chains.h"
#include "hosts/standin/catalogue.h"
#include "hosts/standin/explain.h"
#include "runtime/positions.h"

namespace explain {
namespace {

using standin::CallFigures;
using standin::grouped;
using standin::MessagePlace;
using standin::PositionRecord;

constexpr std::uint64_t kDoubleBytes = sizeof(double);

// ---- The call's figures. -------------------------------------------------------

// A whole double as its exact integer, grouped: 2^40 - 1 is
// "1,099,511,627,775" (every double of 2^53 or more is whole).
std::string groupedWhole(double value) {
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", value);
  return grouped(digits);
}

// An input or a value formed from them: a whole number grouped, else its
// shortest decimal form ("20.5", "Inf").
std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  if (value == std::floor(value)) return groupedWhole(value);
  char digits[64];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, end.ptr);
}

// The value the argument check accepted for the input of this name.
std::optional<double> inputOf(const CallFigures* figures, std::string_view name) {
  if (figures == nullptr) return std::nullopt;
  for (std::int32_t i = 0; i < figures->inputCount; i++) {
    if (name == figures->inputs[i].name) return figures->inputs[i].value;
  }
  return std::nullopt;
}

// The call's n and L1, where the argument checks accepted both.
struct Inputs {
  double n;
  double L1;
};

std::optional<Inputs> inputsOf(const CallFigures* figures) {
  const std::optional<double> n = inputOf(figures, "n");
  const std::optional<double> L1 = inputOf(figures, "L1");
  if (!n || !L1) return std::nullopt;
  return Inputs{*n, *L1};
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
  const std::optional<Inputs> inputs = inputsOf(figures);
  if (!inputs) return std::nullopt;
  const std::optional<std::uint64_t> p = positionsOf(inputs->n, inputs->L1);
  if (!p) return std::nullopt;
  return Choosing{inputs->n, static_cast<std::int64_t>(*p), inputs->n - 1.0};
}

// The arrays (arrays.h) of a call whose choice is every combination, with
// their rows known: the calls whose rows are nchoosek(n + L1 - 1, n - 1).
std::optional<CallArrays> combinationsOf(const CallFigures* figures) {
  const std::optional<Inputs> inputs = inputsOf(figures);
  const std::optional<CallArrays> arrays =
      inputs ? callArrays(inputs->n, inputs->L1) : std::nullopt;
  if (!arrays || arrays->scalarRule || arrays->chosen > arrays->positions || !arrays->rows)
    return std::nullopt;
  return arrays;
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

// ---- What would fit. -------------------------------------------------------------

std::string capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// The call's n where it is a whole number of at least 1, and its L1 where
// it is a finite number of at least 0: the inputs of the calls that have a
// set of compositions, beside which the calls that fit are sought.
std::optional<double> wholeNOf(const CallFigures* figures) {
  const std::optional<double> n = inputOf(figures, "n");
  if (!n || !std::isfinite(*n) || *n < 1 || *n != std::floor(*n)) return std::nullopt;
  return n;
}

std::optional<double> finiteL1Of(const CallFigures* figures) {
  const std::optional<double> L1 = inputOf(figures, "L1");
  if (!L1 || !std::isfinite(*L1) || *L1 < 0) return std::nullopt;
  return L1;
}

// For a call that does not fit, the calls beside it that do, as arrays.h
// finds them: "With n = 12 the call fits for whole L1 up to 19, and with
// L1 = 20 for n up to 11."
std::string fittingText(const CallFigures* figures) {
  const std::optional<double> n = wholeNOf(figures);
  const std::optional<double> L1 = finiteL1Of(figures);
  std::string text;
  if (n) {
    const std::optional<double> largest = largestFittingL1(*n);
    text = "with n = " + numberText(*n) + " the call fits for " +
           (largest ? "whole L1 up to " + numberText(*largest) : "no whole L1 of 0 or more");
  }
  if (L1) {
    const std::optional<double> largest = largestFittingN(*L1);
    const std::string which = largest ? "n up to " + numberText(*largest) : "no n";
    text += text.empty() ? "with L1 = " + numberText(*L1) + " the call fits for " + which
                         : ", and with L1 = " + numberText(*L1) + " for " + which;
  }
  return text.empty() ? text : capitalized(text) + ".";
}

// Where the call has a set of compositions, the functions that give one
// too large for an array in parts.
std::string largerSetsText(const CallFigures* figures) {
  if (!wholeNOf(figures) || !finiteL1Of(figures)) return std::string();
  return "compositionCount(n, L1) gives the exact count of any set, and "
         "compositionBlock(n, L1, first, count) any block of its rows.";
}

// The sentences that follow a size error's: what fits, and how to have a
// larger set; each with a space before it.
std::string whatFitsText(const CallFigures* figures) {
  std::string text;
  for (const std::string& sentence : {fittingText(figures), largerSetsText(figures)}) {
    if (!sentence.empty()) text += " " + sentence;
  }
  return text;
}

// ---- The arrays by name. ---------------------------------------------------------

// The arrays that a message can name, each with its sizes in a call.
enum class Named {
  kVector,       // P = 1:(n + L1 - 1)
  kChoice,       // C = nchoosek(P, n - 1)
  kFirstColumn,  // Y = zeros(m, 1)
  kLastColumn,   // T = (n + L1) * ones(m, 1)
  kBordered,     // B = [Y, C, T]
  kResult,
};

// The array's sizes in the call, where its figures give them: the vector's
// in any call whose inputs are known, the others' in a call whose choice is
// every combination.
std::optional<ArraySize> sizeIn(Named array, const CallFigures* figures) {
  if (array == Named::kVector) {
    const std::optional<Inputs> inputs = inputsOf(figures);
    const std::optional<std::uint64_t> p =
        inputs ? positionsOf(inputs->n, inputs->L1) : std::nullopt;
    if (!p) return std::nullopt;
    return ArraySize{1, *p};
  }
  const std::optional<CallArrays> a = combinationsOf(figures);
  if (!a) return std::nullopt;
  // clang-format off
  switch (array) {
    case Named::kVector:       break;
    case Named::kChoice:       return a->choice();
    case Named::kFirstColumn:  return a->column();
    case Named::kLastColumn:   return a->column();
    case Named::kBordered:     return a->bordered();
    case Named::kResult:       return a->result();
  }
  // clang-format on
  return std::nullopt;
}

constexpr std::string_view kRowsAre = "m = nchoosek(n + L1 - 1, n - 1) = ";

// The columns of a matrix of m rows in terms of n.
std::string_view columnsName(Named array) {
  if (array == Named::kChoice) return "n - 1";
  if (array == Named::kBordered) return "n + 1";
  return "n";  // the result
}

// The array with its sizes: "the matrix nchoosek(1:(n + L1 - 1), n - 1)
// that the result is made from, nchoosek(n + L1 - 1, n - 1) = 300,540,195
// rows by n - 1 = 15 columns, 4,508,102,925 elements".
std::string describedText(Named array, ArraySize size) {
  const std::string rows = grouped(size.rows) + " rows";
  const std::string by = " by " + std::string(columnsName(array)) + " = " + grouped(size.columns) +
                         " columns, " + grouped(elementsOf(size)) + " elements";
  // clang-format off
  switch (array) {
    case Named::kVector:
      return "the vector 1:(n + L1 - 1), of " + grouped(size.columns) + " elements";
    case Named::kChoice:
      return "the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, "
             "nchoosek(n + L1 - 1, n - 1) = " + rows + by;
    case Named::kFirstColumn:
      return "zeros(m, 1), the first column of the matrix that the result is made from, with " +
             std::string(kRowsAre) + rows;
    case Named::kLastColumn:
      return "(n + L1) * ones(m, 1), the last column of the matrix that the result is made from, "
             "with " + std::string(kRowsAre) + rows;
    case Named::kBordered:
      return "the matrix [zeros(m, 1), C, (n + L1) * ones(m, 1)] that the result is made from, " +
             std::string(kRowsAre) + rows + by;
    case Named::kResult:
      return "the result, " + std::string(kRowsAre) + rows + by;
  }
  // clang-format on
  return std::string();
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

constexpr std::string_view kArrayLimit = "an array holds at most 2^30 (1,073,741,824) elements";

std::string vectorTooLong(const std::vector<std::string>&, const MessagePlace& place) {
  const std::optional<Inputs> inputs = inputsOf(place.figures);
  const std::string here =
      inputs ? ", here 1:" + numberText((inputs->L1 + inputs->n) - 1.0) : std::string();
  return "Here the vector is 1:(n + L1 - 1)" + here +
         ": n + L1 - 1 must be finite and less than 2^31 (2,147,483,648)." +
         whatFitsText(place.figures);
}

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
         ", and an array can hold at most 2,147,483,647 (a 32-bit size)." +
         whatFitsText(place.figures);
}

std::string rowsInexact(const std::vector<std::string>&, const MessagePlace& place) {
  const std::string rows(kRowCount);
  const std::optional<Choosing> c = choosingOf(place.figures);
  const std::string which = c ? ", which is " + countText(*c) : std::string();
  return rows + which + ": no array can have so many rows, and an error follows.";
}

// A size error of the first array made at the place, of `arrays` in the
// order they are made, that does not fit: its figures, the limit and what
// would fit; `fixed` where the call's figures show none.
std::string beyondLimit(std::initializer_list<Named> arrays, std::string_view fixed,
                        const MessagePlace& place) {
  for (const Named array : arrays) {
    const std::optional<ArraySize> size = sizeIn(array, place.figures);
    if (!size || arrayFits(*size)) continue;
    std::string text =
        "Here it is " + describedText(array, *size) + ": " + std::string(kArrayLimit);
    if (array == Named::kVector) text += ", so n + L1 - 1 must be less than 1,073,741,825";
    const std::optional<ArraySize> result = sizeIn(Named::kResult, place.figures);
    if (array == Named::kBordered && result && arrayFits(*result)) {
      text += ", and the result itself, " + grouped(result->rows) +
              " by n = " + grouped(result->columns) + " columns (" + grouped(elementsOf(*result)) +
              " elements), would fit";
    }
    return text + "." + whatFitsText(place.figures);
  }
  return std::string(fixed);
}

std::string vectorBeyond2To30(const std::vector<std::string>&, const MessagePlace& place) {
  return beyondLimit({Named::kVector},
                     "Here it is the vector 1:(n + L1 - 1), which may hold at most 2^30 "
                     "(1,073,741,824) elements: n + L1 - 1 must be less than 1,073,741,825.",
                     place);
}

std::string combinationsBeyond2To30(const std::vector<std::string>&, const MessagePlace& place) {
  return beyondLimit({Named::kChoice},
                     "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is "
                     "made from, nchoosek(n + L1 - 1, n - 1) rows by n - 1 columns: an array "
                     "holds at most 2^30 (1,073,741,824) elements.",
                     place);
}

std::string resultBeyond2To30(const std::vector<std::string>&, const MessagePlace& place) {
  return beyondLimit({Named::kResult},
                     "Here it is the result, nchoosek(n + L1 - 1, n - 1) rows by n columns: an "
                     "array holds at most 2^30 (1,073,741,824) elements.",
                     place);
}

// A matrix of no rows whose column count does not fit 32 bits:
// "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1), here
// 0-by-1,099,511,627,775: it has no rows, n - 1 being more than the 4
// values of 1:(n + L1 - 1), but n - 1 columns, and a size must fit 32 bits
// (at most 2,147,483,647)."  `columns` names the count ("n - 1"), `count`
// gives it from the call's figures.
std::string noRowsText(std::string_view matrix, std::string_view columns,
                       const std::optional<Choosing>& c, double (*count)(const Choosing&)) {
  const std::string here = c ? ", here 0-by-" + groupedWhole(count(*c)) : std::string();
  std::string why = "n - 1 being more than the values of 1:(n + L1 - 1)";
  if (c && c->p == 0) why = "1:(n + L1 - 1) being empty";
  if (c && c->p > 0) {
    why = "n - 1 being more than the " + grouped(static_cast<std::uint64_t>(c->p)) +
          " values of 1:(n + L1 - 1)";
  }
  const std::string beyond = c ? "" : ", 2^31 or more";
  return "Here it is the matrix " + std::string(matrix) + here + ": it has no rows, " + why +
         ", but " + std::string(columns) + " columns" + beyond +
         ", and a size must fit 32 bits (at most 2,147,483,647).";
}

std::string emptyColumnsBeyond32Bits(const std::vector<std::string>&, const MessagePlace& place) {
  return noRowsText("nchoosek(1:(n + L1 - 1), n - 1)", "n - 1", choosingOf(place.figures),
                    [](const Choosing& c) { return c.k; });
}

// At 1:14 under line 22 are made the first column Y and the bordered
// matrix B = [Y, C, T], whose column count n + 1 may not fit 32 bits (for
// no rows, the empty choice of an n of 2^31 - 1 or 2^31) or whose elements
// may be too many.
std::string borderedBeyond2To30(const std::vector<std::string>&, const MessagePlace& place) {
  const std::optional<Choosing> c = choosingOf(place.figures);
  if (c && c->k > static_cast<double>(c->p) && c->n + 1 > static_cast<double>(kMaxIndex)) {
    return noRowsText("[zeros(m, 1), C, (n + L1) * ones(m, 1)] that the result is made from",
                      "n + 1", c, [](const Choosing& c) { return c.n + 1; });
  }
  return beyondLimit({Named::kFirstColumn, Named::kBordered},
                     "Here it is a matrix on the way to the result, with the result's "
                     "nchoosek(n + L1 - 1, n - 1) rows and up to n + 1 columns: an array holds "
                     "at most 2^30 (1,073,741,824) elements, and a size must fit 32 bits.",
                     place);
}

// What the allocation that failed asked for, the block of an array of
// `elements`, and why it is larger: "the allocation that failed asked for
// 4,294,967,296 bytes, room for 536,870,912 elements, since an array's
// capacity grows in powers of two from 16 elements".
std::string askedText(std::uint64_t bytes, std::uint64_t elements) {
  const std::string asked = "the allocation that failed asked for " + grouped(bytes) + " bytes";
  if (bytes == elements * kDoubleBytes) return asked;
  return asked + ", room for " + grouped(bytes / kDoubleBytes) +
         " elements, since an array's capacity grows in powers of two from 16 elements";
}

// An out-of-memory error at a place where `arrays` are given their blocks:
// the array whose block the allocation that failed asked for, by the
// call's figures, with its own size and what was asked.  Where the bytes
// are no one array's block, `fixed` (the place's one array without its
// figures) and the bytes asked; empty for none.
std::string outOfMemory(std::initializer_list<Named> arrays, std::string_view fixed,
                        const MessagePlace& place) {
  const std::uint64_t bytes = place.figures != nullptr ? place.figures->failedBytes : 0;
  std::optional<Named> named;
  std::optional<ArraySize> namedSize;
  std::size_t blocks = 0;
  for (const Named array : arrays) {
    const std::optional<ArraySize> size = sizeIn(array, place.figures);
    if (!size || bytes == 0 || bytes != blockBytes(elementsOf(*size), kDoubleBytes)) continue;
    named = array;
    namedSize = size;
    blocks++;
  }
  if (named && blocks == 1) {
    const std::uint64_t elements = elementsOf(*namedSize);
    return "Here it is " + describedText(*named, *namedSize) + " (" +
           grouped(elements * kDoubleBytes) + " bytes): " + askedText(bytes, elements) + ".";
  }
  if (fixed.empty()) return std::string();
  if (bytes == 0) return std::string(fixed) + ".";
  return std::string(fixed) + ": the allocation that failed asked for " + grouped(bytes) +
         " bytes.";
}

std::string vectorOutOfMemory(const std::vector<std::string>&, const MessagePlace& place) {
  return outOfMemory({Named::kVector},
                     "Here it is the vector 1:(n + L1 - 1), of 8 bytes for each element", place);
}

std::string combinationsOutOfMemory(const std::vector<std::string>&, const MessagePlace& place) {
  return outOfMemory({Named::kChoice},
                     "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is "
                     "made from, nchoosek(n + L1 - 1, n - 1) rows by n - 1 columns of 8 bytes each",
                     place);
}

// T's block is given at 1:14 under no site, beside the creation of Y.
std::string lastColumnOutOfMemory(const std::vector<std::string>&, const MessagePlace& place) {
  return outOfMemory({Named::kLastColumn}, "", place);
}

// Y's block and B's are given at 1:14 under line 22, beside B's creation.
std::string borderedOutOfMemory(const std::vector<std::string>&, const MessagePlace& place) {
  return outOfMemory({Named::kFirstColumn, Named::kBordered}, "", place);
}

std::string resultOutOfMemory(const std::vector<std::string>&, const MessagePlace& place) {
  return outOfMemory(
      {Named::kResult},
      "Here it is the result, nchoosek(n + L1 - 1, n - 1) rows by n columns of 8 bytes each",
      place);
}

// The result refused as it is handed to the host (the run-time's return of
// it, which names no place): the host's own array of it, or its block,
// could not be had.
std::string returnedOutOfMemory(const MessagePlace& place) {
  const std::uint64_t bytes = place.figures->failedBytes;
  const std::optional<ArraySize> result = sizeIn(Named::kResult, place.figures);
  std::string text = "Here it is the result";
  if (result) {
    text = "Here it is " + describedText(Named::kResult, *result) + " (" +
           grouped(elementsOf(*result) * kDoubleBytes) + " bytes)";
  }
  text += ", as it was handed to the host";
  if (bytes == 0) return text + ", which could not make its own array of it.";
  return text + ": the allocation that failed asked for " + grouped(bytes) +
         " bytes, for the host's own array of it.";
}

// Only a place at which the identifier has one cause has a row: the
// creation of an array under colon 283 serves several arrays, and an
// out-of-memory error there names none (the catalogue says the bytes
// asked).  At compositionList 1:14, under no site and under line 22,
// several arrays are made too: of an out-of-memory error there the bytes
// asked for tell which array's block it was, where they are the block of
// one (T's under no site, Y's or B's under line 22), and of a size error
// the call's figures tell which array is too large or has too many
// columns.  The unreachable loop checks have no row either.
// clang-format off
constexpr Explanation kExplanations[] = {
  { "Coder:MATLAB:pmaxsize",
    kMaxSizeError, &kColon404_15, "",
    vectorTooLong },
  { "MATLAB:nchoosek:InvalidArg2",
    kInvalidArg2Error, &kNchoosek25_15, "",
    "Here K is n - 1: n must be a whole number of at least 1." },
  { "MATLAB:nchoosek:KOutOfRange",
    kKOutOfRangeError, &kEmlError20_5, "",
    "Here the values are 1:(n + L1 - 1), which is just 1 because n + L1 is at least 2 and below 3, "
    "and K is n - 1, which is more than 1; with n + L1 of 3 or more, as for any whole L1 >= 0, "
    "the call is accepted." },
  { "MATLAB:nchoosek:NOutOfRange",
    kNOutOfRangeError, &kAssert25_19, "",
    "Here that value is n + L1 - 1, which is NaN (L1 is NaN, or n is Inf and L1 is -Inf): "
    "n + L1 must be a number." },
  { "EMLRT:runTime:NonNegativeSize",
    kEntryLine16, &kNchoosek54_52NonNegative, "-2147483648", rowsBeyond32Bits },
  { "Coder:MATLAB:nchoosek_LargeCoefficient",
    kLargeCoefficientWarning, &kEmlWarning16_5, "",
    rowsInexact },
  { "EMLRT:runTime:SizeOverflow",
    kPositionVectorGrowth, &kColon284_1, "", vectorBeyond2To30 },
  { "EMLRT:runTime:SizeOverflow",
    kEntryLine16, &kNchoosek54_5, "", combinationsBeyond2To30 },
  { "EMLRT:runTime:SizeOverflow",
    kEntryLine16, &kCompositionList1_14, "", emptyColumnsBeyond32Bits },
  { "EMLRT:runTime:SizeOverflow",
    kEntryLine22, &kCompositionList1_14, "", borderedBeyond2To30 },
  { "EMLRT:runTime:SizeOverflow",
    kEntryLine22, &kDiff78_1, "", resultBeyond2To30 },
  { "EMLRT:runTime:OutOfMemory",
    kPositionVectorGrowth, &kColon284_1, "", vectorOutOfMemory },
  { "EMLRT:runTime:OutOfMemory",
    kEntryLine16, &kNchoosek54_5, "", combinationsOutOfMemory },
  { "EMLRT:runTime:OutOfMemory",
    {}, &kCompositionList1_14, "", lastColumnOutOfMemory },
  { "EMLRT:runTime:OutOfMemory",
    kEntryLine22, &kCompositionList1_14, "", borderedOutOfMemory },
  { "EMLRT:runTime:OutOfMemory",
    kEntryLine22, &kDiff78_1, "", resultOutOfMemory },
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
  // The return of the result names no place of the computation: the
  // run-time notes that it is returning.
  if (identifier == "EMLRT:runTime:OutOfMemory" && place.position.empty() &&
      place.figures != nullptr && place.figures->returning) {
    return returnedOutOfMemory(place);
  }
  const Explanation* row = explanationOf(identifier, arguments, place);
  if (row == nullptr) return std::string();
  return row->sentence.make != nullptr ? row->sentence.make(arguments, place)
                                       : std::string(row->sentence.text);
}

}  // namespace explain
