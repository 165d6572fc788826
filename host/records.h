// The records that cross between the module and the host's run-time
// libraries: the opaque array handle, the call frame, the three kinds of
// position record and the argument identifier.  The module writes frames and
// hands the run-time the addresses of constant position records; the
// run-time reads them to report where a failing check stands, e.g.
//   colon 404:15 under compositionList 16 > colon 21 > colon 79 > colon 283.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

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
  std::int32_t checkKind;  // kNonNegativeCheck: a size that must not be negative
};

// One level of call nesting.  The chain through `previous` names, from the
// innermost frame outward, the places through which a check was reached.
struct RuntimeFrame {
  const SiteRecord* site;        // null in a root frame
  void* tls;                     // the run-time's root thread-local handle
  const RuntimeFrame* previous;  // null in a root frame
};

// Names an argument for the run-time's argument check.
struct ArgumentIdentifier {
  const char* name;
  const ArgumentIdentifier* parent;  // null for a top-level argument
};

// Laid out as the run-time reads them (64-bit build): plain aggregates
// whose every field the run-time reaches by its offset.
static_assert(std::is_standard_layout_v<SiteRecord> && sizeof(SiteRecord) == 24);
static_assert(offsetof(SiteRecord, line) == 0 && offsetof(SiteRecord, functionName) == 8 &&
              offsetof(SiteRecord, sourcePath) == 16);
static_assert(std::is_standard_layout_v<ErrorSiteRecord> && sizeof(ErrorSiteRecord) == 24);
static_assert(offsetof(ErrorSiteRecord, line) == 0 && offsetof(ErrorSiteRecord, column) == 4 &&
              offsetof(ErrorSiteRecord, functionName) == 8 &&
              offsetof(ErrorSiteRecord, sourcePath) == 16);
static_assert(std::is_standard_layout_v<ValueCheckRecord> && sizeof(ValueCheckRecord) == 32);
static_assert(offsetof(ValueCheckRecord, line) == 0 && offsetof(ValueCheckRecord, column) == 4 &&
              offsetof(ValueCheckRecord, functionName) == 8 &&
              offsetof(ValueCheckRecord, sourcePath) == 16 &&
              offsetof(ValueCheckRecord, checkKind) == 24);
static_assert(std::is_standard_layout_v<RuntimeFrame> && sizeof(RuntimeFrame) == 24);
static_assert(offsetof(RuntimeFrame, site) == 0 && offsetof(RuntimeFrame, tls) == 8 &&
              offsetof(RuntimeFrame, previous) == 16);
static_assert(std::is_standard_layout_v<ArgumentIdentifier> && sizeof(ArgumentIdentifier) == 16);
static_assert(offsetof(ArgumentIdentifier, name) == 0 && offsetof(ArgumentIdentifier, parent) == 8);

// Class codes of the host's arrays.  The run-time's message arguments name
// their type by the same codes: kInt32Class before a 32-bit integer,
// kCharClass before a length and that many characters.
inline constexpr std::int32_t kLogicalClass = 3;
inline constexpr std::int32_t kCharClass = 4;
inline constexpr std::int32_t kDoubleClass = 6;
inline constexpr std::int32_t kInt32Class = 12;
inline constexpr std::int32_t kUint32Class = 13;

// The kind of check a ValueCheckRecord stands for.
inline constexpr std::int32_t kNonNegativeCheck = 4;  // a size must not be negative

// The largest value of the host's 32-bit index type: no count, size or
// loop index goes beyond it.
inline constexpr std::int32_t kMaxIndex = 2147483647;
