// The shared tables (cases.h).
#include "tests/support/cases.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tests/support/chains.h"

namespace support {

// The table is built on the first call and handed out by reference after that. A row's numbers
// must fill rows times columns exactly, since expectMatrix checks the count before it reads any:
// (3, 2) is 6-by-3 and so lists 18, while an empty result lists none, however many columns it has.
// The values are compared by bits there, so a 0 written here does not match -0.
const std::vector<WorkedValue>& workedValues() {
  // 2^-51 is the step between neighbouring doubles from 2 to 4, and twice the step from 1 to 2. So
  // 2 - e, 1 - e / 2 and hi = 3 - e are all exact doubles, and the snapped row can be compared bit
  // for bit with no rounding in the expected values.
  const double e = std::ldexp(1.0, -51);
  // clang-format off
  static const std::vector<WorkedValue> values = {
      {"n=1 L1=0: one row, no bars",  1, 0,    1, 1, {0}},
      {"n=1 L1=1: scalar rule",       1, 1,    1, 2, {0, 0}},
      {"n=2 L1=0: scalar rule",       2, 0,    1, 2, {0, 0}},
      {"n=2 L1=3",                    2, 3,    4, 2, {0, 3,  1, 2,  2, 1,  3, 0}},
      {"n=3 L1=2",                    3, 2,    6, 3, {0, 0, 2,  0, 1, 1,  0, 2, 0,  1, 0, 1,  1, 1, 0,  2, 0, 0}},
      {"n=4 L1=0",                    4, 0,    1, 4, {0, 0, 0, 0}},
      {"n=1 L1=2",                    1, 2,    1, 1, {2}},
      {"n=1 L1=0.5",                  1, 0.5,  1, 1, {0.5}},
      {"n=1 L1=-1",                   1, -1,   1, 1, {-1}},
      {"n=1 L1=-Inf",                 1, -kInf, 1, 1, {-kInf}},
      {"n=1 L1=1.5: scalar rule",     1, 1.5,  1, 2, {0, 0.5}},
      {"n=2 L1=0.5: scalar rule",     2, 0.5,  1, 2, {0, 0.5}},
      {"n=2 L1=2.5: fractional rest", 2, 2.5,  3, 2, {0, 2.5,  1, 1.5,  2, 0.5}},
      {"n=2 L1=-1: empty",            2, -1,   0, 2, {}},
      {"n=3 L1=-2: empty",            3, -2,   0, 3, {}},
      {"n=4 L1=-1: empty",            4, -1,   0, 4, {}},
      {"n=2 L1=-Inf: empty",          2, -kInf, 0, 2, {}},
      // The widest empty result whose bordered matrix still has a 32-bit
      // column count (w + 2 = 2^31 - 1).
      {"n=2147483646: widest empty",  2147483646.0, -2147483645.0, 0, 2147483646, {}},
      // hi = 3 - 2^-51 snaps: P = [1, 2 - 2^-52, 3 - 2^-51], so the entries
      // lie near, not at, the integers of [0 2] [1 1] [2 0].
      {"n=2 L1=2-2^-51: snapped",     2, 2 - e, 3, 2, {0, 2 - e,  1 - e / 2, 1 - e / 2,  2 - e, 0}},
  };
  // clang-format on
  return values;
}

// The order is part of the data: the sweep makes allocation i fail and expects the raise described
// by entry i - 1. An entry moved, added or left out shifts the expected site of those after it and
// breaks the count check of the run without a failure. The names in the first column are the keys
// of allocationsNamed, so they must stay unique and in step with its callers.
const std::vector<AllocationSite>& smallCallAllocations() {
  const Chain caller = {};
  // The position lies in compositionList although the chain goes down to colon 283, so the two are
  // given separately and neither can be derived from the other.
  const Position creationOfP = positionOf(kCompositionList1_14);
  // clang-format off
  static const std::vector<AllocationSite> sites = {
      {"P header",     kPositionVectorCreation, creationOfP},
      {"P sizes",      kPositionVectorCreation, creationOfP},
      {"P elements",   kPositionVectorGrowth,   positionOf(kColon284_1)},
      {"C header",     kEntryLine16,            positionOf(kCompositionList16_1)},
      {"C sizes",      kEntryLine16,            positionOf(kCompositionList16_1)},
      {"C elements",   kEntryLine16,            positionOf(kNchoosek54_5)},
      {"I header",     kIndexRowCreation,       positionOf(kNchoosek55_5)},
      {"I sizes",      kIndexRowCreation,       positionOf(kNchoosek55_5)},
      {"I elements",   kIndexRowGrowth,         positionOf(kColon152_1)},
      {"T header",     kEntryLine16,            positionOf(kCompositionList20_1)},
      {"T sizes",      kEntryLine16,            positionOf(kCompositionList20_1)},
      {"T elements",   caller,                  positionOf(kCompositionList1_14)},
      {"Y header",     caller,                  positionOf(kCompositionList1_14)},
      {"Y sizes",      caller,                  positionOf(kCompositionList1_14)},
      {"Y elements",   kEntryLine22,            positionOf(kCompositionList1_14)},
      {"B header",     kEntryLine22,            positionOf(kCompositionList1_14)},
      {"B sizes",      kEntryLine22,            positionOf(kCompositionList1_14)},
      {"B elements",   kEntryLine22,            positionOf(kCompositionList1_14)},
      {"out elements", kEntryLine22,            positionOf(kDiff78_1)},
  };
  // clang-format on
  return sites;
}

// Looks each name up in the full table and copies the entry, so the result follows the order of
// the names, not of the table, and a name given twice appears twice.
std::vector<AllocationSite> allocationsNamed(std::initializer_list<const char*> names) {
  const std::vector<AllocationSite>& all = smallCallAllocations();
  std::vector<AllocationSite> sites;
  for (const char* name : names) {
    const auto site = std::find_if(all.begin(), all.end(), [name](const AllocationSite& site) {
      // Compares the text. With two plain char pointers, == would compare addresses, and equal
      // literals need not share one.
      return std::string_view(site.what) == name;
    });
    // An unknown name fails the running test but does not stop it; the result is then one entry
    // short.
    if (site == all.end()) {
      ADD_FAILURE() << "no allocation " << name;
      continue;
    }
    sites.push_back(*site);
  }
  return sites;
}

// Only the header and the sizes stand here. The block for the result's elements is made during the
// call itself and is the last entry of smallCallAllocations, "out elements". Both chains are empty
// because no frame of the entry point exists yet.
const std::vector<AllocationSite>& resultArrayAllocations() {
  static const std::vector<AllocationSite> sites = {
      {"result header", {}, positionOf(kCoderApi1_1)},
      {"result sizes", {}, positionOf(kCoderApi1_1)},
  };
  return sites;
}

const std::vector<CallAllocations>& callAllocations() {
  // The lambda is called on the spot, so the table is built once and the short names below exist
  // only while it is built. Each name must be in smallCallAllocations, since front() needs an
  // element.
  static const std::vector<CallAllocations> calls = [] {
    // Each array's header, its sizes (d) and its elements (c); C's one
    // element under the scalar rule is made at the entry point's line.
    const auto named = [](const char* name) { return allocationsNamed({name}).front(); };
    // An array always has a header and sizes, but an element block only if it has elements. With
    // hi = n + L1 - 1, (2, -1) gives hi = 0 and its row leaves out Pc, while (4, -1) gives hi = 2
    // and its row has it.
    const AllocationSite P = named("P header"), Pd = named("P sizes"), Pc = named("P elements");
    const AllocationSite C = named("C header"), Cd = named("C sizes");
    // Same chain as "C elements" but another position, compositionList 1:14 in place of nchoosek
    // 54:5, so the shared table has no entry for it. Rows under the scalar rule have 16
    // allocations: the 19 less I's three, with C1 in the place of C's elements.
    const AllocationSite C1{"C's element under the scalar rule", kEntryLine16,
                            positionOf(kCompositionList1_14)};
    const AllocationSite I = named("I header"), Id = named("I sizes");
    const AllocationSite T = named("T header"), Td = named("T sizes"), Tc = named("T elements");
    const AllocationSite Y = named("Y header"), Yd = named("Y sizes"), Yc = named("Y elements");
    const AllocationSite B = named("B header"), Bd = named("B sizes"), Bc = named("B elements");
    const AllocationSite Oc = named("out elements");
    // Combinations with elements: every array has a block.
    const std::vector<AllocationSite>& combinations = smallCallAllocations();
    // clang-format off
    return std::vector<CallAllocations>{
        {3, 2,   combinations, ""},
        {2, 2.5, combinations, ""},
        {12, 6,  combinations, ""},
        {4, 5,   combinations, ""},
        // The scalar rule: C is 1-by-1.
        {1, 1, {P, Pd, Pc, C, Cd, C1, T, Td, Tc, Y, Yd, Yc, B, Bd, Bc, Oc}, ""},
        {2, 0, {P, Pd, Pc, C, Cd, C1, T, Td, Tc, Y, Yd, Yc, B, Bd, Bc, Oc}, ""},
        // P empty, one combination of no elements: C and I are 1-by-0.
        {1, 0,   {P, Pd, C, Cd, I, Id, T, Td, Tc, Y, Yd, Yc, B, Bd, Bc, Oc}, ""},
        {1, 0.5, {P, Pd, C, Cd, I, Id, T, Td, Tc, Y, Yd, Yc, B, Bd, Bc, Oc}, ""},
        // The empty choice: no row, so no block after P's.
        {2, -1, {P, Pd, C, Cd, T, Td, Y, Yd, B, Bd}, ""},
        {4, -1, {P, Pd, Pc, C, Cd, T, Td, Y, Yd, B, Bd}, ""},
        // Calls that end in an error of their own after some allocations.
        {31, 40,  {P, Pd, Pc, C, Cd}, "EMLRT:runTime:NonNegativeSize"},
        {0, 3,    {P, Pd, Pc},        "MATLAB:nchoosek:InvalidArg2"},
        {3, -1,   {P, Pd, Pc, C, Cd}, "MATLAB:nchoosek:KOutOfRange"},
        {1, kNaN, {P, Pd, Pc, C, Cd}, "MATLAB:nchoosek:NOutOfRange"},
        {1, kInf, {},                 "Coder:MATLAB:pmaxsize"},
        {3e9, -3e9, {P, Pd, C, Cd},   "EMLRT:runTime:SizeOverflow"},
        {2147483647, -2147483646, {P, Pd, C, Cd, T, Td, Y, Yd, B, Bd}, "EMLRT:runTime:SizeOverflow"},
    };
    // clang-format on
  }();
  return calls;
}

}  // namespace support
