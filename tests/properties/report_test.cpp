// emlrtMexFcnProperties through the recording host: the report's shape and
// values, a new and separate report on every call, the order of the host
// calls that build it, and nothing left live once the caller destroys it,
// e.g. report.EntryPoints.NumberOfInputs is the 1x1 double 2, and a call
// leaves exactly one more live array, the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "mex/exports.h"
#include "tests/properties/reading.h"

namespace {

using Sizes = std::vector<std::int32_t>;
using Lines = std::vector<std::string>;

TEST_F(PropertiesTest, ReportHasItsFourFieldsInOrder) {
  const mxArray* report = emlrtMexFcnProperties();
  EXPECT_EQ(recording::className(report), "struct");
  EXPECT_EQ(recording::dims(report), (Sizes{1, 1}));
  EXPECT_EQ(recording::fieldNames(report),
            (Lines{"Version", "ResolvedFunctions", "EntryPoints", "CoverageInfo"}));

  const mxArray* version = fieldOf(report, 0, "Version");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(recording::className(version), "char");
  EXPECT_EQ(recording::dims(version), (Sizes{1, 18}));
  EXPECT_EQ(recording::text(version), "8.3.0.532 (R2014a)");

  // One column of 104 records, not one row.
  const mxArray* resolved = fieldOf(report, 0, "ResolvedFunctions");
  ASSERT_NE(resolved, nullptr);
  EXPECT_EQ(recording::className(resolved), "struct");
  EXPECT_EQ(recording::dims(resolved), (Sizes{104, 1}));

  // Present, and left as a new struct's field is: unset.
  EXPECT_EQ(recording::field(report, 0, "CoverageInfo"), nullptr);
  recording::destroy(report);
}

TEST_F(PropertiesTest, EntryPointNamesTheFunctionAndItsCounts) {
  const mxArray* report = emlrtMexFcnProperties();
  const mxArray* entryPoint = fieldOf(report, 0, "EntryPoints");
  ASSERT_NE(entryPoint, nullptr);
  EXPECT_EQ(recording::className(entryPoint), "struct");
  EXPECT_EQ(recording::dims(entryPoint), (Sizes{1, 1}));
  EXPECT_EQ(recording::fieldNames(entryPoint),
            (Lines{"Name", "NumberOfInputs", "NumberOfOutputs", "ConstantInputs"}));

  const mxArray* name = fieldOf(entryPoint, 0, "Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(recording::className(name), "char");
  EXPECT_EQ(recording::dims(name), (Sizes{1, 15}));
  EXPECT_EQ(recording::text(name), "compositionList");

  // The counts are doubles, not integers.
  struct Count {
    const char* field;
    double value;
  };
  for (const Count& count : {Count{"NumberOfInputs", 2.0}, Count{"NumberOfOutputs", 1.0}}) {
    SCOPED_TRACE(count.field);
    const mxArray* value = fieldOf(entryPoint, 0, count.field);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(recording::className(value), "double");
    EXPECT_FALSE(recording::isComplex(value));
    EXPECT_EQ(recording::dims(value), (Sizes{1, 1}));
    EXPECT_EQ(recording::doubleData(value)[0], count.value);
  }

  const mxArray* constant = fieldOf(entryPoint, 0, "ConstantInputs");
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(recording::className(constant), "logical");
  EXPECT_EQ(recording::dims(constant), (Sizes{1, 2}));
  EXPECT_EQ(recording::logicalData(constant), (std::vector<bool>{false, false}));
  recording::destroy(report);
}

// Nothing of the first report is reused for the second, and destroying one
// leaves the other whole.
TEST_F(PropertiesTest, TwoCallsGiveTwoSeparateEqualReports) {
  const mxArray* first = emlrtMexFcnProperties();
  const std::string firstText = describe(first);
  const mxArray* second = emlrtMexFcnProperties();
  EXPECT_EQ(describe(second), firstText);

  const std::set<const mxArray*> firstHandles = handlesOf(first);
  const std::set<const mxArray*> secondHandles = handlesOf(second);
  std::vector<const mxArray*> shared;
  std::set_intersection(firstHandles.begin(), firstHandles.end(), secondHandles.begin(),
                        secondHandles.end(), std::back_inserter(shared));
  EXPECT_TRUE(shared.empty()) << shared.size() << " arrays belong to both reports";

  recording::destroy(first);
  EXPECT_EQ(describe(second), firstText);
  recording::destroy(second);
}

// The report is the one array left; destroying it leaves what was there
// before.  The table's cell slots are released in record order, rhs before
// lhs, 128 after record 63 and 80 after record 103; the value slot, whose
// strings belong to the table, never is.
TEST_F(PropertiesTest, CallLeavesOnlyTheReportAndReleasesEveryCellSlot) {
  const mxArray* bystander = recording::makeDouble(1);
  const std::size_t before = recording::liveArrays();
  const mxArray* report = emlrtMexFcnProperties();
  EXPECT_EQ(recording::liveArrays(), before + 1);

  const Lines& log = recording::hostLog();
  Lines cells;                         // the cells made, in order of creation
  Lines released;                      // the arrays released, in order
  Lines strings;                       // the strings made
  std::vector<std::size_t> releaseAt;  // where in the log each release stands
  std::size_t lastAddOf63 = 0;
  std::size_t firstCreateOf64 = 0;
  for (std::size_t at = 0; at < log.size(); at++) {
    const std::string& line = log[at];
    const std::string result = line.substr(line.rfind(' ') + 1);
    if (line.starts_with("emlrtCreateCellMatrix 0x1 -> ")) cells.push_back(result);
    if (line.starts_with("emlrtCreateString ")) strings.push_back(result);
    if (line.starts_with("emlrtDestroyArray ")) {
      released.push_back(result);
      releaseAt.push_back(at);
    }
    if (line.starts_with("emlrtAddField ") && line.ends_with(" lhs 63")) lastAddOf63 = at;
    if (firstCreateOf64 == 0 && lastAddOf63 != 0 && line.starts_with("emlrtCreateString ")) {
      firstCreateOf64 = at;
    }
  }
  ASSERT_EQ(cells.size(), 208u);
  EXPECT_EQ(strings.size(), 416u);
  EXPECT_EQ(released, cells);
  ASSERT_EQ(releaseAt.size(), 208u);
  for (std::size_t k = 0; k < 128; k++) {
    EXPECT_GT(releaseAt[k], lastAddOf63);
    EXPECT_LT(releaseAt[k], firstCreateOf64);
  }
  for (std::size_t k = 128; k < 208; k++) EXPECT_GT(releaseAt[k], firstCreateOf64);
  for (const std::string& string : strings) {
    EXPECT_EQ(std::count(released.begin(), released.end(), string), 0) << string;
  }

  // Each table keeps its own reference to its cells: they are whole.
  const mxArray* table = fieldOf(report, 0, "ResolvedFunctions");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(describe(fieldOf(table, 103, "lhs")), "cell 0x1");

  recording::destroy(report);
  EXPECT_EQ(recording::liveArrays(), before);
  recording::destroy(bystander);
  EXPECT_EQ(recording::liveArrays(), 0u);
}

// The report's own calls, around the table's, in their order: the two
// structs and the flags, the entry point filled, the version, the table
// made into a slot and post-processed, then the report's fields 1 and 2.
TEST_F(PropertiesTest, ReportIsBuiltInItsOrder) {
  const mxArray* report = emlrtMexFcnProperties();
  const Lines& log = recording::hostLog();
  // clang-format off
  const Lines opening = {
      "mxCreateStructMatrix_700 1 1 4 -> #1",
      "mxCreateStructMatrix_700 1 1 4 -> #2",
      "mxCreateLogicalMatrix_700 1 2 -> #3",
      "mxCreateString \"compositionList\" -> #4",
      "mxSetFieldByNumber_700 #2 0 0 #4",
      "mxCreateDoubleScalar 2 -> #5",
      "mxSetFieldByNumber_700 #2 0 1 #5",
      "mxCreateDoubleScalar 1 -> #6",
      "mxSetFieldByNumber_700 #2 0 2 #6",
      "mxSetFieldByNumber_700 #2 0 3 #3",
      "mxCreateString \"8.3.0.532 (R2014a)\" -> #7",
      "mxSetFieldByNumber_700 #1 0 0 #7",
      "emlrtCreateStructMatrix 104x1 0 -> #8",
      "emlrtAssign #8",
  };
  // clang-format on
  // clang-format off
  const Lines closing = {
      "emlrtNameCapturePostProcessR2013b #8",
      "mxSetFieldByNumber_700 #1 0 1 #8",
      "mxSetFieldByNumber_700 #1 0 2 #2",
  };
  // clang-format on
  ASSERT_GT(log.size(), opening.size() + closing.size());
  EXPECT_EQ(Lines(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(opening.size())), opening);
  EXPECT_EQ(Lines(log.end() - static_cast<std::ptrdiff_t>(closing.size()), log.end()), closing);
  // Nothing but the table's own calls stands between.
  for (std::size_t at = opening.size(); at + closing.size() < log.size(); at++) {
    EXPECT_FALSE(log[at].starts_with("mx") && !log[at].starts_with("mxGetData ")) << log[at];
  }
  recording::destroy(report);
}

}  // namespace
