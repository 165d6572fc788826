// Each size and out-of-memory message as a user reads it, with the call's
// figures: a table of calls of the module under the recording host, each
// with the allocation refused where there is one, and the whole text of the
// error it ends in.  E.g. compositionList_mex(12, 20) names the bordered
// matrix of 84,672,315 by 13 = 1,100,740,095 elements, says that the result
// itself would fit, and that with n = 12 the call fits for whole L1 up to 19.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/recording/recording.h"
#include "tests/explain/module_call.h"
#include "tests/support/cases.h"
#include "tests/support/support.h"

namespace {

// What the host refuses during the call.
struct Refusal {
  // Decides which failure refuse() arms and, with it, the unit of value: bytes for kAbove and
  // kReturn, a place in the order of allocations for kAllocation. For kNothing the value is not
  // read.
  enum Kind { kNothing, kAbove, kAllocation, kReturn } kind;
  std::size_t value;  // the bytes above which, the allocation's number, the bytes of the return
};

// Outside the struct this name is a whole Refusal; the enumerator of the same name needs Refusal::
// in front. A row that uses it still runs on the size checks alone, because refuse() only breaks
// out of its switch for it.
constexpr Refusal kNothing{Refusal::kNothing, 0};
// The threshold picks the array by the size of its block. For (16, 12) the nchoosek matrix asks
// for 2 GiB and the bordered matrix for 4 GiB, so above(kGiB) ends the call at the first, while
// above(3 * kGiB) lets that one through and ends it at the second.
constexpr Refusal above(std::size_t bytes) { return {Refusal::kAbove, bytes}; }
// Zero is a case of its own. returned(18728832) stands for the refused block of 585,276 * 4 * 8
// bytes, and its message quotes that figure; with returned(0) the message names no bytes asked for
// and says that the host could not make its array.
constexpr Refusal returned(std::size_t bytes) { return {Refusal::kReturn, bytes}; }

// The allocation of a call of the combinations, every array of which has
// a block (tests/support/cases.h), by what it is for: "Y elements".
Refusal allocation(std::string_view what) {
  // The result array's own allocations come before those of the computation, so the count starts
  // past them. The number is a place in the call's sequence and does not depend on n or L1: "Y
  // elements" gives the same number for (16, 12) and for (4, 0).
  std::size_t number = support::resultArrayAllocations().size();
  for (const support::AllocationSite& site : support::smallCallAllocations()) {
    // Counting before the comparison makes the numbers start at 1: with r allocations for the
    // result array, the first site listed here is number r + 1. Each site has to be counted,
    // matching or not, or the later numbers would shift.
    number++;
    // The name must match the site's text in full, and the first site that carries it wins.
    if (site.what == what) return {Refusal::kAllocation, number};
  }
  // A misspelt name is reported here instead of passing as a row without a refusal. The failure is
  // not fatal, so a value must still be returned; this runs while kCases is being initialised,
  // outside the body of a test.
  ADD_FAILURE() << "no allocation " << what;
  return kNothing;
}

// Every call but one whose result is handed over ends before its result
// is written, with its size error or the block refused: its blocks before
// that cost nothing (recording::runSizeChecksOnly), so that a call of GiBs
// of intermediates writes none of them, under a sanitizer's allocator too.
void refuse(const Refusal& refusal) {
  // clang-format off
  switch (refusal.kind) {
    case Refusal::kNothing:     break;
    case Refusal::kAbove:       recording::failAllocationsAbove(refusal.value); break;
    // Takes the number counted by allocation(), so a change in the order of the module's
    // allocations has to be followed in the site lists, or another block is refused and the
    // message names another array.
    case Refusal::kAllocation:  recording::failAllocation(refusal.value); break;
    // Returns instead of breaking, so that runSizeChecksOnly() below is skipped: this call has to
    // get through the whole computation and hand its result over before the refusal can take
    // effect.
    case Refusal::kReturn:      recording::failNextReturn(refusal.value); return;
  }
  // clang-format on
  recording::runSizeChecksOnly();
}

// One call, the failure armed for it and the error it must end in. Both arguments are doubles as
// the gateway takes them, which lets the table hold a fractional L1 of 20.5, an infinite one and
// an n of 2^40.
struct MessageCase {
  const char* label;
  double n;
  double L1;
  Refusal refusal;
  // Built by joining the shared strings below, so the table is const and not constexpr. Figures
  // are written out with their separators, and a row count is the exact integer even where a
  // double could not hold it.
  std::string text;  // the error's whole message
};

// The std::size_t operand keeps the arithmetic out of int: 3 * kGiB is 3,221,225,472, more than a
// 32-bit int can hold.
constexpr std::size_t kGiB = std::size_t{1} << 30;

// This string and those after it must stay defined above kCases. Objects at namespace scope in one
// file are initialised in the order of their definitions, and the table copies these strings while
// it is being built.
const std::string kSizeOverflow = "An array size is larger than the largest size allowed. ";
// The value given is the lowest 32-bit integer, and it is the same for 137,846,528,820 rows as for
// a count of 902 digits. It says nothing about the real count, so each row appends the binomial
// and its size after the closing "here ".
const std::string kTooManyRows =
    "A size must not be negative, but the value given is -2147483648. Here it is the number of "
    "rows of the result, nchoosek(n + L1 - 1, n - 1), here ";
// This limits a single dimension, unlike the limit of 2^30 on elements. For (3, 46338) the
// 1,073,674,630 rows pass it, and the error is about the 2,147,349,260 elements instead.
const std::string kRowLimit = ", and an array can hold at most 2,147,483,647 (a 32-bit size).";
// What follows depends on whether the bytes identify an array. For (4, 0) the first column has 1
// element and the bordered matrix 5, both rounded up to 16 elements or 128 bytes, so the message
// gives the bytes and names neither.
const std::string kNoMemory = "There is not enough memory to finish the computation. ";
// Follows the bounds and brings its own leading space. The rows for matrices of no rows, for (1,
// Inf) and for (0, 3e9) end without it.
const std::string kLargerSets =
    " compositionCount(n, L1) gives the exact count of any set, and "
    "compositionBlock(n, L1, first, count) any block of its rows.";
// For example, the 18 elements of the (3, 2) result do not fit in 16, so the capacity becomes 32
// and the block 256 bytes, though the array itself takes 144. The text before this string must end
// in the capacity, not the element count.
const std::string kGrowth =
    " elements, since an array's capacity grows in powers of two from 16 elements.";

// clang-format off
const MessageCase kCases[] = {
  // The size errors: the array, its figures, and what fits beside the call.
  {"(12, 20): the bordered matrix, not the result, beyond 2^30 elements", 12, 20, kNothing,
   kSizeOverflow + "Here it is the matrix [zeros(m, 1), C, (n + L1) * ones(m, 1)] that the result "
   "is made from, m = nchoosek(n + L1 - 1, n - 1) = 84,672,315 rows by n + 1 = 13 columns, "
   "1,100,740,095 elements: an array holds at most 2^30 (1,073,741,824) elements, and the result "
   "itself, 84,672,315 by n = 12 columns (1,016,067,780 elements), would fit. With n = 12 the call "
   "fits for whole L1 up to 19, and with L1 = 20 for n up to 11." + kLargerSets},
  {"(16, 16): C beyond 2^32 elements", 16, 16, kNothing,
   kSizeOverflow + "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made "
   "from, nchoosek(n + L1 - 1, n - 1) = 300,540,195 rows by n - 1 = 15 columns, 4,508,102,925 "
   "elements: an array holds at most 2^30 (1,073,741,824) elements. With n = 16 the call fits for "
   "whole L1 up to 13, and with L1 = 16 for n up to 14." + kLargerSets},
  {"(3, 46338): C within 2^31 - 1 elements, beyond 2^30", 3, 46338, kNothing,
   kSizeOverflow + "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made "
   "from, nchoosek(n + L1 - 1, n - 1) = 1,073,674,630 rows by n - 1 = 2 columns, 2,147,349,260 "
   "elements: an array holds at most 2^30 (1,073,741,824) elements. With n = 3 the call fits for "
   "whole L1 up to 23,168, and with L1 = 46,338 for n up to 2." + kLargerSets},
  {"(14, 20): C", 14, 20, kNothing,
   kSizeOverflow + "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made "
   "from, nchoosek(n + L1 - 1, n - 1) = 573,166,440 rows by n - 1 = 13 columns, 7,451,163,720 "
   "elements: an array holds at most 2^30 (1,073,741,824) elements. With n = 14 the call fits for "
   "whole L1 up to 16, and with L1 = 20 for n up to 11." + kLargerSets},
  {"(2147483647, -2147483643): the bordered matrix of no rows and 2^31 columns",
   2147483647, -2147483643, kNothing,
   kSizeOverflow + "Here it is the matrix [zeros(m, 1), C, (n + L1) * ones(m, 1)] that the result "
   "is made from, here 0-by-2,147,483,648: it has no rows, n - 1 being more than the 3 values of "
   "1:(n + L1 - 1), but n + 1 columns, and a size must fit 32 bits (at most 2,147,483,647)."},
  {"(2147483647, -2147483644): the same, of 2 values", 2147483647, -2147483644, kNothing,
   kSizeOverflow + "Here it is the matrix [zeros(m, 1), C, (n + L1) * ones(m, 1)] that the result "
   "is made from, here 0-by-2,147,483,648: it has no rows, n - 1 being more than the 2 values of "
   "1:(n + L1 - 1), but n + 1 columns, and a size must fit 32 bits (at most 2,147,483,647)."},
  {"(2147483648, -2147483648): the same, of no values", 2147483648.0, -2147483648.0, kNothing,
   kSizeOverflow + "Here it is the matrix [zeros(m, 1), C, (n + L1) * ones(m, 1)] that the result "
   "is made from, here 0-by-2,147,483,649: it has no rows, 1:(n + L1 - 1) being empty, but n + 1 "
   "columns, and a size must fit 32 bits (at most 2,147,483,647)."},
  {"(3e9, -3e9 + 4): C of no rows and n - 1 columns", 3e9, -3e9 + 4, kNothing,
   kSizeOverflow + "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1), here 0-by-2,999,999,999: "
   "it has no rows, n - 1 being more than the 3 values of 1:(n + L1 - 1), but n - 1 columns, and "
   "a size must fit 32 bits (at most 2,147,483,647)."},
  {"(2^40, -2^40 + 5)", 1099511627776.0, -1099511627771.0, kNothing,
   kSizeOverflow + "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1), here "
   "0-by-1,099,511,627,775: it has no rows, n - 1 being more than the 4 values of 1:(n + L1 - 1), "
   "but n - 1 columns, and a size must fit 32 bits (at most 2,147,483,647)."},
  {"(1, 2147483647): the vector beyond 2^30 elements, and no n fits", 1, 2147483647, kNothing,
   kSizeOverflow + "Here it is the vector 1:(n + L1 - 1), of 2,147,483,647 elements: an array holds "
   "at most 2^30 (1,073,741,824) elements, so n + L1 - 1 must be less than 1,073,741,825. With "
   "n = 1 the call fits for whole L1 up to 1,073,741,824, and with L1 = 2,147,483,647 for no n." +
   kLargerSets},
  {"(1, Inf): the vector too long", 1, support::kInf, kNothing,
   "The vector would have more elements than the largest array size allows. Here the vector is "
   "1:(n + L1 - 1), here 1:Inf: n + L1 - 1 must be finite and less than 2^31 (2,147,483,648). "
   "With n = 1 the call fits for whole L1 up to 1,073,741,824."},
  {"(0, 3e9): the vector too long, n no count", 0, 3e9, kNothing,
   "The vector would have more elements than the largest array size allows. Here the vector is "
   "1:(n + L1 - 1), here 1:2,999,999,999: n + L1 - 1 must be finite and less than 2^31 "
   "(2,147,483,648). With L1 = 3,000,000,000 the call fits for no n."},
  {"(21, 20): the rows", 21, 20, kNothing,
   kTooManyRows + "nchoosek(40, 20): the result would have 137,846,528,820 rows" + kRowLimit +
   " With n = 21 the call fits for whole L1 up to 10, and with L1 = 20 for n up to 11." +
   kLargerSets},
  {"(21, 20.5): colon cuts the fractional end", 21, 20.5, kNothing,
   kTooManyRows + "nchoosek(40, 20): the result would have 137,846,528,820 rows" + kRowLimit +
   " With n = 21 the call fits for whole L1 up to 10, and with L1 = 20.5 for n up to 11." +
   kLargerSets},
  {"(31, 40): rows beyond 64 bits", 31, 40, kNothing,
   kTooManyRows + "nchoosek(70, 30): the result would have 55,347,740,058,143,507,128 rows" +
   kRowLimit + " With n = 31 the call fits for whole L1 up to 7, and with L1 = 40 for n up to 8." +
   kLargerSets},
  {"(1501, 1500): rows beyond doubles", 1501, 1500, kNothing,
   kTooManyRows + "nchoosek(3000, 1500): the result would have a number of rows of 902 digits" +
   kRowLimit + " With n = 1,501 the call fits for whole L1 up to 1, and with L1 = 1,500 for n up "
   "to 3." + kLargerSets},
  {"(1e6, 1e6): rows bounded by nchoosek(1999999, 5000)", 1e6, 1e6, kNothing,
   kTooManyRows + "nchoosek(1999999, 999999): the result would have a number of rows of at least "
   "15,177 digits" + kRowLimit + " With n = 1,000,000 the call fits for whole L1 up to 0, and with "
   "L1 = 1,000,000 for n up to 2." + kLargerSets},

  // The out-of-memory errors: the array, its own size, and the block asked.
  {"(16, 12): the bordered matrix refused", 16, 12, above(3 * kGiB),
   kNoMemory + "Here it is the matrix [zeros(m, 1), C, (n + L1) * ones(m, 1)] that the result is "
   "made from, m = nchoosek(n + L1 - 1, n - 1) = 17,383,860 rows by n + 1 = 17 columns, "
   "295,525,620 elements (2,364,204,960 bytes): the allocation that failed asked for "
   "4,294,967,296 bytes, room for 536,870,912" + kGrowth},
  {"(16, 12): C refused", 16, 12, above(kGiB),
   kNoMemory + "Here it is the matrix nchoosek(1:(n + L1 - 1), n - 1) that the result is made "
   "from, nchoosek(n + L1 - 1, n - 1) = 17,383,860 rows by n - 1 = 15 columns, 260,757,900 "
   "elements (2,086,063,200 bytes): the allocation that failed asked for 2,147,483,648 bytes, "
   "room for 268,435,456" + kGrowth},
  {"(16, 12): the first column refused, the bytes told from B's", 16, 12,
   allocation("Y elements"),
   kNoMemory + "Here it is zeros(m, 1), the first column of the matrix that the result is made "
   "from, with m = nchoosek(n + L1 - 1, n - 1) = 17,383,860 rows (139,070,880 bytes): the "
   "allocation that failed asked for 268,435,456 bytes, room for 33,554,432" + kGrowth},
  {"(16, 12): the last column refused", 16, 12, allocation("T elements"),
   kNoMemory + "Here it is (n + L1) * ones(m, 1), the last column of the matrix that the result "
   "is made from, with m = nchoosek(n + L1 - 1, n - 1) = 17,383,860 rows (139,070,880 bytes): the "
   "allocation that failed asked for 268,435,456 bytes, room for 33,554,432" + kGrowth},
  {"(16, 12): B's header, where the bytes name no array", 16, 12, allocation("B header"),
   kNoMemory + "The allocation that failed asked for 32 bytes."},
  {"(16, 12): Y's header, made where T's block is", 16, 12, allocation("Y header"),
   kNoMemory + "The allocation that failed asked for 32 bytes."},
  {"(4, 0): a block both Y's and B's would be", 4, 0, allocation("Y elements"),
   kNoMemory + "The allocation that failed asked for 128 bytes."},
  {"(3, 2): the result refused", 3, 2, allocation("out elements"),
   kNoMemory + "Here it is the result, m = nchoosek(n + L1 - 1, n - 1) = 6 rows by n = 3 columns, "
   "18 elements (144 bytes): the allocation that failed asked for 256 bytes, room for 32" + kGrowth},
  {"(1, 5e8): the vector refused", 1, 5e8, above(kGiB),
   kNoMemory + "Here it is the vector 1:(n + L1 - 1), of 500,000,000 elements (4,000,000,000 "
   "bytes): the allocation that failed asked for 4,294,967,296 bytes, room for 536,870,912" +
   kGrowth},
  {"(4, 150): the host's block for the returned result refused", 4, 150, returned(18728832),
   kNoMemory + "Here it is the result, m = nchoosek(n + L1 - 1, n - 1) = 585,276 rows by n = 4 "
   "columns, 2,341,104 elements (18,728,832 bytes), as it was handed to the host: the allocation "
   "that failed asked for 18,728,832 bytes, for the host's own array of it."},
  {"(4, 150): the host's own array of the result not made", 4, 150, returned(0),
   kNoMemory + "Here it is the result, m = nchoosek(n + L1 - 1, n - 1) = 585,276 rows by n = 4 "
   "columns, 2,341,104 elements (18,728,832 bytes), as it was handed to the host, which could not "
   "make its own array of it."},
};
// clang-format on

using MessagesTest = support::HostTest;

TEST_F(MessagesTest, EachCallsErrorGivesItsFigures) {
  for (const MessageCase& c : kCases) {
    SCOPED_TRACE(c.label);
    const support::RowScope row;
    // Has to come before raiseOfCall, which runs the module at once: a failure armed later would
    // miss this row's call.
    refuse(c.refusal);
    const std::optional<recording::Raised> raised = explain_test::raiseOfCall(c.n, c.L1);
    // Guards the dereference below. Being fatal, it also ends the loop, so the rows after a call
    // that returns are not run.
    ASSERT_TRUE(raised.has_value()) << "no error";
    // Compares the whole text, so a change of wording in the explainer shows up in each row that
    // uses the phrase, and a shared string has to change with it.
    EXPECT_EQ(raised->record.text, c.text);
  }
}

// The warning before the row count's error says that one follows.
TEST_F(MessagesTest, TheWarningGivesTheRowCount) {
  // No refusal is armed, because nchoosek(70, 30) is too large as a row count by itself. It is
  // also above 2^53, so the call warns first and then raises; only the presence of the raise is
  // checked here.
  ASSERT_TRUE(explain_test::raiseOfCall(31, 40).has_value());
  // Must be fatal, since the next statement reads element 0. It also shows that the warning is
  // given once and is still on record after the raise.
  ASSERT_EQ(recording::warnings().size(), 1u);
  // The count needs exact integer arithmetic: it is beyond 64 bits, and doubles of this size are
  // 8,192 apart, while this number is not even a multiple of 16.
  EXPECT_EQ(recording::warnings()[0].text,
            "The binomial coefficient exceeds 2^53 and may not be exact. Here it is the number of "
            "rows of the result, nchoosek(n + L1 - 1, n - 1), which is nchoosek(70, 30) = "
            "55,347,740,058,143,507,128: no array can have so many rows, and an error follows.");
}

}  // namespace
