// The build-properties report the host asks a module for, made anew on
// every call from constant data.  E.g. the report's "Version" is the host
// release "8.3.0.532 (R2014a)", its "EntryPoints" names "compositionList"
// with 2 inputs and 1 output (identity.h), and its "ResolvedFunctions" is
// the 104-by-1 table of resolved_functions.cpp.
#include "properties/properties_report.h"

#include <cstdint>

#include "host/emlrt.h"
#include "host/mx.h"
#include "properties/identity.h"
#include "properties/resolved_functions.h"

namespace {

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
  // One flag per input, all false.
  mxArray* constantInputs = mxCreateLogicalMatrix_700(1, kInputCount);

  mxSetFieldByNumber_700(entryPoint, 0, kNameField, mxCreateString(kEntryPointName));
  // The counts are doubles in the report.
  mxSetFieldByNumber_700(entryPoint, 0, kNumberOfInputsField,
                         mxCreateDoubleScalar(static_cast<double>(kInputCount)));
  mxSetFieldByNumber_700(entryPoint, 0, kNumberOfOutputsField,
                         mxCreateDoubleScalar(static_cast<double>(kOutputCount)));
  mxSetFieldByNumber_700(entryPoint, 0, kConstantInputsField, constantInputs);
  mxSetFieldByNumber_700(report, 0, kVersionField, mxCreateString(kHostRelease));

  // The table starts as a struct array without fields; its records bring them.
  const mxArray* resolved = nullptr;
  emlrtAssign(&resolved, emlrtCreateStructMatrix(kResolvedFunctionCount, 1, 0, nullptr));
  addResolvedFunctions(&resolved);
  emlrtNameCapturePostProcessR2013b(&resolved);  // may replace what the slot holds
  mxSetFieldByNumber_700(report, 0, kResolvedFunctionsField, const_cast<mxArray*>(resolved));
  mxSetFieldByNumber_700(report, 0, kEntryPointsField, entryPoint);
  return report;
}
