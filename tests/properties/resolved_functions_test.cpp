// The resolved-functions table through the recording host: the ten fields
// of every record and their classes, the table's invariants (49 names to 49
// files one to one, each context an earlier record's file, the pairs that
// differ only in dominant type), a few records pinned, the host calls of
// record 0, and createUint32Scalar; e.g. record 82 names
// "coder.internal.unsignedClass", resolved to unsignedClass.p at 1389311522.
#include "properties/resolved_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/emlrt.h"
#include "tests/properties/reading.h"

namespace {

using Sizes = std::vector<std::int32_t>;
using Lines = std::vector<std::string>;

const std::string kEntryPointFile = "[E]C:/QUOR - upload/compositionList.m";
const std::string kLibPrefix = "[ILXE]$matlabroot$/toolbox/eml/lib/matlab/";
const std::string kSharedPrefix = "[IXE]$matlabroot$/toolbox/shared/coder/coder/+coder/+internal/";
const std::string kCoderPrefix = "[IXE]$matlabroot$/toolbox/coder/coder/+coder/+internal/";

// A table made the way the report makes it: a 104-by-1 struct array
// without fields in a slot, filled by addResolvedFunctions.
class TableTest : public PropertiesTest {
 protected:
  void SetUp() override {
    PropertiesTest::SetUp();
    emlrtAssign(&slot, emlrtCreateStructMatrix(kResolvedFunctionCount, 1, 0, nullptr));
    made = slot;
    addResolvedFunctions(&slot);
    rows = rowsOf(slot);
  }
  void TearDown() override {
    emlrtDestroyArray(&slot);
    PropertiesTest::TearDown();
  }

  const mxArray* slot = nullptr;
  const mxArray* made = nullptr;
  std::vector<Row> rows;
};

TEST_F(TableTest, EveryRecordHasTheTenFieldsWithTheirClasses) {
  EXPECT_EQ(slot, made);  // filled in place
  EXPECT_EQ(recording::dims(slot), (Sizes{104, 1}));
  EXPECT_EQ(recording::fieldNames(slot),
            (Lines{"context", "name", "dominantType", "resolved", "fileTimeLo", "fileTimeHi",
                   "mFileTimeLo", "mFileTimeHi", "rhs", "lhs"}));
  ASSERT_EQ(rows.size(), 104u);
  for (std::int32_t i = 0; i < kResolvedFunctionCount; i++) {
    SCOPED_TRACE(::testing::Message() << "record " << i);
    for (const char* name : {"context", "name", "dominantType", "resolved"}) {
      const mxArray* value = fieldOf(slot, i, name);
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(recording::className(value), "char") << name;
      EXPECT_EQ(recording::dims(value).at(0), 1) << name;  // a row, also when empty (1x0)
    }
    // Unsigned 32-bit also where the value is 0 or would fit a smaller type.
    for (const char* name : {"fileTimeLo", "fileTimeHi", "mFileTimeLo", "mFileTimeHi"}) {
      const mxArray* value = fieldOf(slot, i, name);
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(recording::className(value), "uint32") << name;
      EXPECT_FALSE(recording::isComplex(value)) << name;
      EXPECT_EQ(recording::dims(value), (Sizes{1, 1})) << name;
    }
    for (const char* name : {"rhs", "lhs"}) {
      const mxArray* value = fieldOf(slot, i, name);
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(recording::className(value), "cell") << name;
      EXPECT_EQ(recording::dims(value), (Sizes{0, 1})) << name;
    }
    EXPECT_EQ(rows[i].fileTimeHi, 0u);
    EXPECT_EQ(rows[i].mFileTimeLo, 0u);
    EXPECT_EQ(rows[i].mFileTimeHi, 0u);
  }
}

// A name always resolves to the same file with the same time stamp, and no
// file is reached by two names: 49 of each.
TEST_F(TableTest, NamesAndFilesCorrespondOneToOne) {
  std::map<std::string, std::pair<std::string, std::uint32_t>> fileOfName;
  std::map<std::string, std::string> nameOfFile;
  for (std::size_t i = 0; i < rows.size(); i++) {
    SCOPED_TRACE(::testing::Message() << "record " << i);
    const Row& row = rows[i];
    const auto [byName, newName] =
        fileOfName.emplace(row.name, std::pair{row.resolved, row.fileTimeLo});
    EXPECT_EQ(byName->second, std::pair(row.resolved, row.fileTimeLo));
    const auto [byFile, newFile] = nameOfFile.emplace(row.resolved, row.name);
    EXPECT_EQ(byFile->second, row.name);
  }
  EXPECT_EQ(fileOfName.size(), 49u);
  EXPECT_EQ(nameOfFile.size(), 49u);

  std::map<std::string, int> filesUnder;
  for (const auto& [file, name] : nameOfFile) {
    for (const std::string& prefix : {kLibPrefix, kSharedPrefix, kCoderPrefix}) {
      if (file.starts_with(prefix)) filesUnder[prefix]++;
    }
  }
  EXPECT_EQ(filesUnder[kLibPrefix], 36);
  EXPECT_EQ(filesUnder[kSharedPrefix], 10);
  EXPECT_EQ(filesUnder[kCoderPrefix], 3);
  EXPECT_EQ(nameOfFile.count(kEntryPointFile), 0u);  // only ever a context
}

// A context is the entry-point file (records 0, 53 and 94 only) or the
// "resolved" string of an earlier record, possibly with a "!" part.
TEST_F(TableTest, EveryContextIsTheEntryPointOrAnEarlierRecordsFile) {
  std::set<std::string> resolvedSoFar;
  std::vector<std::size_t> atEntryPoint;
  for (std::size_t i = 0; i < rows.size(); i++) {
    SCOPED_TRACE(::testing::Message() << "record " << i << ": " << rows[i].context);
    const std::string& context = rows[i].context;
    const std::string file = context.substr(0, context.find('!'));
    if (context == kEntryPointFile) {
      atEntryPoint.push_back(i);
    } else {
      EXPECT_EQ(resolvedSoFar.count(file), 1u);
    }
    if (file.size() < context.size()) {
      EXPECT_GT(context.size(), file.size() + 1);  // "!" and a local function's name
    }
    resolvedSoFar.insert(rows[i].resolved);
  }
  EXPECT_EQ(atEntryPoint, (std::vector<std::size_t>{0, 53, 94}));
}

// No two records agree in context, name and dominant type; exactly four
// pairs agree in context and name, and they resolve alike.
TEST_F(TableTest, OnlyFourPairsShareContextAndName) {
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> byCall;
  std::set<std::tuple<std::string, std::string, std::string>> distinct;
  for (std::size_t i = 0; i < rows.size(); i++) {
    byCall[{rows[i].context, rows[i].name}].push_back(i);
    distinct.insert({rows[i].context, rows[i].name, rows[i].dominantType});
  }
  EXPECT_EQ(distinct.size(), 104u);
  std::vector<std::vector<std::size_t>> shared;
  for (const auto& [call, records] : byCall) {
    if (records.size() > 1) shared.push_back(records);
  }
  std::sort(shared.begin(), shared.end());
  EXPECT_EQ(shared, (std::vector<std::vector<std::size_t>>{{2, 73}, {41, 51}, {42, 52}, {50, 92}}));

  struct Pair {
    std::size_t first;
    std::size_t second;
    const char* firstType;
    const char* secondType;
  };
  // clang-format off
  const Pair kPairs[] = {
      { 2, 73, "double", "coder.internal.indexInt"},
      {41, 51, "double", "coder.internal.indexInt"},
      {42, 52, "double", "coder.internal.indexInt"},
      {50, 92, "double", "coder.internal.indexInt"},
  };
  // clang-format on
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(::testing::Message() << "records " << pair.first << " and " << pair.second);
    const Row& a = rows[pair.first];
    const Row& b = rows[pair.second];
    EXPECT_EQ(a.dominantType, pair.firstType);
    EXPECT_EQ(b.dominantType, pair.secondType);
    EXPECT_EQ(a.resolved, b.resolved);
    EXPECT_EQ(a.fileTimeLo, b.fileTimeLo);
  }
}

// The local functions in which calls stand, by the file that holds them,
// each with the records that stand there.
TEST_F(TableTest, LocalFunctionsAndTheirRecords) {
  std::map<std::string, std::vector<std::size_t>> recordsAt;
  for (std::size_t i = 0; i < rows.size(); i++) {
    const std::string& context = rows[i].context;
    const std::size_t bang = context.find('!');
    if (bang == std::string::npos) continue;
    recordsAt[context.substr(context.rfind('/', bang) + 1)].push_back(i);
  }
  using Records = std::vector<std::size_t>;
  // clang-format off
  const std::map<std::string, Records> kExpected = {
      {"colon.m!checkFlintRange",                                                {12, 14, 16}},
      {"colon.m!checkrange",                                                     {19, 75, 76}},
      {"colon.m!eml_float_colon",                                                {41, 43, 45, 47, 49, 51}},
      {"colon.m!eml_integer_colon_dispatcher",                                   {77, 78, 79}},
      {"colon.m!eml_signed_integer_colon",                                       {89}},
      {"colon.m!float_colon_length",                                             {22, 23, 24, 26, 27, 28, 29, 34, 36}},
      {"colon.m!integer_colon_length_nonnegd",                                   {81, 85, 86, 87, 88}},
      {"colon.m!is_flint_colon",                                                 {3, 9}},
      {"colon.m!maxabs",                                                         {33}},
      {"eml_int_forloop_overflow_check.m!eml_int_forloop_overflow_check_helper", {46}},
      {"indexIntRelop.m!apply_float_relop",                                      {37}},
      {"indexIntRelop.m!float_class_contains_indexIntClass",                     {38}},
      {"indexIntRelop.m!is_signed_indexIntClass",                                {39}},
      {"nchoosek.m!nCk",                                                         {62, 63, 64, 65, 68, 69, 70}},
  };
  // clang-format on
  EXPECT_EQ(recordsAt, kExpected);
}

TEST_F(TableTest, SeventeenRecordsHaveNoDominantType) {
  std::vector<std::size_t> untyped;
  for (std::size_t i = 0; i < rows.size(); i++) {
    if (rows[i].dominantType.empty()) untyped.push_back(i);
    const std::string& type = rows[i].dominantType;
    EXPECT_TRUE(type.empty() || type == "double" || type == "char" ||
                type == "coder.internal.indexInt")
        << "record " << i << ": " << type;
  }
  EXPECT_EQ(untyped, (std::vector<std::size_t>{23, 35, 36, 37, 40, 45, 59, 60, 64, 68, 71, 83, 84,
                                               85, 89, 90, 103}));
  // The empty type is a 1x0 string, not a missing value.
  EXPECT_EQ(describe(fieldOf(slot, 23, "dominantType")), "char 1x0 \"\"");
}

// The time stamps lie between the earliest (eml_scalar_abs, 2010-10-11) and
// the latest (coder.internal.unsignedClass, 2014-01-09); the three ".p"
// files lie under the coder prefix.
TEST_F(TableTest, TimeStampsAndProtectedFiles) {
  std::uint32_t earliest = UINT32_MAX;
  std::uint32_t latest = 0;
  for (const Row& row : rows) {
    earliest = std::min(earliest, row.fileTimeLo);
    latest = std::max(latest, row.fileTimeLo);
  }
  EXPECT_EQ(earliest, 1286825912u);
  EXPECT_EQ(latest, 1389311522u);
  std::vector<std::size_t> atEarliest;
  std::vector<std::size_t> atLatest;
  std::vector<std::size_t> protectedFiles;
  for (std::size_t i = 0; i < rows.size(); i++) {
    if (rows[i].fileTimeLo == earliest) atEarliest.push_back(i);
    if (rows[i].fileTimeLo == latest) atLatest.push_back(i);
    if (rows[i].resolved.ends_with(".p")) {
      protectedFiles.push_back(i);
      EXPECT_TRUE(rows[i].resolved.starts_with(kCoderPrefix)) << rows[i].resolved;
    }
  }
  EXPECT_EQ(atEarliest, (std::vector<std::size_t>{18}));
  EXPECT_EQ(atLatest, (std::vector<std::size_t>{82}));
  EXPECT_EQ(protectedFiles, (std::vector<std::size_t>{13, 80, 82}));
}

struct PinnedRecord {
  std::size_t index;
  Row row;
};

TEST_F(TableTest, PinnedRecords) {
  // clang-format off
  const PinnedRecord kPinned[] = {
      {0,   {kEntryPointFile, "colon", "double",
             kLibPrefix + "ops/colon.m", 1378303188, 0, 0, 0}},
      {82,  {kLibPrefix + "eml/eml_unsigned_class.m", "coder.internal.unsignedClass", "char",
             kCoderPrefix + "unsignedClass.p", 1389311522, 0, 0, 0}},
      {103, {kLibPrefix + "datafun/diff.m", "eml_int_forloop_overflow_check", "",
             kLibPrefix + "eml/eml_int_forloop_overflow_check.m", 1375987888, 0, 0, 0}},
      {46,  {kLibPrefix + "eml/eml_int_forloop_overflow_check.m!eml_int_forloop_overflow_check_helper",
             "intmax", "char", kLibPrefix + "elmat/intmax.m", 1362265482, 0, 0, 0}},
  };
  // clang-format on
  for (const PinnedRecord& pinned : kPinned) {
    SCOPED_TRACE(::testing::Message() << "record " << pinned.index);
    const Row& row = rows.at(pinned.index);
    EXPECT_EQ(row.context, pinned.row.context);
    EXPECT_EQ(row.name, pinned.row.name);
    EXPECT_EQ(row.dominantType, pinned.row.dominantType);
    EXPECT_EQ(row.resolved, pinned.row.resolved);
    EXPECT_EQ(row.fileTimeLo, pinned.row.fileTimeLo);
  }
}

// The table adds no array of its own beyond the values it gives the struct
// array: destroying the struct array leaves nothing.
TEST_F(TableTest, LeavesOnlyTheStructArray) {
  EXPECT_EQ(recording::liveArrays(), 1u);
  emlrtDestroyArray(&slot);
  EXPECT_EQ(recording::liveArrays(), 0u);
}

// The host calls of record 0, in order: the four strings through the one
// value slot, the four time stamps, then both cells before either alias.
TEST_F(PropertiesTest, FirstRecordIsAddedInItsOrder) {
  const mxArray* slot = nullptr;
  emlrtAssign(&slot, emlrtCreateStructMatrix(kResolvedFunctionCount, 1, 0, nullptr));
  addResolvedFunctions(&slot);
  // clang-format off
  const Lines expected = {
      "emlrtCreateStructMatrix 104x1 0 -> #1",
      "emlrtAssign #1",
      "emlrtCreateString \"[E]C:/QUOR - upload/compositionList.m\" -> #2",
      "emlrtAssign #2",
      "emlrtAddField #1 #2 context 0",
      "emlrtCreateString \"colon\" -> #3",
      "emlrtAssign #3",
      "emlrtAddField #1 #3 name 0",
      "emlrtCreateString \"double\" -> #4",
      "emlrtAssign #4",
      "emlrtAddField #1 #4 dominantType 0",
      "emlrtCreateString \"[ILXE]$matlabroot$/toolbox/eml/lib/matlab/ops/colon.m\" -> #5",
      "emlrtAssign #5",
      "emlrtAddField #1 #5 resolved 0",
      "emlrtCreateNumericMatrix 1x1 13 0 -> #6",
      "mxGetData #6",
      "emlrtAssign #6",
      "emlrtAddField #1 #6 fileTimeLo 0",
      "emlrtCreateNumericMatrix 1x1 13 0 -> #7",
      "mxGetData #7",
      "emlrtAssign #7",
      "emlrtAddField #1 #7 fileTimeHi 0",
      "emlrtCreateNumericMatrix 1x1 13 0 -> #8",
      "mxGetData #8",
      "emlrtAssign #8",
      "emlrtAddField #1 #8 mFileTimeLo 0",
      "emlrtCreateNumericMatrix 1x1 13 0 -> #9",
      "mxGetData #9",
      "emlrtAssign #9",
      "emlrtAddField #1 #9 mFileTimeHi 0",
      "emlrtCreateCellMatrix 0x1 -> #10",
      "emlrtAssign #10",
      "emlrtCreateCellMatrix 0x1 -> #11",
      "emlrtAssign #11",
      "emlrtAliasP #10 -> #10",
      "emlrtAddField #1 #10 rhs 0",
      "emlrtAliasP #11 -> #11",
      "emlrtAddField #1 #11 lhs 0",
      "emlrtCreateString \"[ILXE]$matlabroot$/toolbox/eml/lib/matlab/ops/colon.m\" -> #12",
  };
  // clang-format on
  const Lines& log = recording::hostLog();
  ASSERT_GE(log.size(), expected.size());
  EXPECT_EQ(Lines(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  emlrtDestroyArray(&slot);
}

TEST_F(PropertiesTest, Uint32ScalarHoldsItsValue) {
  for (std::uint32_t value : {0u, 1u, 255u, 65536u, 1389311522u, 4294967295u}) {
    SCOPED_TRACE(value);
    const support::RowScope row;
    const mxArray* array = createUint32Scalar(value);
    EXPECT_EQ(recording::className(array), "uint32");
    EXPECT_FALSE(recording::isComplex(array));
    EXPECT_EQ(recording::dims(array), (Sizes{1, 1}));
    EXPECT_EQ(recording::uint32Value(array), value);
    EXPECT_EQ(recording::hostLog(),
              (Lines{"emlrtCreateNumericMatrix 1x1 13 0 -> #1", "mxGetData #1", "emlrtAssign #1"}));
    EXPECT_EQ(recording::liveArrays(), 1u);
    recording::destroy(array);
    EXPECT_EQ(recording::liveArrays(), 0u);
  }
}

}  // namespace
