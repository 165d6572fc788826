// The arrays of compositionList(n, L1) as the computation sizes them, from
// n and L1 by the module's own rules (colonExtent, grownCapacity, the exact
// binomial), and which calls have every array within its limits.  For
// (12, 20): P = 1:31; C = nchoosek(P, 11), 84,672,315 by 11; T and Y,
// 84,672,315 by 1; B = [Y, C, T], 84,672,315 by 13 = 1,100,740,095
// elements, beyond the 2^30 an array can hold; the result, 84,672,315 by
// 12.  So the call does not fit; with n = 12 it fits for whole L1 up to 19,
// and with L1 = 20 for n up to 11.
#pragma once

#include <cstdint>
#include <optional>

namespace explain {

// An array's sizes, rows by columns.
struct ArraySize {
  std::uint64_t rows;
  std::uint64_t columns;
};

// rows * columns; 2^64 - 1 where the product does not fit 64 bits.
std::uint64_t elementsOf(ArraySize size);

// The bytes of the element block that an array of `elements` elements of
// `elementSize` bytes grows to from empty (grownCapacity: 16 elements, then
// doublings): 17 doubles take 32 * 8 = 256 bytes; no elements, none.
std::uint64_t blockBytes(std::uint64_t elements, std::uint64_t elementSize);

// Whether an array of these sizes can be had: each size is a 32-bit count,
// and so are the product of the sizes and each doubling of the capacity
// that holds it (the run-time's size product raises past 2^31 - 1), so
// that it holds at most 2^30 elements.
bool arrayFits(ArraySize size);

// The arrays of a call with a whole n >= 1, as nchoosek leaves them: the
// vector P = 1:(n + L1 - 1) of p elements and the choice C of k = n - 1,
// whose rows m are those of T, Y, B and the result.  Under the scalar rule
// (p = 1) C is 1 by 1; for k > p it has no rows but k columns; else its m =
// nchoosek(p, k) rows are every combination.  E.g. (3, 2): p = 4, m = 6, C
// 6 by 2, B 6 by 4, the result 6 by 3.
struct CallArrays {
  std::uint64_t positions;            // p
  std::uint64_t chosen;               // k
  bool scalarRule;                    // p = 1
  std::optional<std::uint64_t> rows;  // m; empty beyond 64 bits
  std::uint64_t choiceColumns;        // C's columns: 1 under the scalar rule, else k

  ArraySize vector() const { return {1, positions}; }
  // The following need the rows.
  ArraySize choice() const { return {*rows, choiceColumns}; }
  ArraySize column() const { return {*rows, 1}; }  // T and Y
  ArraySize bordered() const { return {*rows, choiceColumns + 2}; }
  ArraySize result() const { return {*rows, choiceColumns + 1}; }
};

// The elements of the call's vector 1:(n + L1 - 1), n + L1 - 1 formed as
// the computation forms it and counted as colon counts it: 4 for (3, 2.5);
// empty where n or L1 is not finite or the count does not fit 32 bits.
std::optional<std::uint64_t> positionsOf(double n, double L1);

// The arrays of compositionList(n, L1) for a whole n from 1 (below 2^63)
// and a finite L1 whose vector has a 32-bit count; empty for any other
// call.
std::optional<CallArrays> callArrays(double n, double L1);

// Whether every array of compositionList(n, L1) fits (arrayFits): P, C, the
// index row of a combination, T, Y, B and the result.  With a whole n >= 1
// and a whole L1 >= 0 (the calls that have a result of
// nchoosek(n + L1 - 1, n - 1) rows), that is whether the call gets past
// every size check.
bool callFits(double n, double L1);

// The largest whole L1 >= 0 with which compositionList(n, L1) fits, for a
// whole n >= 1; empty where none does.  (21, 20) does not fit, (21, 10)
// does: largestFittingL1(21) is 10.  The arrays grow with L1, so the
// whole L1 that fit are 0 up to this one.
std::optional<double> largestFittingL1(double n);

// The largest whole n >= 1 with which compositionList(n, L1) fits, for a
// finite L1 >= 0; empty where none does.  largestFittingN(20) is 11; the
// arrays grow with n, so the n that fit are 1 up to this one.
std::optional<double> largestFittingN(double L1);

}  // namespace explain
