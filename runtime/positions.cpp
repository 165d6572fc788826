// The position records: sources, then sites, error sites and the value
// check, each table sorted by function and line.
#include "runtime/positions.h"

// clang-format off
namespace {
// Each path is kept once as a named array, and all records of that function point to it, so a
// frame site and an error position in the same function can't disagree about the file. The doubled
// backslashes are escapes for single ones. Here the paths are only stored as text for reports;
// nothing in these tables opens them.
constexpr const char kCompositionListPath[] = "C:\\QUOR - upload\\compositionList.m";
constexpr const char kColonPath[] = "C:\\Program Files\\MATLAB\\R2014a\\toolbox\\eml\\lib\\matlab\\ops\\colon.m";
constexpr const char kNchoosekPath[] = "C:\\Program Files\\MATLAB\\R2014a\\toolbox\\eml\\lib\\matlab\\specfun\\nchoosek.m";
constexpr const char kDiffPath[] = "C:\\Program Files\\MATLAB\\R2014a\\toolbox\\eml\\lib\\matlab\\datafun\\diff.m";
constexpr const char kAssertPath[] = "C:\\Program Files\\MATLAB\\R2014a\\toolbox\\shared\\coder\\coder\\+coder\\+internal\\assert.m";
constexpr const char kForloopOverflowCheckPath[] = "C:\\Program Files\\MATLAB\\R2014a\\toolbox\\eml\\lib\\matlab\\eml\\eml_int_forloop_overflow_check.m";
// Only an error position uses this path; no frame is entered from a site in eml_error.
constexpr const char kEmlErrorPath[] = "C:\\Program Files\\MATLAB\\R2014a\\toolbox\\eml\\lib\\matlab\\eml\\eml_error.m";
constexpr const char kEmlWarningPath[] = "C:\\Program Files\\MATLAB\\R2014a\\toolbox\\eml\\lib\\matlab\\eml\\eml_warning.m";
}  // namespace

// A site holds line, function name and path, and the constant's suffix repeats the line, so the
// two must change together. childFrame stores the record's address, not a copy, which is why the
// records are namespace-scope constants that outlive every frame chain. Being const, they are
// visible to other source files only through an extern declaration seen first, hence the include
// above.
const SiteRecord kCompositionList16      {  16, "compositionList", kCompositionListPath };
const SiteRecord kCompositionList22      {  22, "compositionList", kCompositionListPath };
const SiteRecord kColon21                {  21, "colon", kColonPath };
const SiteRecord kColon75                {  75, "colon", kColonPath };
const SiteRecord kColon79                {  79, "colon", kColonPath };
const SiteRecord kColon112               { 112, "colon", kColonPath };
const SiteRecord kColon151               { 151, "colon", kColonPath };
const SiteRecord kColon156               { 156, "colon", kColonPath };
const SiteRecord kColon241               { 241, "colon", kColonPath };
const SiteRecord kColon283               { 283, "colon", kColonPath };
const SiteRecord kColon404               { 404, "colon", kColonPath };
const SiteRecord kColon405               { 405, "colon", kColonPath };
const SiteRecord kNchoosek25             {  25, "nchoosek", kNchoosekPath };
const SiteRecord kNchoosek27             {  27, "nchoosek", kNchoosekPath };
const SiteRecord kNchoosek39             {  39, "nchoosek", kNchoosekPath };
const SiteRecord kNchoosek43             {  43, "nchoosek", kNchoosekPath };
const SiteRecord kNchoosek45             {  45, "nchoosek", kNchoosekPath };
const SiteRecord kNchoosek53             {  53, "nchoosek", kNchoosekPath };
const SiteRecord kNchoosek55             {  55, "nchoosek", kNchoosekPath };
const SiteRecord kNchoosek58             {  58, "nchoosek", kNchoosekPath };
const SiteRecord kNchoosek59             {  59, "nchoosek", kNchoosekPath };
const SiteRecord kNchoosek116            { 116, "nchoosek", kNchoosekPath };
const SiteRecord kDiff90                 {  90, "diff", kDiffPath };
const SiteRecord kDiff106                { 106, "diff", kDiffPath };
const SiteRecord kAssert25               {  25, "assert", kAssertPath };
// raiseForLoopOverflowBelow puts this site between the loop's own site and the two below, giving
// for example loop site > 22 > 74 for the error call.
const SiteRecord kForloopOverflowCheck22 {  22, "eml_int_forloop_overflow_check", kForloopOverflowCheckPath };
const SiteRecord kForloopOverflowCheck74 {  74, "eml_int_forloop_overflow_check", kForloopOverflowCheckPath };
// Frame of the "message" call, which runs first because its result is the argument of "error".
const SiteRecord kForloopOverflowCheck75 {  75, "eml_int_forloop_overflow_check", kForloopOverflowCheckPath };
// One frame serves both calls in warnLargeCoefficient; only their columns, 13 for "message" and 5
// for "warning", tell them apart.
const SiteRecord kEmlWarning16           {  16, "eml_warning", kEmlWarningPath };

const ErrorSiteRecord kCompositionList1_14       {   1, 14, "compositionList", kCompositionListPath };
const ErrorSiteRecord kCompositionList16_1       {  16,  1, "compositionList", kCompositionListPath };
const ErrorSiteRecord kCompositionList20_1       {  20,  1, "compositionList", kCompositionListPath };
const ErrorSiteRecord kColon152_1                { 152,  1, "colon", kColonPath };
const ErrorSiteRecord kColon284_1                { 284,  1, "colon", kColonPath };
const ErrorSiteRecord kColon404_15               { 404, 15, "colon", kColonPath };
const ErrorSiteRecord kColon405_5                { 405,  5, "colon", kColonPath };
// Goes with the next record: the message is built at 27:5 and then raised from here, at 25:15.
const ErrorSiteRecord kNchoosek25_15             {  25, 15, "nchoosek", kNchoosekPath };
const ErrorSiteRecord kNchoosek27_5              {  27,  5, "nchoosek", kNchoosekPath };
const ErrorSiteRecord kNchoosek54_5              {  54,  5, "nchoosek", kNchoosekPath };
const ErrorSiteRecord kNchoosek55_5              {  55,  5, "nchoosek", kNchoosekPath };
const ErrorSiteRecord kNchoosek103_13            { 103, 13, "nchoosek", kNchoosekPath };
const ErrorSiteRecord kDiff78_1                  {  78,  1, "diff", kDiffPath };
const ErrorSiteRecord kAssert25_19               {  25, 19, "assert", kAssertPath };
const ErrorSiteRecord kEmlError20_5              {  20,  5, "eml_error", kEmlErrorPath };
const ErrorSiteRecord kForloopOverflowCheck74_15 {  74, 15, "eml_int_forloop_overflow_check", kForloopOverflowCheckPath };
const ErrorSiteRecord kForloopOverflowCheck75_9  {  75,  9, "eml_int_forloop_overflow_check", kForloopOverflowCheckPath };
const ErrorSiteRecord kEmlWarning16_5            {  16,  5, "eml_warning", kEmlWarningPath };
const ErrorSiteRecord kEmlWarning16_13           {  16, 13, "eml_warning", kEmlWarningPath };
// The only position that uses none of the shared path constants, since its function is not one of
// the .m functions listed above.
const ErrorSiteRecord kCoderApi1_1               {   1,  1, "_coder_compositionList_api", "" };

// The column in the name separates this record from kNchoosek54_5 on the same source line. The
// extra last field selects which check the record describes.
const ValueCheckRecord kNchoosek54_52NonNegative {  54, 52, "nchoosek", kNchoosekPath, kNonNegativeCheck };
// clang-format on
