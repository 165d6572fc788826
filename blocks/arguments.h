// What the block functions (compositionCount, compositionBlock,
// compositionRank) share: their errors, each with an identifier of the
// package's own and a message that gives the call's figures and what
// would be accepted, and the exact reading of their numeric arguments.
// E.g. compositionBlock(3, 2.5, 1, 1) raises compositionList:notWhole with
// "compositionBlock: L1 must be a whole number; it is 2.5".
//
// Every argument is read and checked before anything is allocated, and a
// message is formatted on the stack: a raise leaves nothing behind.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "combinatorics/compositions.h"
#include "mex.h"

#define BLOCKS_EXPORT __attribute__((visibility("default")))

namespace blocks {

// ---- Identifiers -----------------------------------------------------------

// Not the inputs or outputs the function takes.
inline constexpr char kArgumentCount[] = "compositionList:argumentCount";
// Not a real, full numeric array: char, logical, cell, struct, complex, sparse.
inline constexpr char kNotNumeric[] = "compositionList:notNumeric";
// Not a scalar (or, for compositionRank's Y, not a matrix).
inline constexpr char kWrongSize[] = "compositionList:wrongSize";
// NaN, Inf or a fraction where a whole number is needed.
inline constexpr char kNotWhole[] = "compositionList:notWhole";
// A whole number outside what is accepted: below the least value, a double
// beyond 2^53, a rank past the end of the list, a list too long to rank.
inline constexpr char kOutOfRange[] = "compositionList:outOfRange";
// A class name that is none of the ten.
inline constexpr char kUnknownClass[] = "compositionList:unknownClass";
// A class that cannot hold every part of the list exactly.
inline constexpr char kClassTooSmall[] = "compositionList:classTooSmall";
// A row of compositionRank's Y that is no composition of the list.
inline constexpr char kNotComposition[] = "compositionList:notComposition";
// compositionCount's warning: a count beyond 2^64 - 1, returned as Inf.
inline constexpr char kCountBeyondUint64[] = "compositionList:countBeyondUint64";

// 2^64 - 1, the largest count and rank the functions give.
inline constexpr char kMax64Text[] = "2^64 - 1 = 18446744073709551615";

// 2^53: every whole number up to it is a double of its own, so a count or
// a rank up to it is given as a double, and a double block holds parts up
// to it.
inline constexpr std::uint64_t kFlintmax = std::uint64_t{1} << 53;

// Raises `identifier` with the message printf would make of `format`;
// Octave puts the function's name in front ("compositionBlock: ").
[[noreturn]] void fail(const char* identifier, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Raises kArgumentCount unless least <= inputs <= most and outputs <=
// mostOutputs; `usage` shows the calls, e.g. "compositionRank(Y) or
// compositionRank(n, L1, Y)".
void checkCounts(const char* usage, int inputs, int least, int most, int outputs, int mostOutputs);

// ---- Whole numbers ---------------------------------------------------------

// A number as read from an array of any numeric class: whole (and then
// exactly `whole`), or what is wrong with it.  A double or single beyond
// its flintmax (2^53, 2^24) is refused: above it not every whole number
// has a value of its own, so the value may stand for a neighbour that was
// meant (a rank computed in doubles, say).  -0 is 0.
enum class Reading : std::uint8_t {
  kWhole,
  kNotWhole,       // NaN, +-Inf or a fraction
  kNegative,       // a whole number below 0
  kBeyondFlintmax  // a double above 2^53, a single above 2^24
};

struct Number {
  Reading reading;
  std::uint64_t whole;  // the value, for kWhole
};

template <typename T>
inline Number readNumber(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    constexpr T flintmax = std::is_same_v<T, float> ? T(16777216) : T(9007199254740992.0);
    if (!std::isfinite(value) || value != std::trunc(value)) return {Reading::kNotWhole, 0};
    if (value < 0) return {Reading::kNegative, 0};
    if (value > flintmax) return {Reading::kBeyondFlintmax, 0};
    return {Reading::kWhole, static_cast<std::uint64_t>(value)};
  } else {
    if constexpr (std::is_signed_v<T>) {
      if (value < 0) return {Reading::kNegative, 0};
    }
    return {Reading::kWhole, static_cast<std::uint64_t>(value)};
  }
}

// `value` as a message writes it: "2.5" (the shortest text that reads back
// as the value), "-3", "NaN", "-Inf".
template <typename T>
void valueText(T value, char* text, std::size_t size);

// Raises, naming `what` (e.g. "first", "part 2 of row 5 of Y"), for a
// number that is not whole, or is whole but below `least`, or a double
// beyond 2^53; returns the whole number otherwise.
template <typename T>
std::uint64_t wholeOrFail(T value, const char* what, std::uint64_t least);

// Calls visit(T()) with T the C++ type of the elements of class `id`, one
// of the ten numeric classes (the callers have checked that it is).
template <typename Visit>
decltype(auto) visitElementType(mxClassID id, Visit&& visit) {
  // clang-format off
  switch (id) {
    case mxDOUBLE_CLASS: return visit(double());
    case mxSINGLE_CLASS: return visit(float());
    case mxINT8_CLASS:   return visit(std::int8_t());
    case mxUINT8_CLASS:  return visit(std::uint8_t());
    case mxINT16_CLASS:  return visit(std::int16_t());
    case mxUINT16_CLASS: return visit(std::uint16_t());
    case mxINT32_CLASS:  return visit(std::int32_t());
    case mxUINT32_CLASS: return visit(std::uint32_t());
    case mxINT64_CLASS:  return visit(std::int64_t());
    default:             return visit(std::uint64_t());  // mxUINT64_CLASS
  }
  // clang-format on
}

// Raises kNotNumeric unless `array` is a real, full array of one of the
// ten numeric classes; `what` and `shape` name it in the message ("n",
// "scalar").
void checkRealNumeric(const mxArray* array, const char* what, const char* shape);

// A scalar argument's value, a whole number of at least `least`; raises
// naming the argument (e.g. "first").
std::uint64_t wholeScalar(const mxArray* array, const char* name, std::uint64_t least);

// The text of a whole number that may exceed 64 bits (n + L1 - 1, say).
using combinatorics::Wide;
void wideText(Wide value, char* text, std::size_t size);

// ---- The list -------------------------------------------------------------

// "the list of (n, L1) = (3, 12)", the list named in a message.
struct ListName {
  char text[96];
};

// The list of (n, L1) that a call names with two of its arguments: n and
// L1 read as whole numbers (n >= 1, L1 >= 0, raising otherwise), and its
// name.
struct List {
  std::uint64_t n;
  std::uint64_t L1;
  ListName name;
};
List readList(const mxArray* n, const mxArray* L1);

// The rows of the list of (n, L1), n >= 1, where its positions,
// n + L1 - 1, and its rows fit 64 bits (so that every rank does).
std::optional<std::uint64_t> countableRows(std::uint64_t n, std::uint64_t L1);

// Raises kOutOfRange for a list that countableRows does not count; `list`
// names it in the message: "the list of (n, L1) = (31, 40)".
[[noreturn]] void failUncountable(std::uint64_t n, std::uint64_t L1, const char* list);

// ---- The ten classes -------------------------------------------------------

// An element class of a block: its name, its class code, its element size,
// and the largest whole number it holds with every whole number below it.
struct ElementClass {
  const char* name;
  mxClassID id;
  std::size_t bytes;
  std::uint64_t largest;
  const char* largestText;  // "127", "2^53 = 9007199254740992"
};

// double, single, int8, uint8, int16, uint16, int32, uint32, int64, uint64.
extern const ElementClass kElementClasses[10];

// The class named by `array`, a char row; raises kUnknownClass for anything
// else.
const ElementClass& elementClass(const mxArray* array);

}  // namespace blocks
