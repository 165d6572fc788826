// The block functions' errors and the exact reading of their arguments.
// A message is formatted into a buffer on the stack and raised through
// mexErrMsgIdAndTxt, so that an error allocates nothing of ours; e.g.
// wholeScalar of a first of 0 raises "compositionBlock: first must be a
// whole number of at least 1; it is 0".
#include "blocks/arguments.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "combinatorics/compositions.h"

namespace blocks {

namespace {

// A longer message is cut to 1023 characters and its null, because vsnprintf in fail writes no
// more than the buffer holds.
constexpr std::size_t kMessageSize = 1024;

// "1x3", "2x3x4".
void shapeText(const mxArray* array, char* text, std::size_t size) {
  const mwSize count = mxGetNumberOfDimensions(array);
  const mwSize* dims = mxGetDimensions(array);
  // snprintf returns the length the text would have had, so used can pass size when the text is
  // cut. The loop's test of used < size then stops before size - used would wrap round to a huge
  // count. For 2x3x4, used goes 1, 3, 5.
  std::size_t used = 0;
  text[0] = '\0';
  for (mwSize i = 0; i < count && used < size; i++) {
    const int written = std::snprintf(text + used, size - used, i == 0 ? "%zu" : "x%zu",
                                      static_cast<std::size_t>(dims[i]));
    if (written < 0) break;
    used += static_cast<std::size_t>(written);
  }
}

// The shortest %.*g text of `value` that reads back as the same T.
template <typename T>
void shortestText(T value, char* text, std::size_t size) {
  // 17 significant digits tell any two doubles apart, so a finite value returns from within the
  // loop. 2.5 fails at one digit, which reads back as 2, and returns at two.
  for (int digits = 1; digits <= 17; digits++) {
    std::snprintf(text, size, "%.*g", digits, static_cast<double>(value));
    // The cast back to T matters for a single: 0.1f widened to double is not the double 0.1, but
    // "0.1" read back and narrowed is 0.1f again, so one digit is enough.
    if (static_cast<T>(std::strtod(text, nullptr)) == value) return;
  }
}

}  // namespace

void fail(const char* identifier, const char* format, ...) {
  char message[kMessageSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  // Must come before the raise, which does not come back here.
  va_end(arguments);
  // The finished message goes through "%s", so that a percent sign in it is not taken as a format
  // a second time.
  mexErrMsgIdAndTxt(identifier, "%s", message);
  std::abort();  // mexErrMsgIdAndTxt does not return
}

void checkCounts(const char* usage, int inputs, int least, int most, int outputs, int mostOutputs) {
  if (inputs < least || inputs > most) {
    fail(kArgumentCount, "called with %d input%s; call it as %s", inputs, inputs == 1 ? "" : "s",
         usage);
  }
  // Outputs have no lower bound: a call that assigns nothing has nlhs of 0 and passes.
  if (outputs > mostOutputs) {
    fail(kArgumentCount, "called with %d outputs, but it gives at most %d; call it as %s", outputs,
         mostOutputs, usage);
  }
}

// The order of the floating-point tests counts: an infinity equals its own trunc, so it is taken
// out before the whole-number test. Whole values below 1e21 need at most 21 digits and a sign;
// larger ones go to shortestText, which writes 1e300 as "1e+300" and not as 301 digits.
template <typename T>
void valueText(T value, char* text, std::size_t size) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) {
      std::snprintf(text, size, "NaN");
    } else if (std::isinf(value)) {
      std::snprintf(text, size, value < 0 ? "-Inf" : "Inf");
    } else if (value == std::trunc(value) && std::fabs(value) < 1e21) {
      std::snprintf(text, size, "%.0f", static_cast<double>(value));  // 2^60 as its digits
    } else {
      shortestText(value, text, size);
    }
  } else if constexpr (std::is_signed_v<T>) {
    // Widened to 64 bits so that one format serves every signed width, and an int8 prints as a
    // number, not a character.
    std::snprintf(text, size, "%" PRId64, static_cast<std::int64_t>(value));
  } else {
    std::snprintf(text, size, "%" PRIu64, static_cast<std::uint64_t>(value));
  }
}

template <typename T>
std::uint64_t wholeOrFail(T value, const char* what, std::uint64_t least) {
  const Number number = readNumber(value);
  if (number.reading == Reading::kWhole && number.whole >= least) return number.whole;
  // Room for the longest text valueText makes, a %.17g double of 24 characters such as
  // -1.2345678901234567e-308.
  char text[40];
  valueText(value, text, sizeof text);
  // The cases that call fail need no break, since fail is [[noreturn]].
  switch (number.reading) {
    case Reading::kNotWhole:
      fail(kNotWhole, "%s must be a whole number; it is %s", what, text);
    case Reading::kBeyondFlintmax:
      // 2^53 itself is still accepted, as readNumber refuses only values above it. A uint64 has no
      // such limit there, hence the advice in the message.
      fail(kOutOfRange,
           "%s is %s, a %s beyond %s, where not every whole number has a value of its own; "
           "give a whole number that large as a uint64",
           what, text, std::is_same_v<T, float> ? "single" : "double",
           std::is_same_v<T, float> ? "2^24 = 16777216" : "2^53 = 9007199254740992");
    // Both mean a whole number that is too small, such as -3, or 0 where least is 1, and share the
    // message below.
    case Reading::kNegative:
    case Reading::kWhole:
      break;
  }
  fail(kOutOfRange, "%s must be a whole number of at least %" PRIu64 "; it is %s", what, least,
       text);
}

void checkRealNumeric(const mxArray* array, const char* what, const char* shape) {
  const char* problem = nullptr;
  // Declared outside the branch that fills it because problem may point into it until fail has
  // formatted the message.
  char className[64];
  if (!mxIsNumeric(array)) {
    const char* name = mxGetClassName(array);  // null on some releases for arrays a MEX file made
    std::snprintf(className, sizeof className, "it is of class %s",
                  name ? name : "other than numeric");
    problem = className;
  } else if (mxIsComplex(array)) {
    problem = "it is complex";
  } else if (mxIsSparse(array)) {
    // A sparse array stores only its nonzero elements, so its data cannot be read by position as a
    // full array's can.
    problem = "it is sparse";
  }
  if (problem) {
    fail(kNotNumeric, "%s must be a real numeric %s (double, single or an integer class); %s", what,
         shape, problem);
  }
}

std::uint64_t wholeScalar(const mxArray* array, const char* name, std::uint64_t least) {
  // Has to come first: visitElementType takes any class it does not list for uint64, and would
  // read the data wrongly.
  checkRealNumeric(array, name, "scalar");
  // Also turns away an empty array, which has no element for the read below.
  if (mxGetNumberOfElements(array) != 1 || mxGetNumberOfDimensions(array) != 2) {
    char shape[64];
    shapeText(array, shape, sizeof shape);
    fail(kWrongSize, "%s must be a scalar; it is %s", name, shape);
  }
  return visitElementType(mxGetClassID(array), [&](auto type) {
    using T = decltype(type);
    // The visitor's argument only carries the type T; the value is read from the array's data.
    return wholeOrFail(*static_cast<const T*>(mxGetData(array)), name, least);
  });
}

void wideText(Wide value, char* text, std::size_t size) {
  char digits[48];
  std::size_t count = 0;
  // Digits come out lowest first and are copied back in reverse: 305 is stored as 5, 0, 3. The do
  // loop runs once even for 0, giving "0". A text too small keeps the leading digits, and size
  // must be at least 1 for the null.
  do {
    digits[count++] = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value > 0);
  std::size_t used = 0;
  while (count > 0 && used + 1 < size) text[used++] = digits[--count];
  text[used] = '\0';
}

// ---- The list -------------------------------------------------------------

List readList(const mxArray* n, const mxArray* L1) {
  // n is read before L1, so when both are bad the error names n. The 0 holds L1's place until the
  // next line.
  List list{wholeScalar(n, "n", 1), 0, {}};
  list.L1 = wholeScalar(L1, "L1", 0);
  std::snprintf(list.name.text, sizeof list.name.text,
                "the list of (n, L1) = (%" PRIu64 ", %" PRIu64 ")", list.n, list.L1);
  return list;
}

std::optional<std::uint64_t> countableRows(std::uint64_t n, std::uint64_t L1) {
  // Tests whether n - 1 + L1 passes 2^64 - 1 without forming the sum, which could wrap. For n = 2
  // and L1 = 2^64 - 1 it compares 1 > 0 and gives nullopt. It relies on n >= 1, as n - 1 would
  // wrap for 0.
  if (n - 1 > UINT64_MAX - L1) return std::nullopt;
  return combinatorics::compositionCount(n, L1);
}

void failUncountable(std::uint64_t n, std::uint64_t L1, const char* list) {
  // The same test as in countableRows, repeated to tell which of the two limits was passed.
  if (n - 1 > UINT64_MAX - L1) {
    char positions[48];
    // Widened before the addition: for n = 2 and L1 = 2^64 - 1 the result is 2^64, one more than a
    // uint64 holds.
    wideText(static_cast<Wide>(n) + L1 - 1, positions, sizeof positions);
    fail(kOutOfRange, "%s needs n + L1 - 1 = %s positions for its bars, more than %s", list,
         positions, kMax64Text);
  }
  fail(kOutOfRange,
       "%s has more than %s rows, so that its ranks do not all fit a uint64; "
       "compositionCount(%" PRIu64 ", %" PRIu64 ") gives its count",
       list, kMax64Text, n, L1);
}

// ---- The ten classes -------------------------------------------------------

// clang-format off
const ElementClass kElementClasses[10] = {
    {"double", mxDOUBLE_CLASS, 8, kFlintmax, "2^53 = 9007199254740992"},
    {"single", mxSINGLE_CLASS, 4, std::uint64_t{1} << 24, "2^24 = 16777216"},
    {"int8",   mxINT8_CLASS,   1, INT8_MAX,               "127"},
    {"uint8",  mxUINT8_CLASS,  1, UINT8_MAX,              "255"},
    {"int16",  mxINT16_CLASS,  2, INT16_MAX,              "32767"},
    {"uint16", mxUINT16_CLASS, 2, UINT16_MAX,             "65535"},
    {"int32",  mxINT32_CLASS,  4, INT32_MAX,              "2147483647"},
    {"uint32", mxUINT32_CLASS, 4, UINT32_MAX,             "4294967295"},
    {"int64",  mxINT64_CLASS,  8, INT64_MAX,              "9223372036854775807"},
    {"uint64", mxUINT64_CLASS, 8, UINT64_MAX,             "18446744073709551615"},
};
// clang-format on

const ElementClass& elementClass(const mxArray* array) {
  char name[16] = "";
  // The length test leaves room for the null, and mxGetString runs only once the shape is known to
  // fit.
  const bool isName = mxIsChar(array) && mxGetNumberOfDimensions(array) == 2 &&
                      mxGetM(array) == 1 && mxGetN(array) < sizeof name &&
                      mxGetString(array, name, sizeof name) == 0;
  if (isName) {
    for (const ElementClass& c : kElementClasses) {
      // The reference is to the static table, so it stays valid after the call. The match is
      // exact, so "Double" is refused.
      if (std::strcmp(c.name, name) == 0) return c;
    }
  }
  char given[64];
  if (isName) {
    std::snprintf(given, sizeof given, "it is \"%s\"", name);
  } else if (mxIsChar(array) && mxGetM(array) == 1) {
    // A row of 16 characters or more does not fit name, so the message gives its length instead.
    std::snprintf(given, sizeof given, "it is a char row of %zu characters",
                  static_cast<std::size_t>(mxGetN(array)));
  } else {
    std::snprintf(given, sizeof given, "it is no char row");
  }
  fail(kUnknownClass,
       "the class must be one of \"double\", \"single\", \"int8\", \"uint8\", \"int16\", "
       "\"uint16\", \"int32\", \"uint32\", \"int64\" and \"uint64\" (a char row); %s",
       given);
}

// clang-format off
template void valueText(double, char*, std::size_t);
template void valueText(float, char*, std::size_t);
template void valueText(std::int8_t, char*, std::size_t);
template void valueText(std::uint8_t, char*, std::size_t);
template void valueText(std::int16_t, char*, std::size_t);
template void valueText(std::uint16_t, char*, std::size_t);
template void valueText(std::int32_t, char*, std::size_t);
template void valueText(std::uint32_t, char*, std::size_t);
template void valueText(std::int64_t, char*, std::size_t);
template void valueText(std::uint64_t, char*, std::size_t);
// The header only declares these templates, so other source files link against the instantiations
// here. They cover the ten types that visitElementType can pass.
template std::uint64_t wholeOrFail(double, const char*, std::uint64_t);
template std::uint64_t wholeOrFail(float, const char*, std::uint64_t);
template std::uint64_t wholeOrFail(std::int8_t, const char*, std::uint64_t);
template std::uint64_t wholeOrFail(std::uint8_t, const char*, std::uint64_t);
template std::uint64_t wholeOrFail(std::int16_t, const char*, std::uint64_t);
template std::uint64_t wholeOrFail(std::uint16_t, const char*, std::uint64_t);
template std::uint64_t wholeOrFail(std::int32_t, const char*, std::uint64_t);
template std::uint64_t wholeOrFail(std::uint32_t, const char*, std::uint64_t);
template std::uint64_t wholeOrFail(std::int64_t, const char*, std::uint64_t);
template std::uint64_t wholeOrFail(std::uint64_t, const char*, std::uint64_t);
// clang-format on

}  // namespace blocks
