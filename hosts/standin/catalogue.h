// The stand-in run-time's message catalogue: the sentence a user reads for
// each identifier the module can raise, with {1}, {2}, ... standing for the
// message arguments in order; and, where the report's place (its chain and
// position, or the argument check that failed) tells what in the call
// caused it, a second sentence in terms of the call's inputs n and L1.  E.g.
//   messageText("EMLRT:runTime:TooManyOutputArguments", {"compositionList"})
//   == "Too many output arguments were requested from compositionList."
// and, with the chain compositionList 16 > nchoosek 25 at nchoosek 25:15,
//   messageText("MATLAB:nchoosek:InvalidArg2", {}, place)
//   == "The number of items to choose, K, must be a non-negative whole number."
//      " Here K is n - 1: n must be a whole number of at least 1."
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/records.h"

namespace standin {

// What an argument check accepts: class, complexity and size, e.g.
// {"double", false, "1x1"} for a real double scalar.
struct ArgumentCheck {
  std::string_view className;
  bool isComplex;
  std::string_view size;  // "1x1", "1x2", ...
};

// Where a report stands.
struct MessagePlace {
  std::span<const SiteRecord* const> chain;  // outermost first
  const ErrorSiteRecord* position;           // null when the report has none
  const ArgumentCheck* check;                // null unless an argument check failed
};

// The catalogue's sentence for the identifier with the arguments filled in,
// followed by what the place tells of the cause, if anything; an identifier
// the catalogue lacks gets a generic sentence naming it.
std::string messageText(std::string_view identifier, const std::vector<std::string>& arguments,
                        const MessagePlace& place = {});

}  // namespace standin
