// The message catalogue by table: identifier, arguments and place (chain,
// position, argument check) -> the text a user reads.  A place that names
// one cause adds a sentence in terms of n and L1; any other place, even one
// line off, leaves the catalogue's first sentence alone, e.g. InvalidArg2
// under compositionList 16 > nchoosek 25 at nchoosek 25:15 says that n must
// be a whole number of at least 1, and without that place it does not.
#include "hosts/standin/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "host/emlrt.h"
#include "hosts/recording/recording.h"
#include "runtime/positions.h"
#include "tests/support/support.h"

namespace {

using support::raiseOf;

// The non-negative check's position as the run-time reports it.
constexpr ErrorSiteRecord kNchoosek54_52{54, 52, "nchoosek", ""};
constexpr standin::ArgumentCheck kRealDoubleScalar{"double", false, "1x1"};
constexpr standin::ArgumentCheck kComplexDoubleRow{"double", true, "1x2"};

struct CatalogueCase {
  const char* label;
  const char* identifier;
  std::vector<std::string> arguments;
  std::vector<const SiteRecord*> chain;  // outermost first
  const ErrorSiteRecord* position;
  const standin::ArgumentCheck* check;
  const char* text;
};

const std::vector<const SiteRecord*> kNone;
const std::vector<const SiteRecord*> kWorking{&kCompositionList16};
const std::vector<const SiteRecord*> kBordering{&kCompositionList22};
const std::vector<const SiteRecord*> kPositionVector{&kCompositionList16, &kColon21, &kColon79};

TEST(StandinCatalogue, TextsByIdentifierArgumentsAndPlace) {
  // clang-format off
  const CatalogueCase cases[] = {
    {"count error: no place, one sentence",
     "EMLRT:runTime:WrongNumberOfInputs", {"2", "compositionList"}, kNone, nullptr, nullptr,
     "compositionList takes exactly 2 input arguments."},
    {"position vector too long",
     "Coder:MATLAB:pmaxsize", {},
     {&kCompositionList16, &kColon21, &kColon79, &kColon283, &kColon404}, &kColon404_15, nullptr,
     "The vector would have more elements than the largest array size allows. Here the vector is "
     "1:(n + L1 - 1): n + L1 - 1 must be finite and less than 2^31 (2147483648)."},
    {"n = 0",
     "MATLAB:nchoosek:InvalidArg2", {}, {&kCompositionList16, &kNchoosek25}, &kNchoosek25_15, nullptr,
     "The number of items to choose, K, must be a non-negative whole number. Here K is n - 1: n must "
     "be a whole number of at least 1."},
    {"InvalidArg2 at the message's place, not the error's: no cause",
     "MATLAB:nchoosek:InvalidArg2", {}, {&kCompositionList16, &kNchoosek27}, &kNchoosek27_5, nullptr,
     "The number of items to choose, K, must be a non-negative whole number."},
    {"InvalidArg2 without a place: no cause",
     "MATLAB:nchoosek:InvalidArg2", {}, kNone, nullptr, nullptr,
     "The number of items to choose, K, must be a non-negative whole number."},
    {"scalar rule, K above 1",
     "MATLAB:nchoosek:KOutOfRange", {}, {&kCompositionList16, &kNchoosek39}, &kEmlError20_5, nullptr,
     "K must not exceed the number of values to choose from. Here the values are 1:(n + L1 - 1), "
     "which is just 1 because n + L1 is at least 2 and below 3, and K is n - 1, which is more than 1; "
     "with n + L1 of 3 or more, as for any whole L1 >= 0, the call is accepted."},
    {"scalar rule, NaN",
     "MATLAB:nchoosek:NOutOfRange", {}, {&kCompositionList16, &kNchoosek43, &kAssert25}, &kAssert25_19,
     nullptr,
     "With a single value to choose from, N must be a non-negative whole number. Here that value is "
     "n + L1 - 1, which is NaN (L1 is NaN, or n is Inf and L1 is -Inf): n + L1 must be a number."},
    {"too many rows",
     "EMLRT:runTime:NonNegativeSize", {"-2147483648"}, kWorking, &kNchoosek54_52, nullptr,
     "A size must not be negative, but the value given is -2147483648. Here it is the number of rows "
     "of the result, nchoosek(n + L1 - 1, n - 1), which is 2^31 or more and does not fit a 32-bit "
     "size: the result would have more rows than an array can hold."},
    {"another negative value at the row check: no cause",
     "EMLRT:runTime:NonNegativeSize", {"-5"}, kWorking, &kNchoosek54_52, nullptr,
     "A size must not be negative, but the value given is -5."},
    {"a negative size of an array the run-time makes: no place, no cause",
     "EMLRT:runTime:NonNegativeSize", {"-2147483648"}, kNone, nullptr, nullptr,
     "A size must not be negative, but the value given is -2147483648."},
    {"the warning for the row count",
     "Coder:MATLAB:nchoosek_LargeCoefficient", {},
     {&kCompositionList16, &kNchoosek53, &kNchoosek116, &kEmlWarning16}, &kEmlWarning16_5, nullptr,
     "The binomial coefficient exceeds 2^53 and may not be exact. Here it is the number of rows of "
     "the result, nchoosek(n + L1 - 1, n - 1): no array can have so many rows, and an error follows."},
    {"the warning under the scalar rule: no cause",
     "Coder:MATLAB:nchoosek_LargeCoefficient", {},
     {&kCompositionList16, &kNchoosek45, &kNchoosek116, &kEmlWarning16}, &kEmlWarning16_5, nullptr,
     "The binomial coefficient exceeds 2^53 and may not be exact."},
    {"position vector beyond 2^30 elements",
     "EMLRT:runTime:SizeOverflow", {}, kPositionVector, &kColon284_1, nullptr,
     "An array size is larger than the largest size allowed. Here it is the vector 1:(n + L1 - 1), "
     "which may hold at most 2^30 (1073741824) elements: n + L1 - 1 must be less than 1073741825."},
    {"combinations beyond 2^30 elements",
     "EMLRT:runTime:SizeOverflow", {}, kWorking, &kNchoosek54_5, nullptr,
     "An array size is larger than the largest size allowed. Here it is the matrix "
     "nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, nchoosek(n + L1 - 1, n - 1) rows "
     "by n - 1 columns: an array holds at most 2^30 (1073741824) elements."},
    {"bordered matrix beyond 2^30 elements",
     "EMLRT:runTime:SizeOverflow", {}, kBordering, &kCompositionList1_14, nullptr,
     "An array size is larger than the largest size allowed. Here it is a matrix on the way to the "
     "result, with the result's nchoosek(n + L1 - 1, n - 1) rows and up to n + 1 columns: an array "
     "holds at most 2^30 (1073741824) elements."},
    {"result beyond 2^30 elements",
     "EMLRT:runTime:SizeOverflow", {}, kBordering, &kDiff78_1, nullptr,
     "An array size is larger than the largest size allowed. Here it is the result, "
     "nchoosek(n + L1 - 1, n - 1) rows by n columns: an array holds at most 2^30 (1073741824) "
     "elements."},
    {"position vector out of memory",
     "EMLRT:runTime:OutOfMemory", {}, kPositionVector, &kColon284_1, nullptr,
     "There is not enough memory to finish the computation. Here it is the vector 1:(n + L1 - 1), of "
     "8 bytes for each element."},
    {"combinations out of memory",
     "EMLRT:runTime:OutOfMemory", {}, kWorking, &kNchoosek54_5, nullptr,
     "There is not enough memory to finish the computation. Here it is the matrix "
     "nchoosek(1:(n + L1 - 1), n - 1) that the result is made from, nchoosek(n + L1 - 1, n - 1) rows "
     "by n - 1 columns of 8 bytes each."},
    {"result out of memory",
     "EMLRT:runTime:OutOfMemory", {}, kBordering, &kDiff78_1, nullptr,
     "There is not enough memory to finish the computation. Here it is the result, "
     "nchoosek(n + L1 - 1, n - 1) rows by n columns of 8 bytes each."},
    {"out of memory where several arrays are made: no cause",
     "EMLRT:runTime:OutOfMemory", {}, kBordering, &kCompositionList1_14, nullptr,
     "There is not enough memory to finish the computation."},
    {"out of memory creating the position vector: no cause",
     "EMLRT:runTime:OutOfMemory", {}, {&kCompositionList16, &kColon21, &kColon79, &kColon283},
     &kCompositionList1_14, nullptr,
     "There is not enough memory to finish the computation."},
    {"the loop check, which no input reaches: no cause",
     "Coder:toolbox:int_forloop_overflow", {"coder.internal.indexInt"},
     {&kCompositionList16, &kNchoosek58, &kForloopOverflowCheck22, &kForloopOverflowCheck74},
     &kForloopOverflowCheck74_15, nullptr,
     "The loop's last index reaches the largest value of type coder.internal.indexInt, so the loop "
     "counter would overflow."},
    {"complex(3, 0) for n",
     "EMLRT:runTime:ComplexMismatch", {"n"}, kNone, nullptr, &kRealDoubleScalar,
     "Argument 'n' does not have the expected complexity (real or complex). n must be a real double "
     "scalar: a complex value is refused even when its imaginary part is zero, as in complex(3, 0)."},
    {"a real value where a complex one is asked for",
     "EMLRT:runTime:ComplexMismatch", {"x"}, kNone, nullptr, &kComplexDoubleRow,
     "Argument 'x' does not have the expected complexity (real or complex). x must be a complex "
     "double array of size 1x2: a real value is refused."},
    {"a char L1",
     "EMLRT:runTime:WrongClass", {"L1", "double", "char"}, kNone, nullptr, &kRealDoubleScalar,
     "Argument 'L1' must be of class double, not char. L1 must be a real double scalar."},
    {"a row for n",
     "EMLRT:runTime:WrongSize", {"n", "1x1", "1x2"}, kNone, nullptr, &kRealDoubleScalar,
     "Argument 'n' must be of size 1x1, not 1x2. n must be a real double scalar."},
    {"an argument check that names no argument: no cause",
     "EMLRT:runTime:WrongClass", {"", "double", "char"}, kNone, nullptr, &kRealDoubleScalar,
     "Argument '' must be of class double, not char."},
    {"an identifier the catalogue lacks",
     "X:y", {}, kWorking, &kNchoosek25_15, nullptr,
     "An error with the identifier X:y occurred."},
  };
  // clang-format on
  for (const CatalogueCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(standin::messageText(c.identifier, c.arguments, {c.chain, c.position, c.check}),
              c.text);
  }
}

// The run-time hands the catalogue the raise's own place: the text of a
// raise through the recording host carries the second sentence.
TEST(StandinCatalogue, RaisesCarryTheSentenceOfTheirPlace) {
  recording::reset();
  const RuntimeFrame root{nullptr, nullptr, nullptr};
  const RuntimeFrame working{&kCompositionList16, nullptr, &root};
  const std::optional<recording::Raised> rows = raiseOf(
      [&] { emlrtNonNegativeCheckR2012b(-2147483648.0, &kNchoosek54_52NonNegative, &working); });
  ASSERT_TRUE(rows.has_value());
  EXPECT_NE(
      std::string(rows->what()).find("the result would have more rows than an array can hold"),
      std::string::npos)
      << rows->what();

  const ArgumentIdentifier n{"n", nullptr};
  const mxArray* complexInput = recording::makeComplex(3, 0);
  const std::optional<recording::Raised> complex = raiseOf(
      [&] { emlrtCheckBuiltInR2012b(&root, &n, complexInput, "double", false, 0, nullptr); });
  ASSERT_TRUE(complex.has_value());
  EXPECT_NE(std::string(complex->what()).find("n must be a real double scalar"), std::string::npos)
      << complex->what();
  recording::reset();
}

}  // namespace
