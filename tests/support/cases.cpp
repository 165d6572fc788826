// The shared tables (cases.h).
#include "tests/support/cases.h"

#include <cmath>

#include "tests/support/chains.h"

namespace support {

const std::vector<WorkedValue>& workedValues() {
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

const std::vector<AllocationSite>& smallCallAllocations() {
  const Chain caller = {};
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

const std::vector<AllocationSite>& resultArrayAllocations() {
  static const std::vector<AllocationSite> sites = {
      {"result header", {}, positionOf(kCoderApi1_1)},
      {"result sizes", {}, positionOf(kCoderApi1_1)},
  };
  return sites;
}

}  // namespace support
