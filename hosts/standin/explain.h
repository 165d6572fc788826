// The seam between the stand-in run-time, which knows the host's run-time
// and not the module, and the module's explainer (explain/, beside the
// module), which knows the module's computation: what in a call caused a
// report, in terms of the call's inputs, and which block the module writes
// whole as soon as it has it.  The stand-in declares here what it asks;
// explain/ defines it, and every binary that has the stand-in links it, as
// it links an array back end (backend.h).  E.g. the non-negative-size
// error with argument "-2147483648" at nchoosek 54:52 under
// compositionList 16, for compositionList_mex(21, 20), gets
//   "Here it is the number of rows of the result, nchoosek(n + L1 - 1, n - 1), here
//    nchoosek(40, 20): the result would have 137,846,528,820 rows, ..."
// The explainer compares places by what they name (function, source, line,
// column and, for a value check, its kind; a site by function, source and
// line), which is all the host reports of them: a copy of the module's
// records at other addresses, as a test double linked with its own copy
// holds them, is the same place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/records.h"
#include "hosts/standin/catalogue.h"

namespace explain {

// The second sentence of a report at `place`, after the catalogue's first:
// what in the call caused it, with the call's figures where the place has
// them; empty where the place tells nothing (an argument check's place is
// the catalogue's own).
std::string secondSentence(std::string_view identifier, const std::vector<std::string>& arguments,
                           const standin::MessagePlace& place);

// ---- The block written at once. -------------------------------------------
// The run-time has made the size product a * b at `site` (emlrtSizeMulR2012b),
// whether or not it fits.
void noteSizeCheck(std::uint32_t a, std::uint32_t b, const ErrorSiteRecord* site);
// A zeroed block of count * size bytes has just been asked for
// (emlrtCallocMex): the bytes of it that the module writes whole right after
// it has it, which a large block's preparation faults in ahead
// (large_blocks.h); 0 for every block but the result's.
std::size_t takeWrittenAtOnce(std::size_t count, std::size_t size);

}  // namespace explain
