// The resolved-functions table: which file each name called by the entry
// point (and by the library code it reaches) resolved to, written once as
// 49 files and 104 records that name their files by enumerator.  E.g.
// record 19 is colon.m!checkrange calling "realmax" on a char, and so
// resolves to "[ILXE]$matlabroot$/toolbox/eml/lib/matlab/elmat/realmax.m",
// time stamp 1307658442.
#include "properties/resolved_functions.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "host/emlrt.h"
#include "host/mx.h"

namespace {

// ---- The files. -------------------------------------------------------------

// The three library folders under which the resolved files lie.
enum class Prefix : std::uint8_t { kLib, kShared, kCoder };
using enum Prefix;

// clang-format off
constexpr const char* prefixText(Prefix prefix) {
  // Each text ends in a slash because callers put a row's `rest` straight after it: kLib and
  // "ops/colon.m" give "[ILXE]$matlabroot$/toolbox/eml/lib/matlab/ops/colon.m". Being constexpr,
  // the function gives the compile-time length check the same texts that are joined at run time.
  switch (prefix) {
    case Prefix::kLib:    return "[ILXE]$matlabroot$/toolbox/eml/lib/matlab/";
    case Prefix::kShared: return "[IXE]$matlabroot$/toolbox/shared/coder/coder/+coder/+internal/";
    // Differs from kShared in its opening folders alone ("toolbox/coder/" against
    // "toolbox/shared/coder/"), so a row filed under the wrong one of the two still gives a
    // plausible path, and the assertions below would not notice.
    case Prefix::kCoder:  return "[IXE]$matlabroot$/toolbox/coder/coder/+coder/+internal/";
  }
  // Reached only by a value outside the three enumerators. A new Prefix without its own case would
  // end here and yield paths with no folder part, which the length check accepts because they are
  // shorter.
  return "";
}
// clang-format on

// The entry-point function's own file: where three calls stand, never a
// file that a name resolves to.
constexpr const char kEntryPointFile[] = "[E]C:/QUOR - upload/compositionList.m";

// Every file that a name resolves to, named after that name, and last the
// entry-point file.  Since a record names its callee by file, and the file
// carries the name, a name always resolves to the same file.
enum class File : std::uint8_t {
  // The values count up from 0 without gaps, since each one serves directly as an index into
  // kFiles. A new file therefore needs its enumerator and its row inserted at the same place; the
  // records refer to files by enumerator and need no renumbering.
  kAbs,
  kCoderAssert,
  kCoderAssertValidDim,
  kCoderIndexDivide,
  kCoderIndexIntRelop,
  kCoderIndexMinus,
  kCoderIndexPlus,
  kCoderIndexTimes,
  kCoderIs64BitInteger,
  kCoderIsaUint,
  kCoderIsBuiltInNumeric,
  kCoderProdsize,
  kCoderScalarEg,
  kCoderUnsignedClass,
  // Value 14, so its row must be kFiles[14]. This file is both a callee and a context: record 0
  // resolves to it, and record 1 is a call of "colon" standing inside colon.m itself.
  kColon,
  kDiff,
  // From here on many names have a near namesake that is a different file, often the one they
  // call: eml_assert_valid_dim calls coder.internal.assertValidDim (record 98), and eps calls
  // eml_eps (record 31). Mixing up such a pair in a record changes both its "name" and its
  // "resolved" text.
  kEmlAssertValidDim,
  kEmlEps,
  kEmlError,
  kEmlFloatModel,
  kEmlGuardedInf,
  kEmlGuardedNan,
  kEmlIndexClass,
  kEmlIndexMinus,
  kEmlIndexPlus,
  // Its counterpart is kCoderIndexDivide, without the "R" (record 44), unlike the minus, plus and
  // times pairs, whose names match.
  kEmlIndexRdivide,
  kEmlIndexTimes,
  kEmlIntForloopOverflowCheck,
  kEmlIsFloatClass,
  kEmlIsaUint,
  kEmlRealmax,
  kEmlScalarAbs,
  kEmlScalarEg,
  kEmlScalarFloor,
  kEmlScalarRound,
  kEmlSwitchHelper,
  kEmlUnsignedClass,
  kEmlWarning,
  kEps,
  kFlintmax,
  kFloor,
  kIntmax,
  kIntmin,
  kIsfinite,
  kIsinf,
  kIsnan,
  kNchoosek,
  kRealmax,
  kRound,
  // Has to stay last: its value, 49, is the number of files before it, and as an index it lies one
  // past the last row. Code that may meet it must test for it before looking up a row.
  kEntryPoint,  // not a row of kFiles
};
using enum File;

// Follows the enumeration by itself: adding a file before kEntryPoint raises it, and the size
// assertion after kFiles then fails until the row is added too.
constexpr std::size_t kFileCount = static_cast<std::size_t>(kEntryPoint);

// One row of the file table. The pointers refer to string literals, which live as long as the
// module, so rows can be handed out by reference and nothing has to be released.
struct ResolvedFile {
  // Read by the compile-time order check alone; lookups go by position. It is what lets the
  // compiler notice a row that was moved or inserted at the wrong place.
  File id;               // the row's own enumerator
  // Becomes the "name" field of each record that calls this file. It is written out because it
  // cannot be derived from the path: "coder.internal.assert" lies in "assert.m".
  const char* name;      // the name that resolves to the file
  Prefix prefix;         // the folder the file lies under
  // Starts without a slash, as the prefix already ends in one, and includes the extension, which
  // is ".p" for the three kCoder rows and ".m" for the others.
  const char* rest;      // the path below that folder
  std::uint32_t timeLo;  // low half of the file's time stamp (seconds since 1970); high half 0
};

// The 49 resolved files, one row per enumerator in its order (that of the
// names): a file's text is its prefix's followed by `rest`.
// clang-format off
constexpr ResolvedFile kFiles[] = {
    {kAbs,                        "abs",                             kLib,    "elfun/abs.m",                          1363717452},
    {kCoderAssert,                "coder.internal.assert",           kShared, "assert.m",                             1363718156},
    {kCoderAssertValidDim,        "coder.internal.assertValidDim",   kShared, "assertValidDim.m",                     1372590360},
    {kCoderIndexDivide,           "coder.internal.indexDivide",      kShared, "indexDivide.m",                        1372590360},
    {kCoderIndexIntRelop,         "coder.internal.indexIntRelop",    kShared, "indexIntRelop.m",                      1326731922},
    {kCoderIndexMinus,            "coder.internal.indexMinus",       kShared, "indexMinus.m",                         1372590360},
    {kCoderIndexPlus,             "coder.internal.indexPlus",        kShared, "indexPlus.m",                          1372590360},
    {kCoderIndexTimes,            "coder.internal.indexTimes",       kShared, "indexTimes.m",                         1372590360},
    {kCoderIs64BitInteger,        "coder.internal.is64BitInteger",   kShared, "is64BitInteger.m",                     1368191494},
    {kCoderIsaUint,               "coder.internal.isaUint",          kCoder,  "isaUint.p",                            1389311520},
    {kCoderIsBuiltInNumeric,      "coder.internal.isBuiltInNumeric", kShared, "isBuiltInNumeric.m",                   1363718156},
    {kCoderProdsize,              "coder.internal.prodsize",         kShared, "prodsize.m",                           1360286188},
    {kCoderScalarEg,              "coder.internal.scalarEg",         kCoder,  "scalarEg.p",                           1389311520},
    {kCoderUnsignedClass,         "coder.internal.unsignedClass",    kCoder,  "unsignedClass.p",                      1389311522},
    {kColon,                      "colon",                           kLib,    "ops/colon.m",                          1378303188},
    {kDiff,                       "diff",                            kLib,    "datafun/diff.m",                       1381857498},
    {kEmlAssertValidDim,          "eml_assert_valid_dim",            kLib,    "eml/eml_assert_valid_dim.m",           1372589616},
    {kEmlEps,                     "eml_eps",                         kLib,    "eml/eml_eps.m",                        1326731596},
    {kEmlError,                   "eml_error",                       kLib,    "eml/eml_error.m",                      1343837558},
    {kEmlFloatModel,              "eml_float_model",                 kLib,    "eml/eml_float_model.m",                1326731596},
    {kEmlGuardedInf,              "eml_guarded_inf",                 kLib,    "eml/eml_guarded_inf.m",                1286825976},
    {kEmlGuardedNan,              "eml_guarded_nan",                 kLib,    "eml/eml_guarded_nan.m",                1286825976},
    {kEmlIndexClass,              "eml_index_class",                 kLib,    "eml/eml_index_class.m",                1323174178},
    {kEmlIndexMinus,              "eml_index_minus",                 kLib,    "eml/eml_index_minus.m",                1372589616},
    {kEmlIndexPlus,               "eml_index_plus",                  kLib,    "eml/eml_index_plus.m",                 1372589616},
    {kEmlIndexRdivide,            "eml_index_rdivide",               kLib,    "eml/eml_index_rdivide.m",              1372589616},
    {kEmlIndexTimes,              "eml_index_times",                 kLib,    "eml/eml_index_times.m",                1372589616},
    {kEmlIntForloopOverflowCheck, "eml_int_forloop_overflow_check",  kLib,    "eml/eml_int_forloop_overflow_check.m", 1375987888},
    {kEmlIsFloatClass,            "eml_is_float_class",              kLib,    "eml/eml_is_float_class.m",             1286825982},
    {kEmlIsaUint,                 "eml_isa_uint",                    kLib,    "eml/eml_isa_uint.m",                   1375987888},
    {kEmlRealmax,                 "eml_realmax",                     kLib,    "eml/eml_realmax.m",                    1326731596},
    {kEmlScalarAbs,               "eml_scalar_abs",                  kLib,    "elfun/eml_scalar_abs.m",               1286825912},
    {kEmlScalarEg,                "eml_scalar_eg",                   kLib,    "eml/eml_scalar_eg.m",                  1375987888},
    {kEmlScalarFloor,             "eml_scalar_floor",                kLib,    "elfun/eml_scalar_floor.m",             1286825926},
    {kEmlScalarRound,             "eml_scalar_round",                kLib,    "elfun/eml_scalar_round.m",             1307658438},
    {kEmlSwitchHelper,            "eml_switch_helper",               kLib,    "eml/eml_switch_helper.m",              1381857500},
    {kEmlUnsignedClass,           "eml_unsigned_class",              kLib,    "eml/eml_unsigned_class.m",             1375987888},
    {kEmlWarning,                 "eml_warning",                     kLib,    "eml/eml_warning.m",                    1286826002},
    {kEps,                        "eps",                             kLib,    "elmat/eps.m",                          1326731596},
    {kFlintmax,                   "flintmax",                        kLib,    "elmat/flintmax.m",                     1348199116},
    {kFloor,                      "floor",                           kLib,    "elfun/floor.m",                        1363717454},
    {kIntmax,                     "intmax",                          kLib,    "elmat/intmax.m",                       1362265482},
    {kIntmin,                     "intmin",                          kLib,    "elmat/intmin.m",                       1362265482},
    {kIsfinite,                   "isfinite",                        kLib,    "elmat/isfinite.m",                     1363717456},
    {kIsinf,                      "isinf",                           kLib,    "elmat/isinf.m",                        1363717456},
    {kIsnan,                      "isnan",                           kLib,    "elmat/isnan.m",                        1363717458},
    {kNchoosek,                   "nchoosek",                        kLib,    "specfun/nchoosek.m",                   1368190234},
    {kRealmax,                    "realmax",                         kLib,    "elmat/realmax.m",                      1307658442},
    {kRound,                      "round",                           kLib,    "elfun/round.m",                        1363717454},
};
// clang-format on
static_assert(std::size(kFiles) == kFileCount);

// Walks the table and compares each row's own enumerator with its position, which is what a lookup
// by index depends on. It does not compare the enumerator with the name or the path, so a row with
// the right id and another file's text still passes.
constexpr bool filesInEnumeratorOrder() {
  for (std::size_t i = 0; i < std::size(kFiles); i++) {
    // With the rows of kColon (14) and kDiff (15) swapped, i = 14 would meet the id 15 and the
    // check would fail there. The cast stays within the enumerators because the assertion above
    // fixes the row count at 49.
    if (kFiles[i].id != static_cast<File>(i)) return false;
  }
  return true;
}
// Without this a misplaced row would compile and silently give records another file's name, path
// and time stamp.
static_assert(filesInEnumeratorOrder(), "a row of kFiles stands at another enumerator's place");

// ---- The records. -----------------------------------------------------------

// The class of the value a name was called on, as the record spells it.
enum class DominantType : std::uint8_t { kNone, kDouble, kChar, kIndexInt };
using enum DominantType;

// clang-format off
const char* dominantTypeText(DominantType type) {
  // The texts go into the report as they stand, so they are class names in the host's spelling and
  // not enumerator names.
  switch (type) {
    // A record without a dominant type still gets a string, so addRecord adds the field in the
    // same way for each element; record 23, colon.m asking for "eml_index_class", is one such.
    case kNone:     return "";
    case kDouble:   return "double";
    case kChar:     return "char";
    // A class name, not a file: it has no row in kFiles, although it shares the "coder.internal."
    // beginning with several names there.
    case kIndexInt: return "coder.internal.indexInt";
  }
  // Reached only by a value outside the four enumerators; a new dominant type needs its own case
  // above, or its records would look as if they had none.
  return "";
}
// clang-format on

struct ResolvedRecord {
  // May be kEntryPoint, which has no row in kFiles, so it must not be passed to fileOf without a
  // test.
  File context;               // the file in which the call stands
  // Joined directly to the file's text, so the "!" has to be part of it. Where there is no local
  // function it is an empty string and never null, because length and join read its first
  // character.
  const char* local;          // "!" and the local function of that file it stands in, or ""
  // Never kEntryPoint, which contextsResolvedEarlier enforces; the name, the path and the time
  // stamp are looked up through it without a test.
  File called;                // the file the called name resolved to; gives "name" too
  // Part of what tells records apart: records 50 and 92 are the same call from eml_index_plus.m to
  // "coder.internal.indexPlus", once on a double and once on a coder.internal.indexInt.
  DominantType dominantType;  // the class of the value it was called on
};

// The 104 resolutions in index order: the file where the call stands and
// the local function's part, the file the name resolved to (whose name is
// the record's "name"), the dominant type.
// clang-format off
constexpr ResolvedRecord kRecords[] = {
    /*   0 */ {kEntryPoint,                 "",                                       kColon,                      kDouble},
    /*   1 */ {kColon,                      "",                                       kColon,                      kDouble},
    /*   2 */ {kColon,                      "",                                       kCoderIsBuiltInNumeric,      kDouble},
    /*   3 */ {kColon,                      "!is_flint_colon",                        kIsfinite,                   kDouble},
    /*   4 */ {kIsfinite,                   "",                                       kCoderIsBuiltInNumeric,      kDouble},
    /*   5 */ {kIsfinite,                   "",                                       kIsinf,                      kDouble},
    /*   6 */ {kIsinf,                      "",                                       kCoderIsBuiltInNumeric,      kDouble},
    /*   7 */ {kIsfinite,                   "",                                       kIsnan,                      kDouble},
    /*   8 */ {kIsnan,                      "",                                       kCoderIsBuiltInNumeric,      kDouble},
    /*   9 */ {kColon,                      "!is_flint_colon",                        kFloor,                      kDouble},
    /*  10 */ {kFloor,                      "",                                       kCoderIsBuiltInNumeric,      kDouble},
    /*  11 */ {kFloor,                      "",                                       kEmlScalarFloor,             kDouble},
    /*  12 */ {kColon,                      "!checkFlintRange",                       kEmlScalarEg,                kDouble},
    /*  13 */ {kEmlScalarEg,                "",                                       kCoderScalarEg,              kDouble},
    /*  14 */ {kColon,                      "!checkFlintRange",                       kFlintmax,                   kChar},
    /*  15 */ {kFlintmax,                   "",                                       kEmlFloatModel,              kChar},
    /*  16 */ {kColon,                      "!checkFlintRange",                       kAbs,                        kDouble},
    /*  17 */ {kAbs,                        "",                                       kCoderIsBuiltInNumeric,      kDouble},
    /*  18 */ {kAbs,                        "",                                       kEmlScalarAbs,               kDouble},
    /*  19 */ {kColon,                      "!checkrange",                            kRealmax,                    kChar},
    /*  20 */ {kRealmax,                    "",                                       kEmlRealmax,                 kChar},
    /*  21 */ {kEmlRealmax,                 "",                                       kEmlFloatModel,              kChar},
    /*  22 */ {kColon,                      "!float_colon_length",                    kIsnan,                      kDouble},
    /*  23 */ {kColon,                      "!float_colon_length",                    kEmlIndexClass,              kNone},
    /*  24 */ {kColon,                      "!float_colon_length",                    kEmlGuardedNan,              kChar},
    /*  25 */ {kEmlGuardedNan,              "",                                       kEmlIsFloatClass,            kChar},
    /*  26 */ {kColon,                      "!float_colon_length",                    kIsinf,                      kDouble},
    /*  27 */ {kColon,                      "!float_colon_length",                    kFloor,                      kDouble},
    /*  28 */ {kColon,                      "!float_colon_length",                    kAbs,                        kDouble},
    /*  29 */ {kColon,                      "!float_colon_length",                    kEps,                        kChar},
    /*  30 */ {kEps,                        "",                                       kEmlIsFloatClass,            kChar},
    /*  31 */ {kEps,                        "",                                       kEmlEps,                     kChar},
    /*  32 */ {kEmlEps,                     "",                                       kEmlFloatModel,              kChar},
    /*  33 */ {kColon,                      "!maxabs",                                kAbs,                        kDouble},
    /*  34 */ {kColon,                      "!float_colon_length",                    kIntmax,                     kChar},
    /*  35 */ {kIntmax,                     "",                                       kEmlSwitchHelper,            kNone},
    /*  36 */ {kColon,                      "!float_colon_length",                    kCoderIndexIntRelop,         kNone},
    /*  37 */ {kCoderIndexIntRelop,         "!apply_float_relop",                     kEmlSwitchHelper,            kNone},
    /*  38 */ {kCoderIndexIntRelop,         "!float_class_contains_indexIntClass",    kEmlFloatModel,              kChar},
    /*  39 */ {kCoderIndexIntRelop,         "!is_signed_indexIntClass",               kIntmin,                     kChar},
    /*  40 */ {kIntmin,                     "",                                       kEmlSwitchHelper,            kNone},
    /*  41 */ {kColon,                      "!eml_float_colon",                       kEmlIndexMinus,              kDouble},
    /*  42 */ {kEmlIndexMinus,              "",                                       kCoderIndexMinus,            kDouble},
    /*  43 */ {kColon,                      "!eml_float_colon",                       kEmlIndexRdivide,            kDouble},
    /*  44 */ {kEmlIndexRdivide,            "",                                       kCoderIndexDivide,           kDouble},
    /*  45 */ {kColon,                      "!eml_float_colon",                       kEmlIntForloopOverflowCheck, kNone},
    /*  46 */ {kEmlIntForloopOverflowCheck, "!eml_int_forloop_overflow_check_helper", kIntmax,                     kChar},
    /*  47 */ {kColon,                      "!eml_float_colon",                       kEmlIndexTimes,              kDouble},
    /*  48 */ {kEmlIndexTimes,              "",                                       kCoderIndexTimes,            kDouble},
    /*  49 */ {kColon,                      "!eml_float_colon",                       kEmlIndexPlus,               kDouble},
    /*  50 */ {kEmlIndexPlus,               "",                                       kCoderIndexPlus,             kDouble},
    /*  51 */ {kColon,                      "!eml_float_colon",                       kEmlIndexMinus,              kIndexInt},
    /*  52 */ {kEmlIndexMinus,              "",                                       kCoderIndexMinus,            kIndexInt},
    /*  53 */ {kEntryPoint,                 "",                                       kNchoosek,                   kDouble},
    /*  54 */ {kNchoosek,                   "",                                       kCoderIs64BitInteger,        kDouble},
    /*  55 */ {kNchoosek,                   "",                                       kCoderIsBuiltInNumeric,      kDouble},
    /*  56 */ {kNchoosek,                   "",                                       kFloor,                      kDouble},
    /*  57 */ {kNchoosek,                   "",                                       kEmlError,                   kChar},
    /*  58 */ {kNchoosek,                   "",                                       kEmlScalarEg,                kDouble},
    /*  59 */ {kNchoosek,                   "",                                       kEmlGuardedNan,              kNone},
    /*  60 */ {kNchoosek,                   "",                                       kFlintmax,                   kNone},
    /*  61 */ {kNchoosek,                   "",                                       kCoderAssert,                kChar},
    /*  62 */ {kNchoosek,                   "!nCk",                                   kEmlScalarEg,                kDouble},
    /*  63 */ {kNchoosek,                   "!nCk",                                   kIsfinite,                   kDouble},
    /*  64 */ {kNchoosek,                   "!nCk",                                   kEmlGuardedInf,              kNone},
    /*  65 */ {kNchoosek,                   "!nCk",                                   kRound,                      kDouble},
    /*  66 */ {kRound,                      "",                                       kCoderIsBuiltInNumeric,      kDouble},
    /*  67 */ {kRound,                      "",                                       kEmlScalarRound,             kDouble},
    /*  68 */ {kNchoosek,                   "!nCk",                                   kEmlGuardedNan,              kNone},
    /*  69 */ {kNchoosek,                   "!nCk",                                   kFlintmax,                   kChar},
    /*  70 */ {kNchoosek,                   "!nCk",                                   kEmlWarning,                 kChar},
    /*  71 */ {kNchoosek,                   "",                                       kEmlIndexClass,              kNone},
    /*  72 */ {kNchoosek,                   "",                                       kColon,                      kIndexInt},
    /*  73 */ {kColon,                      "",                                       kCoderIsBuiltInNumeric,      kIndexInt},
    /*  74 */ {kColon,                      "",                                       kFloor,                      kDouble},
    /*  75 */ {kColon,                      "!checkrange",                            kIntmin,                     kChar},
    /*  76 */ {kColon,                      "!checkrange",                            kIntmax,                     kChar},
    /*  77 */ {kColon,                      "!eml_integer_colon_dispatcher",          kIntmin,                     kChar},
    /*  78 */ {kColon,                      "!eml_integer_colon_dispatcher",          kIntmax,                     kChar},
    /*  79 */ {kColon,                      "!eml_integer_colon_dispatcher",          kEmlIsaUint,                 kIndexInt},
    /*  80 */ {kEmlIsaUint,                 "",                                       kCoderIsaUint,               kIndexInt},
    /*  81 */ {kColon,                      "!integer_colon_length_nonnegd",          kEmlUnsignedClass,           kChar},
    /*  82 */ {kEmlUnsignedClass,           "",                                       kCoderUnsignedClass,         kChar},
    /*  83 */ {kCoderUnsignedClass,         "",                                       kEmlSwitchHelper,            kNone},
    /*  84 */ {kCoderUnsignedClass,         "",                                       kEmlIndexClass,              kNone},
    /*  85 */ {kColon,                      "!integer_colon_length_nonnegd",          kEmlIndexClass,              kNone},
    /*  86 */ {kColon,                      "!integer_colon_length_nonnegd",          kIntmax,                     kChar},
    /*  87 */ {kColon,                      "!integer_colon_length_nonnegd",          kEmlIsaUint,                 kIndexInt},
    /*  88 */ {kColon,                      "!integer_colon_length_nonnegd",          kEmlIndexPlus,               kDouble},
    /*  89 */ {kColon,                      "!eml_signed_integer_colon",              kEmlIntForloopOverflowCheck, kNone},
    /*  90 */ {kNchoosek,                   "",                                       kEmlIntForloopOverflowCheck, kNone},
    /*  91 */ {kNchoosek,                   "",                                       kEmlIndexPlus,               kIndexInt},
    /*  92 */ {kEmlIndexPlus,               "",                                       kCoderIndexPlus,             kIndexInt},
    /*  93 */ {kNchoosek,                   "",                                       kEmlIndexMinus,              kIndexInt},
    /*  94 */ {kEntryPoint,                 "",                                       kDiff,                       kDouble},
    /*  95 */ {kDiff,                       "",                                       kCoderIsBuiltInNumeric,      kDouble},
    /*  96 */ {kDiff,                       "",                                       kEmlScalarEg,                kDouble},
    /*  97 */ {kDiff,                       "",                                       kEmlAssertValidDim,          kDouble},
    /*  98 */ {kEmlAssertValidDim,          "",                                       kCoderAssertValidDim,        kDouble},
    /*  99 */ {kCoderAssertValidDim,        "",                                       kCoderIsBuiltInNumeric,      kDouble},
    /* 100 */ {kCoderAssertValidDim,        "",                                       kFloor,                      kDouble},
    /* 101 */ {kCoderAssertValidDim,        "",                                       kIntmax,                     kChar},
    /* 102 */ {kDiff,                       "",                                       kCoderProdsize,              kDouble},
    /* 103 */ {kDiff,                       "",                                       kEmlIntForloopOverflowCheck, kNone},
};
// clang-format on
static_assert(std::size(kRecords) == kResolvedFunctionCount);

// No name resolves to the entry-point file, and every other context is a
// file that an earlier record resolved to.
constexpr bool contextsResolvedEarlier() {
  // Checks that the table reads as a walk outward from the entry point. Record 13 stands in
  // eml_scalar_eg.m, which is allowed because record 12 resolved to that file; moving record 13 in
  // front of record 12 would stop the build.
  for (std::size_t i = 0; i < std::size(kRecords); i++) {
    // Also guards memory: fileOf(record.called) would otherwise read kFiles[49], one past the last
    // row.
    if (kRecords[i].called == kEntryPoint) return false;
    // Records 0, 53 and 94 stand in the entry point's own file. They start the chains and need no
    // predecessor, record 0 least of all, having none.
    if (kRecords[i].context == kEntryPoint) continue;
    bool earlier = false;
    // The bound j < i leaves out the record itself. Record 1 stands in colon.m and also resolves
    // to colon.m, so it must not vouch for itself; record 0 does that for it.
    for (std::size_t j = 0; j < i; j++)
      earlier = earlier || kRecords[j].called == kRecords[i].context;
    if (!earlier) return false;
  }
  return true;
}
// Reordering or deleting records can break this: without record 12, record 13 would stand in a
// file that nothing before it had reached.
static_assert(contextsResolvedEarlier(),
              "a record stands in a file that no earlier record resolved");

// ---- Texts. -----------------------------------------------------------------

// Room for the longest context or resolved text, terminator included.
constexpr std::size_t kTextCapacity = 128;

// Counts the characters in front of the terminator, 3 for "abs", with a plain loop that can run
// while compiling. The text must not be null.
constexpr std::size_t length(const char* text) {
  std::size_t count = 0;
  while (text[count] != '\0') count++;
  return count;
}

// Has to measure exactly what contextText and resolvedText write, without the local function's
// part. For kColon that is 42 characters of prefix and 11 of "ops/colon.m", 53 in all. If those
// functions change what they join, this sum must change with them.
constexpr std::size_t fileTextLength(File file) {
  // Must come before the row lookup, as the entry-point file has no row; during compilation an
  // index past the table would be an error.
  if (file == kEntryPoint) return length(kEntryPointFile);
  const ResolvedFile& row = kFiles[static_cast<std::size_t>(file)];
  return length(prefixText(row.prefix)) + length(row.rest);
}

// Measures the two texts of each record that are put together in a buffer. The other strings are
// passed on directly as literals and need no room.
constexpr bool textsFit() {
  for (const ResolvedRecord& record : kRecords) {
    // With ">=" a text of 128 characters is refused, since the terminator needs the last place;
    // 127 is the most that fits. The longest context is that of record 46: 78 characters of path
    // and 38 of "!eml_int_forloop_overflow_check_helper" make 116.
    if (fileTextLength(record.context) + length(record.local) >= kTextCapacity) return false;
    // Checked separately because a called file need not appear as the context of a record. The
    // longest of these is isBuiltInNumeric.m under kShared, 62 + 18 = 80 characters.
    if (fileTextLength(record.called) >= kTextCapacity) return false;
  }
  return true;
}
// This is the bounds check for join, which has none at run time. A longer path or local name fails
// here, and the remedy is a larger kTextCapacity.
static_assert(textsFit());

// Writes first, second and third one after the other into `out`, which holds
// kTextCapacity characters; the table's texts fit (textsFit above).
void join(char* out, const char* first, const char* second, const char* third) {
  // One running position for the three parts, so that each begins on the place where the previous
  // one's terminator would have stood.
  std::size_t count = 0;
  for (const char* part : {first, second, third}) {
    // An empty part adds nothing, which is how callers with two parts use this function. No limit
    // is tested here: a call with texts that textsFit has not measured could write beyond the
    // buffer.
    for (; *part != '\0'; part++) out[count++] = *part;
  }
  // For the longest context, 116 characters, the terminator lands at out[116], within the 128
  // places.
  out[count] = '\0';
}

// Valid for the 49 resolved files; kEntryPoint would index past the table. The reference is to
// constant data and stays good for the life of the module.
const ResolvedFile& fileOf(File file) { return kFiles[static_cast<std::size_t>(file)]; }

// "context": the file's full text, then the local function's part.
void contextText(const ResolvedRecord& record, char* out) {
  // The entry-point file is stored as one whole text and not as prefix and rest, so it takes its
  // own path and must not reach fileOf.
  if (record.context == kEntryPoint) {
    join(out, kEntryPointFile, record.local, "");
    return;
  }
  const ResolvedFile& file = fileOf(record.context);
  // The local part comes last and brings its own "!": record 19 gives
  // "[ILXE]$matlabroot$/toolbox/eml/lib/matlab/ops/colon.m!checkrange", 64 characters.
  join(out, prefixText(file.prefix), file.rest, record.local);
}

// "resolved": the called file's full text.
void resolvedText(const ResolvedRecord& record, char* out) {
  // Needs no test for the entry-point file, unlike contextText, because the compile-time check of
  // the records rules it out as a callee.
  const ResolvedFile& file = fileOf(record.called);
  join(out, prefixText(file.prefix), file.rest, "");
}

// ---- Building. --------------------------------------------------------------

// The records are added in two slices, records 0 to 63 and then 64 to 103;
// each slice holds the slots of its own cells and releases them at its end.
constexpr std::int32_t kSliceEnd = 64;
// The length of the slot arrays in addSlice, and so the most records that one slice can hold.
constexpr std::int32_t kSliceCapacity = 64;
// The first slice uses 64 of 64 slots, the second 104 - 64 = 40. Beyond 128 records the second
// would no longer fit, and the build stops here until a slice is added or the capacity raised.
static_assert(kSliceEnd <= kSliceCapacity && kResolvedFunctionCount - kSliceEnd <= kSliceCapacity);

// The high half of the time stamp and both halves of the second one are 0
// in every record.
constexpr std::uint32_t kFileTimeHi = 0;
// Both halves exist because the report spells a time stamp as two 32-bit fields; these two are
// written for each record although they carry no information that differs between records.
constexpr std::uint32_t kMFileTimeLo = 0;
constexpr std::uint32_t kMFileTimeHi = 0;

// Makes the string in the value slot (cleared first) and gives it to the
// struct array as field `name` of element `index`; the slot is then only a
// borrowed view, the struct array owns the string.
void addStringField(const mxArray** structSlot, const mxArray** valueSlot, const char* text,
                    const char* name, std::int32_t index) {
  *valueSlot = nullptr;
  // Clearing the slot beforehand matters because one slot serves string after string: the pointer
  // left in it belongs to the struct array by then, and a plain reset forgets it without releasing
  // it.
  emlrtAssign(valueSlot, emlrtCreateString(text));
  // The field is chosen by its name. The table starts without fields, so the order in which
  // addRecord makes these calls is also the order in which the fields come into being.
  emlrtAddField(*structSlot, *valueSlot, name, index);
}

// Adds record `index`, its ten fields in order.  Its two empty cells stay
// held by `rhs` and `lhs` as well until the slice releases them.
void addRecord(const mxArray** structSlot, const mxArray** valueSlot, std::int32_t index,
               const mxArray** rhs, const mxArray** lhs) {
  // The same zero-based index picks the record and the element of the struct array, so the
  // report's table has the order of kRecords.
  const ResolvedRecord& record = kRecords[static_cast<std::size_t>(index)];
  // One buffer serves two texts in turn. The "context" string has to be made before resolvedText
  // overwrites the characters, so the two pairs of steps cannot be interleaved.
  char text[kTextCapacity];
  contextText(record, text);
  addStringField(structSlot, valueSlot, text, "context", index);
  // Taken from the callee's row, not from its path: record 61 gives "coder.internal.assert", while
  // its "resolved" text ends in "assert.m".
  addStringField(structSlot, valueSlot, fileOf(record.called).name, "name", index);
  addStringField(structSlot, valueSlot, dominantTypeText(record.dominantType), "dominantType",
                 index);
  // Overwrites the context text from the start and sets a new terminator, so nothing of a longer
  // earlier text shows through.
  resolvedText(record, text);
  addStringField(structSlot, valueSlot, text, "resolved", index);

  // Of the four time fields this alone varies, and it varies by file: records 2 and 4 both call
  // coder.internal.isBuiltInNumeric and both get 1363718156. The scalar goes straight to the
  // struct array, with no slot kept here.
  emlrtAddField(*structSlot, createUint32Scalar(fileOf(record.called).timeLo), "fileTimeLo", index);
  emlrtAddField(*structSlot, createUint32Scalar(kFileTimeHi), "fileTimeHi", index);
  emlrtAddField(*structSlot, createUint32Scalar(kMFileTimeLo), "mFileTimeLo", index);
  emlrtAddField(*structSlot, createUint32Scalar(kMFileTimeHi), "mFileTimeHi", index);

  // A fresh 0-by-1 cell for each record. The slot passed in must be null at this point, which
  // addSlice sees to before its first record.
  emlrtAssign(rhs, emlrtCreateCellMatrix(0, 1));
  emlrtAssign(lhs, emlrtCreateCellMatrix(0, 1));
  // The struct array gets an alias and the slot keeps its own hold. Passing *rhs itself would
  // leave one hold with two holders, and the release at the end of the slice would take the cell
  // away from the struct array.
  emlrtAddField(*structSlot, emlrtAliasP(*rhs), "rhs", index);
  emlrtAddField(*structSlot, emlrtAliasP(*lhs), "lhs", index);
}

// Adds records first to end - 1, then releases the slice's cell slots in
// record order, each record's rhs before its lhs.
void addSlice(const mxArray** structSlot, std::int32_t first, std::int32_t end) {
  // Shared by the strings of the whole slice and deliberately not destroyed at the end: what it
  // last points to, the "resolved" string of the final record, belongs to the struct array.
  const mxArray* value = nullptr;
  const mxArray* rhs[kSliceCapacity];
  const mxArray* lhs[kSliceCapacity];
  // The arrays start with indeterminate pointers. Clearing covers exactly the places this slice
  // will use, 40 of 64 in the second one, and the loops below must keep to the same range.
  for (std::int32_t k = 0; k < end - first; k++) {
    rhs[k] = nullptr;
    lhs[k] = nullptr;
  }
  for (std::int32_t i = first; i < end; i++) {
    // Slots are counted from the start of the slice, elements from the start of the table: in the
    // second slice record 64 uses slot 0 and record 103 uses slot 39.
    addRecord(structSlot, &value, i, &rhs[i - first], &lhs[i - first]);
  }
  // Runs after the last record has been added, so the slice's own holds last until then. Each call
  // drops one hold; the cells live on through the aliases in the struct array.
  for (std::int32_t k = 0; k < end - first; k++) {
    emlrtDestroyArray(&rhs[k]);
    emlrtDestroyArray(&lhs[k]);
  }
}

}  // namespace

// Expects the slot to hold a struct array of kResolvedFunctionCount by 1 without fields, as
// propertiesReport makes it. The slot itself is only read here; the elements are filled in place.
void addResolvedFunctions(const mxArray** slot) {
  addSlice(slot, 0, kSliceEnd);
  // Starts exactly where the first slice stopped, as the end is exclusive: 0 to 63, then 64 to
  // 103. The first slice has released its cell slots before this one begins.
  addSlice(slot, kSliceEnd, kResolvedFunctionCount);
}

// Makes a real 1-by-1 uint32 array for one half of a time stamp. The result is returned for the
// caller to place; addRecord gives it to the struct array at once.
const mxArray* createUint32Scalar(std::uint32_t value) {
  const mxArray* slot = nullptr;
  // The class has to agree with the type written through the data pointer below: a class with a
  // smaller element would make that write run past the data, and a different one would make the
  // host misread the value.
  mxArray* array = emlrtCreateNumericMatrix(1, 1, kUint32Class, 0);
  *static_cast<std::uint32_t*>(mxGetData(array)) = value;
  // The value is stored first, so the array is complete by the time it goes into the slot. The
  // slot starts as null, as it does for the other assignments in this file.
  emlrtAssign(&slot, array);
  return slot;
}
