// The records that cross between the module and the host's run-time
// libraries: the opaque array handle, the call frame, the three kinds of
// position record and the argument identifier.  The module writes frames and
// hands the run-time the addresses of constant position records; the
// run-time reads them to report where a failing check stands, e.g.
//   colon 404:15 under compositionList 16 > colon 21 > colon 79 > colon 283.
#pragma once

#include <cstdint>

// An array owned by the host.  Only the host knows its layout.
struct mxArray;

// The module's root context; its layout is the module's (mex/), the
// run-time only reads it.
struct ModuleContext;

// A place in a source from which the next inner function is entered.
struct SiteRecord {
  std::int32_t line;
  const char* functionName;
  const char* sourcePath;
};

// The position of a failing operation: line and column in a source.
struct ErrorSiteRecord {
  std::int32_t line;
  std::int32_t column;
  const char* functionName;
  const char* sourcePath;
};

// The position of a value check, with the kind of check made there.
struct ValueCheckRecord {
  std::int32_t line;
  std::int32_t column;
  const char* functionName;
  const char* sourcePath;
  std::int32_t checkKind;  // 4: a size that must not be negative
};

// One level of call nesting.  The chain through `previous` names, from the
// innermost frame outward, the places through which a check was reached.
struct RuntimeFrame {
  const SiteRecord* site;  // null in a root frame
  void* tls;               // the run-time's root thread-local handle
  const RuntimeFrame* previous;  // null in a root frame
};

// Names an argument for the run-time's argument check.
struct ArgumentIdentifier {
  const char* name;
  const ArgumentIdentifier* parent;  // null for a top-level argument
};

// Class codes of the host's arrays used by the module.
inline constexpr std::int32_t kDoubleClass = 6;
inline constexpr std::int32_t kUint32Class = 13;
