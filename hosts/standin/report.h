// What the stand-in run-time hands a back end for each raise, warning and
// call by name: one record, which the recording host also keeps as it is
// (recording::Record).  E.g. compositionList(1, Inf) ends in the host's
//   "error" of "Coder:MATLAB:pmaxsize", no arguments, its sentence, the chain
//   compositionList 16 > colon 21 > colon 79 > colon 283 > colon 404 and the
//   position colon 404:15 (colon.m).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/records.h"

namespace backend {

// Where a report was raised: a position record's fields.  `column` is 0
// for the run-time's own argument errors, which name no column.
struct Position {
  std::string functionName;
  std::string sourcePath;
  std::int32_t line;
  std::int32_t column;
  friend bool operator==(const Position&, const Position&) = default;
};

struct Report {
  std::string functionName;  // the call by name ("message", "error", "warning"),
                             // else the raising run-time function ("emlrtSizeMulR2012b", ...)
  std::string identifier;
  std::vector<std::string> arguments;    // as texts, in order
  std::string text;                      // the catalogue's sentence, arguments filled in
  std::vector<const SiteRecord*> chain;  // the module's site records, outermost first;
                                         // root frames contribute nothing
  Position position;
  bool hasPosition;  // false for the gateway's count errors and the argument checks
};

}  // namespace backend
