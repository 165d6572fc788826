// The module's identity, written once: its entry point's name and counts,
// the host release it is built for, and its own version, which the build
// gives (the project's version, project(VERSION) in CMakeLists.txt).  The
// build-properties report tells the host all of it; the gateway checks the
// counts and names the entry point in its count errors and its context.
//   kEntryPointName "compositionList", kInputCount 2, kOutputCount 1,
//   kHostRelease "8.3.0.532 (R2014a)", kModuleVersion "1.0.0"
#pragma once

#include <cstdint>

// y = compositionList(n, L1): one array for every use of the name, so that
// the context's name and the count errors' text are the same characters.
inline constexpr char kEntryPointName[] = "compositionList";
inline constexpr std::int32_t kInputCount = 2;   // n and L1, exactly
inline constexpr std::int32_t kOutputCount = 1;  // y, at most

// The host release the module is built for, as the host names it.
inline constexpr char kHostRelease[] = "8.3.0.532 (R2014a)";

// The build defines COMPOSITIONLIST_VERSION as the bare version, 1.0.0 (one
// preprocessing number, so that no quotes need to pass through the build's
// files and the package's Makefile).
#ifndef COMPOSITIONLIST_VERSION
#error "COMPOSITIONLIST_VERSION is not defined: the build of properties/ defines it"
#endif
#define COMPOSITIONLIST_TEXT_OF(token) #token
#define COMPOSITIONLIST_TEXT(macro) COMPOSITIONLIST_TEXT_OF(macro)
inline constexpr char kModuleVersion[] = COMPOSITIONLIST_TEXT(COMPOSITIONLIST_VERSION);
#undef COMPOSITIONLIST_TEXT
#undef COMPOSITIONLIST_TEXT_OF
