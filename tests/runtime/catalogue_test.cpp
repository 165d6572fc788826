// The message catalogue by table: identifier, arguments and place (chain,
// position record, argument check) -> the row of the explainer's second
// sentences chosen (told by its words), and the text a user reads.  A place that names one cause
// chooses its row; any other place, even one line off, chooses none and leaves the catalogue's
// first sentence alone, e.g. InvalidArg2 under compositionList 16 > nchoosek 25 at nchoosek 25:15
// says that n must be a whole number of at least 1, and one line further down it does not.
#include "hosts/standin/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/emlrt.h"
#include "hosts/recording/recording.h"
#include "runtime/positions.h"
#include "tests/support/support.h"

namespace {

using standin::PositionRecord;
using support::Chain;
using support::raiseOf;

// The three values are the class, whether a complex value is expected, and the size, as an
// argument check asks for them. The catalogue puts this one into words as "a real double scalar":
// size 1x1 reads as "scalar".
constexpr standin::ArgumentCheck kRealDoubleScalar{"double", false, "1x1"};
// The opposite case on both counts: complex, and not 1x1, so the sentence has to say "array of
// size 1x2" and that a real value is refused.
constexpr standin::ArgumentCheck kComplexDoubleRow{"double", true, "1x2"};

// An empty chain serves the errors raised outside the computation, such as the count errors and
// argument checks, and the cases that must find no row for want of a chain.
const Chain kNone;
const Chain kWorking{&kCompositionList16};
const Chain kBordering{&kCompositionList22};
// Sites run from the outermost to the innermost, so the next chain is this one with two deeper
// colon sites added. A row matches only its full chain, which the cases one site short and one
// site longer hold to.
const Chain kPositionVector{&kCompositionList16, &kColon21, &kColon79};
const Chain kPositionVectorLength{&kCompositionList16, &kColon21, &kColon79, &kColon283,
                                  &kColon404};

// Places one line or one column off the module's own, and copies of its
// records at other addresses (as a test double linked with its own copy of
// the records holds them).
const ErrorSiteRecord kColon405_15{405, 15, kColon404_15.functionName, kColon404_15.sourcePath};
// Same line as the module's record but column 2 for 1, to show that the column counts too. Name
// and path are borrowed from the real record, so that nothing else can cause the mismatch.
const ErrorSiteRecord kColon284_2{284, 2, kColon284_1.functionName, kColon284_1.sourcePath};
const SiteRecord kColon80{80, kColon79.functionName, kColon79.sourcePath};
// Line and column are those of the row check, 54:52, but the record is an error site, not a
// non-negative check. Equal numbers in the wrong kind of record must choose no row.
const ErrorSiteRecord kNchoosek54_52Site{54, 52, kNchoosek54_5.functionName,
                                         kNchoosek54_5.sourcePath};
// Equal contents at another address: the case that uses these three copies passes only if places
// are compared by what the records hold, not by pointer.
const ErrorSiteRecord kColon404_15Copy = kColon404_15;
const SiteRecord kColon283Copy = kColon283;
const SiteRecord kColon404Copy = kColon404;

// Each row of the explainer's table, told by words of its sentence that no
// other row's sentence has (with the call's figures or without); kNoRow
// for a place that chooses none.
using Row = const char*;
// Compared as a pointer, never searched for in a text, so it must stay out of kRows:
// std::string::find on a null pointer is undefined.
constexpr Row kNoRow = nullptr;
constexpr Row kVectorBeyond2To31 = "n + L1 - 1 must be finite and less than 2^31";
// K is below 0 here: n = 0 gives K = -1, which the user never typed, hence the sentence that ties
// K to n.
constexpr Row kKIsNMinusOne = "Here K is n - 1";
// With n = 3 and L1 = -1, n + L1 is 2 and the vector 1:1 is the single value 1, so nchoosek takes
// it as a number and not as a set. K = n - 1 = 2 is then above 1.
constexpr Row kScalarRuleKAboveOne = "which is just 1 because n + L1 is at least 2 and below 3";
constexpr Row kScalarRuleNaN = "Here that value is n + L1 - 1, which is NaN";
// Cut short on purpose. The sentence goes on with "more rows than an array can hold" without
// figures and with a number such as "137,846,528,820 rows" with them, and these words stand in
// both.
constexpr Row kRowsBeyond32Bits = "the result would have";
constexpr Row kRowsInexact = "no array can have so many rows";
// The element limit of 2^30 is tighter than the length limit of 2^31 above. A vector with a length
// between the two is within the first and still fails at this later place, so the vector has two
// rows.
constexpr Row kVectorBeyond2To30 = "which may hold at most 2^30";
constexpr Row kCombinationsBeyond2To30 = "rows by n - 1 columns: an array holds at most 2^30";
// Needs n - 1 to exceed the length of the vector, so that there are no combinations, and also to
// exceed 32 bits. For example n = 2^40 with L1 = -2^40 + 5 gives 4 values and 1,099,511,627,775
// columns.
constexpr Row kEmptyColumnsBeyond32Bits = "it has no rows, n - 1 being more than the";
// With m rows in each, the combinations have n - 1 columns, the result n and this matrix n + 1. It
// is the largest of the three, so it can pass the limit while the combinations still fit.
constexpr Row kBorderedBeyond2To30 = "a matrix on the way to the result";
constexpr Row kResultBeyond2To30 = "rows by n columns: an array holds at most 2^30";
constexpr Row kVectorOutOfMemory = "the vector 1:(n + L1 - 1), of 8 bytes for each element";
constexpr Row kCombinationsOutOfMemory = "rows by n - 1 columns of 8 bytes each";
// Chosen only when the failed block is the size of the whole matrix. At the same place a block the
// size of one column gets a sentence about zeros(m, 1), which lacks these words.
constexpr Row kBorderedOutOfMemory = "the matrix [zeros(m, 1), C, (n + L1) * ones(m, 1)]";
constexpr Row kResultOutOfMemory = "rows by n columns of 8 bytes each";
// Every row must be listed here. rowsIn looks for these alone, so a sentence left out would go
// unseen in the cases that expect none, and the count of distinct sentences is compared with the
// size of this array.
constexpr Row kRows[] = {
    kVectorBeyond2To31,        kKIsNMinusOne,        kScalarRuleKAboveOne, kScalarRuleNaN,
    kRowsBeyond32Bits,         kRowsInexact,         kVectorBeyond2To30,   kCombinationsBeyond2To30,
    kEmptyColumnsBeyond32Bits, kBorderedBeyond2To30, kResultBeyond2To30,   kVectorOutOfMemory,
    kCombinationsOutOfMemory,  kBorderedOutOfMemory, kResultOutOfMemory,
};

// One lookup in the catalogue and the row it must give. Both tests that walk the table use it, one
// with the figures of a call and one without them as well.
struct CauseCase {
  const char* label;
  const char* identifier;
  // The strings put into the first sentence, and in part the choice of the row: at the row check
  // "-2147483648" chooses one and "-5" does not.
  std::vector<std::string> arguments;
  Chain chain;  // outermost first
  // An empty initializer stands for an error without a position; otherwise it points to a record,
  // whose kind matters as well as its line and column.
  PositionRecord position;
  Row row;
  // Compared with the message made without figures, so it must hold the general wording, with no
  // counts or bytes of a particular call. Null leaves the text unchecked.
  const char* text = nullptr;  // the whole message, where it is pinned
};

// clang-format off
const CauseCase kCauseCases[] = {
  // Each row of the table at its place.
  {"position vector too long", "Coder:MATLAB:pmaxsize", {}, kPositionVectorLength, &kColon404_15,
   kVectorBeyond2To31,
   "The vector would have more elements than the largest array size allows. Here the vector is "
   "1:(n + L1 - 1): n + L1 - 1 must be finite and less than 2^31 (2147483648)."},
  {"n = 0", "MATLAB:nchoosek:InvalidArg2", {}, {&kCompositionList16, &kNchoosek25}, &kNchoosek25_15,
   kKIsNMinusOne},
  {"scalar rule, K above 1", "MATLAB:nchoosek:KOutOfRange", {}, {&kCompositionList16, &kNchoosek39},
   &kEmlError20_5, kScalarRuleKAboveOne},
  {"scalar rule, NaN", "MATLAB:nchoosek:NOutOfRange", {},
   {&kCompositionList16, &kNchoosek43, &kAssert25}, &kAssert25_19, kScalarRuleNaN},
  {"too many rows", "EMLRT:runTime:NonNegativeSize", {"-2147483648"}, kWorking,
   &kNchoosek54_52NonNegative, kRowsBeyond32Bits,
   "A size must not be negative, but the value given is -2147483648. Here it is the number of rows "
   "of the result, nchoosek(n + L1 - 1, n - 1), which is 2^31 or more and does not fit a 32-bit "
   "size: the result would have more rows than an array can hold."},
  {"the warning for the row count", "Coder:MATLAB:nchoosek_LargeCoefficient", {},
   {&kCompositionList16, &kNchoosek53, &kNchoosek116, &kEmlWarning16}, &kEmlWarning16_5,
   kRowsInexact},
  {"position vector beyond 2^30 elements", "EMLRT:runTime:SizeOverflow", {}, kPositionVector,
   &kColon284_1, kVectorBeyond2To30},
  {"combinations beyond 2^30 elements", "EMLRT:runTime:SizeOverflow", {}, kWorking, &kNchoosek54_5,
   kCombinationsBeyond2To30},
  {"bordered matrix beyond 2^30 elements", "EMLRT:runTime:SizeOverflow", {}, kBordering,
   &kCompositionList1_14, kBorderedBeyond2To30},
  {"result beyond 2^30 elements", "EMLRT:runTime:SizeOverflow", {}, kBordering, &kDiff78_1,
   kResultBeyond2To30},
  {"position vector out of memory", "EMLRT:runTime:OutOfMemory", {}, kPositionVector, &kColon284_1,
   kVectorOutOfMemory},
  {"combinations out of memory", "EMLRT:runTime:OutOfMemory", {}, kWorking, &kNchoosek54_5,
   kCombinationsOutOfMemory},
  {"result out of memory", "EMLRT:runTime:OutOfMemory", {}, kBordering, &kDiff78_1,
   kResultOutOfMemory},
  {"copies of the records name the same place", "Coder:MATLAB:pmaxsize", {},
   {&kCompositionList16, &kColon21, &kColon79, &kColon283Copy, &kColon404Copy}, &kColon404_15Copy,
   kVectorBeyond2To31},

  // Places that name no one cause.
  {"position one line off", "Coder:MATLAB:pmaxsize", {}, kPositionVectorLength, &kColon405_15,
   kNoRow},
  {"position one column off", "EMLRT:runTime:SizeOverflow", {}, kPositionVector, &kColon284_2,
   kNoRow},
  {"a site of the chain one line off", "EMLRT:runTime:SizeOverflow", {},
   {&kCompositionList16, &kColon21, &kColon80}, &kColon284_1, kNoRow},
  {"the chain one site short", "Coder:MATLAB:pmaxsize", {},
   {&kCompositionList16, &kColon21, &kColon79, &kColon283}, &kColon404_15, kNoRow},
  {"the chain one site longer", "EMLRT:runTime:SizeOverflow", {},
   {&kCompositionList16, &kColon21, &kColon79, &kColon283}, &kColon284_1, kNoRow},
  {"InvalidArg2 at the message's place, not the error's", "MATLAB:nchoosek:InvalidArg2", {},
   {&kCompositionList16, &kNchoosek27}, &kNchoosek27_5, kNoRow},
  {"InvalidArg2 without a place", "MATLAB:nchoosek:InvalidArg2", {}, kNone, {}, kNoRow},
  {"another negative value at the row check", "EMLRT:runTime:NonNegativeSize", {"-5"}, kWorking,
   &kNchoosek54_52NonNegative, kNoRow},
  {"an error site where the row check stands", "EMLRT:runTime:NonNegativeSize", {"-2147483648"},
   kWorking, &kNchoosek54_52Site, kNoRow},
  {"a negative size of an array the run-time makes", "EMLRT:runTime:NonNegativeSize",
   {"-2147483648"}, kNone, {}, kNoRow},
  {"the warning under the scalar rule", "Coder:MATLAB:nchoosek_LargeCoefficient", {},
   {&kCompositionList16, &kNchoosek45, &kNchoosek116, &kEmlWarning16}, &kEmlWarning16_5,
   kNoRow},
  {"out of memory where the bordered matrix and its first column are made",
   "EMLRT:runTime:OutOfMemory", {}, kBordering, &kCompositionList1_14, kBorderedOutOfMemory},
  {"no rows, but n - 1 columns beyond 32 bits", "EMLRT:runTime:SizeOverflow", {}, kWorking,
   &kCompositionList1_14, kEmptyColumnsBeyond32Bits},
  {"out of memory where several arrays are made", "EMLRT:runTime:OutOfMemory", {}, kNone,
   &kCompositionList1_14, kNoRow},
  {"out of memory creating the position vector", "EMLRT:runTime:OutOfMemory", {},
   {&kCompositionList16, &kColon21, &kColon79, &kColon283}, &kCompositionList1_14, kNoRow},
  {"the loop check, which no input reaches", "Coder:toolbox:int_forloop_overflow",
   {"coder.internal.indexInt"},
   {&kCompositionList16, &kNchoosek58, &kForloopOverflowCheck22, &kForloopOverflowCheck74},
   &kForloopOverflowCheck74_15, kNoRow,
   "The loop's last index reaches the largest value of type coder.internal.indexInt, so the loop "
   "counter would overflow."},
  {"another identifier at a row's place", "EMLRT:runTime:OutOfMemory", {}, kPositionVectorLength,
   &kColon404_15, kNoRow},
  {"an identifier the catalogue lacks", "X:y", {}, kWorking, &kNchoosek25_15, kNoRow,
   "An error with the identifier X:y occurred."},
};
// clang-format on

// The figures the run-time notes of a call: its inputs n and L1 as the
// argument checks accepted them, and the bytes of an allocation that failed.
standin::CallFigures figuresOf(double n, double L1, std::size_t failedBytes = 0) {
  // Two inputs are noted, hence the 2. The null name and the two counts of -1 say that the host
  // told nothing of the call, so a count error made with these figures keeps its first sentence
  // alone.
  return {{{"n", n}, {"L1", L1}}, 2, failedBytes, nullptr, -1, -1};
}

// compositionList(16, 12): nchoosek(27, 15) = 17,383,860 rows, and the
// bordered matrix of 17 columns, whose block holds 2^29 elements, refused.
const standin::CallFigures kSixteenTwelve = figuresOf(16, 12, std::size_t{1} << 32);

// The rows whose words the text has.
std::vector<Row> rowsIn(const std::string& text) {
  // Holds the pointers of kRows and not copies of the words. The tests compare them as pointers,
  // which works because the cases take their rows from the same constants.
  std::vector<Row> rows;
  for (Row row : kRows) {
    // Each hit is kept and the search goes on, so a text with the words of two rows gives two
    // entries and fails the comparison with a single expected row.
    if (text.find(row) != std::string::npos) rows.push_back(row);
  }
  return rows;
}

// Every case gets the figures of compositionList(16, 12), though that call could not raise most of
// these errors. The figures may change the wording of a sentence but must not change which row is
// chosen.
TEST(StandinCatalogue, EachPlaceChoosesItsRowOrNone) {
  for (const CauseCase& c : kCauseCases) {
    SCOPED_TRACE(c.label);
    // The place is given as chain, position, argument check and figures. The check is null here
    // because these are places in the computation.
    const std::string text = standin::messageText(c.identifier, c.arguments,
                                                  {c.chain, c.position, nullptr, &kSixteenTwelve});
    // Compares the whole list, so a wrong row, a missing one or an additional one fails alike.
    EXPECT_EQ(rowsIn(text), c.row == kNoRow ? std::vector<Row>{} : std::vector<Row>{c.row});
  }
  // An argument check's place is the check's: no row.
  EXPECT_EQ(rowsIn(standin::messageText("EMLRT:runTime:WrongClass", {"n", "double", "char"},
                                        {kNone, {}, &kRealDoubleScalar, &kSixteenTwelve})),
            std::vector<Row>{});
}

// The row chosen adds its own sentence to the first, and no other place
// adds one (without the call's figures: with them an allocation that failed
// anywhere says what it asked for).
TEST(StandinCatalogue, TheRowChosenAddsItsOwnSentence) {
  // A set, so two rows with the same sentence would count once and leave the total short of the
  // number of rows.
  std::set<std::string> sentences;
  for (const CauseCase& c : kCauseCases) {
    SCOPED_TRACE(c.label);
    // Without a place the catalogue can give only its first sentence, which makes this the base
    // that the other two texts are measured against.
    const std::string first = standin::messageText(c.identifier, c.arguments);
    // The figures are left out, so they are null. A failed allocation then has no bytes to report,
    // and a place without a row must give exactly the first sentence.
    const std::string text =
        standin::messageText(c.identifier, c.arguments, {c.chain, c.position, nullptr});
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text);
    }
    if (c.row == kNoRow) {
      EXPECT_EQ(text, first);
      continue;
    }
    // The sentence is collected with figures. Those of (16, 12) include a failed block of 2^32
    // bytes, which is what makes the bordered matrix, and not its first column, the array named at
    // that place.
    const std::string withFigures = standin::messageText(
        c.identifier, c.arguments, {c.chain, c.position, nullptr, &kSixteenTwelve});
    // Asserted and not merely expected: the substr calls below rely on at least one character
    // after the first sentence and its space, and substr throws when its start lies beyond the
    // end.
    ASSERT_GT(withFigures.size(), first.size() + 1);
    // The first sentence must stand unchanged at the front, with one space before the second.
    EXPECT_EQ(withFigures.substr(0, first.size() + 1), first + " ");
    // Sixteen cases reach this line, but the one with copied records repeats the sentence of
    // "position vector too long", which leaves fifteen in the set.
    sentences.insert(withFigures.substr(first.size() + 1));
  }
  // Each row its own sentence (the copies' row is the first row's).
  EXPECT_EQ(sentences.size(), std::size(kRows));
}

// Unlike CauseCase, each case brings its own figures and always pins the whole text.
struct FigureCase {
  const char* label;
  const char* identifier;
  std::vector<std::string> arguments;
  Chain chain;
  PositionRecord position;
  // Held by value; the test passes its address to the catalogue, so it has to outlive the call, as
  // an element of the case array does.
  standin::CallFigures figures;
  // A std::string and not a char pointer, because many of the texts are joined from a shared
  // beginning and their own end.
  std::string text;
};

// The sentences that give the call's own figures, each exact: the row
// count by exact integer arithmetic however large, the bytes asked, the
// counts the host passed and the name the user called.
TEST(StandinCatalogue, SentencesGiveTheFiguresOfTheCall) {
  // A lambda without captures converts to a plain function pointer, the form the figures hold. The
  // name differs from compositionList so that a text shows which of the two it used.
  const char* (*const userName)() = [] { return "compositionList_mex"; };
  // The last two numbers are the counts of inputs and outputs the host passed. No input values are
  // noted, so the sentence can rest only on the name and the counts.
  standin::CallFigures oneInput{{}, 0, 0, userName, 1, 1};
  // Two inputs are right here and two outputs are one too many, so the sentence must speak of the
  // outputs.
  standin::CallFigures twoOutputs{{}, 0, 0, userName, 2, 2};
  // A count of -1 means not known, which differs from 0: with 0 inputs the text says "called with
  // no inputs", with -1 it leaves the count out and only shows how to call.
  standin::CallFigures nameOnly{{}, 0, 0, userName, -1, -1};
  const Chain rowCheck = kWorking;
  const Chain warning{&kCompositionList16, &kNchoosek53, &kNchoosek116, &kEmlWarning16};
  // Stops just before the call's own nchoosek(p, k), where p is n + L1 - 1 cut to a whole number
  // and k is n - 1. Inputs (21, 20) and (21, 20.5) therefore both go on with nchoosek(40, 20).
  const std::string tooManyRows =
      "A size must not be negative, but the value given is -2147483648. "
      "Here it is the number of rows of the result, nchoosek(n + L1 - 1, "
      "n - 1), here ";
  const std::string notEnoughMemory = "There is not enough memory to finish the computation. ";
  // clang-format off
  const FigureCase cases[] = {
    {"(21, 20): rows beyond 32 bits", "EMLRT:runTime:NonNegativeSize", {"-2147483648"}, rowCheck,
     &kNchoosek54_52NonNegative, figuresOf(21, 20),
     (tooManyRows + "nchoosek(40, 20): the result would have 137,846,528,820 rows, and an array can "
      "hold at most 2,147,483,647 (a 32-bit size).")},
    {"(21, 20.5): colon cuts the fractional end", "EMLRT:runTime:NonNegativeSize", {"-2147483648"},
     rowCheck, &kNchoosek54_52NonNegative, figuresOf(21, 20.5),
     (tooManyRows + "nchoosek(40, 20): the result would have 137,846,528,820 rows, and an array can "
      "hold at most 2,147,483,647 (a 32-bit size).")},
    {"(31, 40): beyond 64 bits", "EMLRT:runTime:NonNegativeSize", {"-2147483648"}, rowCheck,
     &kNchoosek54_52NonNegative, figuresOf(31, 40),
     (tooManyRows + "nchoosek(70, 30): the result would have 55,347,740,058,143,507,128 rows, and "
      "an array can hold at most 2,147,483,647 (a 32-bit size).")},
    {"(1501, 1500): beyond doubles", "EMLRT:runTime:NonNegativeSize", {"-2147483648"}, rowCheck,
     &kNchoosek54_52NonNegative, figuresOf(1501, 1500),
     (tooManyRows + "nchoosek(3000, 1500): the result would have a number of rows of 902 digits, and an "
      "array can hold at most 2,147,483,647 (a 32-bit size).")},
    {"(1e6, 1e6): bounded by nchoosek(1999999, 5000)", "EMLRT:runTime:NonNegativeSize",
     {"-2147483648"}, rowCheck, &kNchoosek54_52NonNegative, figuresOf(1e6, 1e6),
     (tooManyRows + "nchoosek(1999999, 999999): the result would have a number of rows of at least "
      "15,177 digits, and an array can hold at most 2,147,483,647 (a 32-bit size).")},
    {"(31, 40): the warning", "Coder:MATLAB:nchoosek_LargeCoefficient", {}, warning,
     &kEmlWarning16_5, figuresOf(31, 40),
     "The binomial coefficient exceeds 2^53 and may not be exact. Here it is the number of rows of "
     "the result, nchoosek(n + L1 - 1, n - 1), which is nchoosek(70, 30) = "
     "55,347,740,058,143,507,128: no array can have so many rows, and an error follows."},
    {"(2^40, -2^40 + 5): no rows, 2^40 - 1 columns", "EMLRT:runTime:SizeOverflow", {}, kWorking,
     &kCompositionList1_14, figuresOf(1099511627776.0, -1099511627771.0),
     "An array size is larger than the largest size allowed. Here it is the matrix "
     "nchoosek(1:(n + L1 - 1), n - 1), here 0-by-1,099,511,627,775: it has no rows, n - 1 being "
     "more than the 4 values of 1:(n + L1 - 1), but n - 1 columns, and a size must fit 32 bits "
     "(at most 2,147,483,647)."},
    {"(16, 12): the bordered matrix refused", "EMLRT:runTime:OutOfMemory", {}, kBordering,
     &kCompositionList1_14, kSixteenTwelve,
     (notEnoughMemory + "Here it is the matrix [zeros(m, 1), C, (n + L1) * ones(m, 1)] that the "
      "result is made from, m = nchoosek(n + L1 - 1, n - 1) = 17,383,860 rows by n + 1 = 17 "
      "columns: it needed 4,294,967,296 bytes (room for 536,870,912 elements of 8 bytes).")},
    {"(16, 12): its first column refused", "EMLRT:runTime:OutOfMemory", {}, kBordering,
     &kCompositionList1_14, figuresOf(16, 12, std::size_t{1} << 28),
     (notEnoughMemory + "Here it is zeros(m, 1), the first column of the matrix that the result is "
      "made from, with m = nchoosek(n + L1 - 1, n - 1) = 17,383,860 rows: it needed 268,435,456 "
      "bytes (room for 33,554,432 elements of 8 bytes).")},
    {"(16, 12): another block there, by its bytes alone", "EMLRT:runTime:OutOfMemory", {},
     kBordering, &kCompositionList1_14, figuresOf(16, 12, 32),
     (notEnoughMemory + "The allocation that failed asked for 32 bytes.")},
    {"(1, 5e8): the position vector refused", "EMLRT:runTime:OutOfMemory", {}, kPositionVector,
     &kColon284_1, figuresOf(1, 5e8, std::size_t{1} << 32),
     (notEnoughMemory + "Here it is the vector 1:(n + L1 - 1), of 8 bytes for each element: it "
      "needed 4,294,967,296 bytes (room for 536,870,912 elements of 8 bytes).")},
    {"a place that names no array", "EMLRT:runTime:OutOfMemory", {}, kNone, &kCompositionList1_14,
     figuresOf(16, 12, 128), (notEnoughMemory + "The allocation that failed asked for 128 bytes.")},
    {"one input", "EMLRT:runTime:WrongNumberOfInputs", {"2", "compositionList"}, kNone, {}, oneInput,
     "compositionList takes exactly 2 input arguments. compositionList_mex was called with 1 "
     "input; call it as compositionList_mex(n, L1)."},
    {"no inputs", "EMLRT:runTime:WrongNumberOfInputs", {"2", "compositionList"}, kNone, {},
     {{}, 0, 0, userName, 0, 1},
     "compositionList takes exactly 2 input arguments. compositionList_mex was called with no "
     "inputs; call it as compositionList_mex(n, L1)."},
    {"two outputs", "EMLRT:runTime:TooManyOutputArguments", {"compositionList"}, kNone, {},
     twoOutputs,
     "Too many output arguments were requested from compositionList. compositionList_mex was "
     "called with 2 outputs; it gives one: y = compositionList_mex(n, L1)."},
    {"the host names the call but not its counts", "EMLRT:runTime:WrongNumberOfInputs",
     {"2", "compositionList"}, kNone, {}, nameOnly,
     "compositionList takes exactly 2 input arguments. Call it as compositionList_mex(n, L1)."},
    {"the host says nothing of the call", "EMLRT:runTime:WrongNumberOfInputs",
     {"2", "compositionList"}, kNone, {}, figuresOf(3, 2),
     "compositionList takes exactly 2 input arguments."},
  };
  // clang-format on
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Exact equality pins the digit grouping and the choice of array by bytes. For (16, 12),
    // 17,383,860 rows by 17 columns are 295,525,620 elements, and the next power of two is 2^29,
    // or 2^32 bytes; the first column alone rounds up to 2^25 elements, or 2^28 bytes. A block of
    // 32 bytes fits neither and is reported by its size only.
    EXPECT_EQ(
        standin::messageText(c.identifier, c.arguments, {c.chain, c.position, nullptr, &c.figures}),
        c.text);
  }
}

// The sum of two whole numbers written in decimal digits.
std::string decimalSum(const std::string& a, const std::string& b) {
  // Built from the last digit to the first. Strings are used because the sums reach 30 digits,
  // beyond both 64-bit integers and the whole numbers a double holds exactly.
  std::string sum;
  int carry = 0;
  // A carry left after both numbers run out needs one more turn. "95" + "7" writes 2, then 0, then
  // the last carry as 1, giving "102".
  for (std::size_t i = 0; i < a.size() || i < b.size() || carry > 0; i++) {
    // The shorter number counts as zeros beyond its first digit. The total is at most 9 + 9 + 1 =
    // 19, so the carry is never more than 1.
    const int digit = carry + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) +
                      (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    sum.insert(sum.begin(), static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  return sum;
}

// The row count in the message is nchoosek(p, k) exactly: every one for p
// up to 100 (at most 30 digits), against Pascal's triangle in decimal.
TEST(StandinCatalogue, TheRowCountIsExact) {
  std::vector<std::string> row{"1"};  // row p of Pascal's triangle
  for (int p = 1; p <= 100; p++) {
    // One entry longer than the row before. Filling it with "1" settles both ends, which the loop
    // below leaves alone.
    std::vector<std::string> next(row.size() + 1, "1");
    // Reads the old row only, which is why the new one is built apart and assigned afterwards.
    // From 1 2 1 come 1 + 2 and 2 + 1, giving 1 3 3 1.
    for (std::size_t k = 1; k < row.size(); k++) next[k] = decimalSum(row[k - 1], row[k]);
    row = next;
    // Leaves out k = 0 and k = p, where the count is just 1. For p = 1 nothing is left to check;
    // up to p = 100 there are 4,950 pairs.
    for (int k = 1; k < p; k++) {
      SCOPED_TRACE(::testing::Message() << "nchoosek(" << p << ", " << k << ")");
      // Chosen so that n - 1 = k and n + L1 - 1 = p. For nchoosek(40, 20) this gives n = 21 and L1
      // = 20.
      const standin::CallFigures figures = figuresOf(k + 1, p - k);
      // The refused value is the same for every pair, even where the true count is small, such as
      // nchoosek(2, 1) = 2. The row is chosen by that value and the place, and the count is worked
      // out from the figures.
      std::string text =
          standin::messageText("EMLRT:runTime:NonNegativeSize", {"-2147483648"},
                               {kWorking, &kNchoosek54_52NonNegative, nullptr, &figures});
      // The message groups its digits by commas and the triangle does not. Commas between words go
      // too, which does no harm to the phrase searched for.
      std::erase(text, ',');
      // The words on both sides fix where the number starts and ends, so a longer number that
      // merely contains these digits does not pass.
      EXPECT_NE(text.find("would have " + row[k] + " rows"), std::string::npos) << text;
    }
  }
}

// The texts of the places that are no place of the computation: the
// count errors, which have none, and the argument checks, whose sentence
// says what the check accepts.
struct TextCase {
  const char* label;
  const char* identifier;
  // For a wrong class or size these are the argument's name, what was expected and what was found.
  // An empty name leaves the second sentence out, even with a check given.
  std::vector<std::string> arguments;
  // Null for an error that comes from no argument check; the text is then the first sentence
  // alone.
  const standin::ArgumentCheck* check;
  const char* text;
};

TEST(StandinCatalogue, TextsOfTheCountErrorsAndTheArgumentChecks) {
  // clang-format off
  const TextCase cases[] = {
    {"count error: no place, one sentence",
     "EMLRT:runTime:WrongNumberOfInputs", {"2", "compositionList"}, nullptr,
     "compositionList takes exactly 2 input arguments."},
    {"complex(3, 0) for n",
     "EMLRT:runTime:ComplexMismatch", {"n"}, &kRealDoubleScalar,
     "Argument 'n' does not have the expected complexity (real or complex). n must be a real double "
     "scalar: a complex value is refused even when its imaginary part is zero, as in complex(3, 0)."},
    {"a real value where a complex one is asked for",
     "EMLRT:runTime:ComplexMismatch", {"x"}, &kComplexDoubleRow,
     "Argument 'x' does not have the expected complexity (real or complex). x must be a complex "
     "double array of size 1x2: a real value is refused."},
    {"a char L1",
     "EMLRT:runTime:WrongClass", {"L1", "double", "char"}, &kRealDoubleScalar,
     "Argument 'L1' must be of class double, not char. L1 must be a real double scalar."},
    {"a row for n",
     "EMLRT:runTime:WrongSize", {"n", "1x1", "1x2"}, &kRealDoubleScalar,
     "Argument 'n' must be of size 1x1, not 1x2. n must be a real double scalar."},
    {"an argument check that names no argument: no cause",
     "EMLRT:runTime:WrongClass", {"", "double", "char"}, &kRealDoubleScalar,
     "Argument '' must be of class double, not char."},
  };
  // clang-format on
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Chain and position are empty and no figures are given, so a second sentence can come only
    // from the check.
    EXPECT_EQ(standin::messageText(c.identifier, c.arguments, {kNone, {}, c.check}), c.text);
  }
}

// The run-time hands the catalogue the raise's own place: the text of a
// raise through the recording host carries the second sentence.
TEST(StandinCatalogue, RaisesCarryTheSentenceOfTheirPlace) {
  // The recording host keeps its state between tests, so it is reset before the raises and again
  // at the end.
  recording::reset();
  // The outermost frame has no call site and no caller. It adds nothing to the chain, so the frame
  // below, linked to it by its third member, gives the same one-site chain as kWorking.
  const RuntimeFrame root{nullptr, nullptr, nullptr};
  const RuntimeFrame working{&kCompositionList16, nullptr, &root};
  // The value and the place are those of the "too many rows" case, but here the run-time has to
  // gather the chain from the frames itself. raiseOf gives an empty optional if nothing is raised.
  const std::optional<recording::Raised> rows = raiseOf(
      [&] { emlrtNonNegativeCheckR2012b(-2147483648.0, &kNchoosek54_52NonNegative, &working); });
  // Asserted because the next statement reads through the optional, which must not be empty.
  ASSERT_TRUE(rows.has_value());
  // This is the wording without figures: no inputs of a call were noted before the raise, so there
  // is no row count to give.
  EXPECT_NE(
      std::string(rows->what()).find("the result would have more rows than an array can hold"),
      std::string::npos)
      << rows->what();

  const ArgumentIdentifier n{"n", nullptr};
  // The imaginary part is zero but the array is still complex, so the check must refuse it.
  const mxArray* complexInput = recording::makeComplex(3, 0);
  // Asks for a real double with 0 dimensions and no size list, which the message words as a
  // scalar.
  const std::optional<recording::Raised> complex = raiseOf(
      [&] { emlrtCheckBuiltInR2012b(&root, &n, complexInput, "double", false, 0, nullptr); });
  ASSERT_TRUE(complex.has_value());
  EXPECT_NE(std::string(complex->what()).find("n must be a real double scalar"), std::string::npos)
      << complex->what();
  recording::reset();
}

}  // namespace
