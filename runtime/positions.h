// Every position the module reports, one constant record per position,
// named after it: kColon283 is the site colon line 283, kColon284_1 the
// error site colon line 284 column 1.  The module only hands their
// addresses to the run-time, which reads them when a check fails.
#pragma once

#include "host/records.h"

// Sites: the place from which the next inner function is entered.
extern const SiteRecord kCompositionList16, kCompositionList22;
extern const SiteRecord kColon21, kColon75, kColon79, kColon112, kColon151, kColon156, kColon241,
    kColon283, kColon404, kColon405;
extern const SiteRecord kNchoosek25, kNchoosek27, kNchoosek39, kNchoosek43, kNchoosek45,
    kNchoosek53, kNchoosek55, kNchoosek58, kNchoosek59, kNchoosek116;
extern const SiteRecord kDiff90, kDiff106;
extern const SiteRecord kAssert25;
extern const SiteRecord kForloopOverflowCheck22, kForloopOverflowCheck74, kForloopOverflowCheck75;
extern const SiteRecord kEmlWarning16;

// Error sites: the line and column of a failing operation.
extern const ErrorSiteRecord kCompositionList1_14, kCompositionList16_1, kCompositionList20_1;
extern const ErrorSiteRecord kColon152_1, kColon284_1, kColon404_15, kColon405_5;
extern const ErrorSiteRecord kNchoosek25_15, kNchoosek27_5, kNchoosek54_5, kNchoosek55_5,
    kNchoosek103_13;
extern const ErrorSiteRecord kDiff78_1;
extern const ErrorSiteRecord kAssert25_19;
extern const ErrorSiteRecord kEmlError20_5;
extern const ErrorSiteRecord kForloopOverflowCheck74_15, kForloopOverflowCheck75_9;
extern const ErrorSiteRecord kEmlWarning16_5, kEmlWarning16_13;
extern const ErrorSiteRecord kCoderApi1_1;

// The one value check: sizes at nchoosek 54:52 must not be negative.
extern const ValueCheckRecord kNchoosek54_52NonNegative;
