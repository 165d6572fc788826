// The build-properties report, the answer to the host's
// emlrtMexFcnProperties (mex/ hands that call on to propertiesReport):
// what the module was built for and its entry point with its counts.
//   propertiesReport()  ->  struct 1x1 {Version: "8.3.0.532 (R2014a)",
//                           ResolvedFunctions: 104x1, EntryPoints: 1x1, CoverageInfo}
#pragma once

#include "host/records.h"

// A new report, made from constant data; it and everything in it belong to
// the caller, nothing is kept.
mxArray* propertiesReport(void);
