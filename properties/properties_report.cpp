// The build-properties report the host asks a module for, made anew on
// every call from constant data.  E.g. the report's "Version" is
// "8.3.0.532 (R2014a)", its "EntryPoints" names "compositionList" with 2
// inputs and 1 output, and its "ResolvedFunctions" is the 104-by-1 table
// of resolved_functions.cpp.
#include "properties/properties_report.h"

#include <cstdint>

#include "host/emlrt.h"
#include "host/mx.h"
#include "properties/resolved_functions.h"

namespace {

constexpr const char kVersion[] = "8.3.0.532 (R2014a)";
constexpr const char kEntryPointFunction[] = "compositionList";
constexpr double kNumberOfInputs = 2.0;
constexpr double kNumberOfOutputs = 1.0;

// Field numbers of the report and of its entry-point struct, in field order.
constexpr std::int32_t kVersionField = 0;
constexpr std::int32_t kResolvedFunctionsField = 1;
constexpr std::int32_t kEntryPointsField = 2;
constexpr std::int32_t kReportFieldCount = 4;  // the fourth, "CoverageInfo", is never set

constexpr std::int32_t kNameField = 0;
constexpr std::int32_t kNumberOfInputsField = 1;
constexpr std::int32_t kNumberOfOutputsField = 2;
constexpr std::int32_t kConstantInputsField = 3;
constexpr std::int32_t kEntryPointFieldCount = 4;

}  // namespace

mxArray* propertiesReport(void) {
  const char* reportFields[kReportFieldCount] = {"Version", "ResolvedFunctions", "EntryPoints",
                                                 "CoverageInfo"};
  const char* entryPointFields[kEntryPointFieldCount] = {"Name", "NumberOfInputs",
                                                         "NumberOfOutputs", "ConstantInputs"};
  mxArray* report = mxCreateStructMatrix_700(1, 1, kReportFieldCount, reportFields);
  mxArray* entryPoint = mxCreateStructMatrix_700(1, 1, kEntryPointFieldCount, entryPointFields);
  mxArray* constantInputs = mxCreateLogicalMatrix_700(1, 2);  // one flag per input, all false

  mxSetFieldByNumber_700(entryPoint, 0, kNameField, mxCreateString(kEntryPointFunction));
  mxSetFieldByNumber_700(entryPoint, 0, kNumberOfInputsField,
                         mxCreateDoubleScalar(kNumberOfInputs));
  mxSetFieldByNumber_700(entryPoint, 0, kNumberOfOutputsField,
                         mxCreateDoubleScalar(kNumberOfOutputs));
  mxSetFieldByNumber_700(entryPoint, 0, kConstantInputsField, constantInputs);
  mxSetFieldByNumber_700(report, 0, kVersionField, mxCreateString(kVersion));

  // The table starts as a struct array without fields; its records bring them.
  const mxArray* resolved = nullptr;
  emlrtAssign(&resolved, emlrtCreateStructMatrix(kResolvedFunctionCount, 1, 0, nullptr));
  addResolvedFunctions(&resolved);
  emlrtNameCapturePostProcessR2013b(&resolved);  // may replace what the slot holds
  mxSetFieldByNumber_700(report, 0, kResolvedFunctionsField, const_cast<mxArray*>(resolved));
  mxSetFieldByNumber_700(report, 0, kEntryPointsField, entryPoint);
  return report;
}
