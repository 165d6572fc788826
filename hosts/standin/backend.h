// The seam between the stand-in run-time (written once: heap references,
// allocation, aliases, checks, raising, the message catalogue, the
// host-call log) and an array back end that owns the arrays and reports
// errors: the recording model for the unit tests, Octave's own arrays for
// the real host.  A back end implements every function and constant below;
// nothing else of it is visible to the stand-in.  Any of the functions but
// release() and destroy() may throw when memory runs out (the host's own
// error, or std::bad_alloc): the stand-in's boundary (boundary.h) turns that
// into its out-of-memory raise, whose message says the bytes asked for
// where the back end throws them with it (BlockRefused).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/records.h"
#include "hosts/standin/report.h"

namespace backend {

// ---- Memory: the blocks of emlrtMallocMex / emlrtCallocMex. -------------
// Null when the block cannot be had.  A zeroed block reads as zeros.  The
// module writes the block's first `writtenAtOnce` bytes whole right after
// it has the block (the result's elements; 0 for every other block), which
// a large block's preparation may fault in ahead (large_blocks.h).
void* allocate(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce);
void release(void* block);  // accepts null

// A block of `bytes` that the back end needs and cannot get, such as the
// storage of its own for an array the module returns: thrown as the
// std::bad_alloc it is, with the bytes for the message.
struct BlockRefused : std::bad_alloc {
  explicit BlockRefused(std::size_t bytes) : bytes(bytes) {}
  std::size_t bytes;
};

// ---- Arrays. --------------------------------------------------------------
// Real numeric array of the class code (6 double, 13 uint32), zero-filled.
mxArray* createNumeric(std::int32_t dimCount, const std::int32_t* dims, std::int32_t classCode);
// Character array of the given sizes, filled with zero characters.
mxArray* createChar(std::int32_t dimCount, const std::int32_t* dims);
mxArray* createCell(std::int32_t rows, std::int32_t columns);
// Struct array with the given fields, all elements unset (empty).
mxArray* createStruct(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount,
                      const char** fieldNames);
// Adds the field if the struct array lacks it, then sets element `index`
// of it; the struct array takes `value` over.
void setField(mxArray* structArray, std::int32_t index, const char* fieldName, mxArray* value);
void setDimensions(mxArray* array, std::int32_t dimCount, const std::int32_t* dims);
// Writes `length` characters into a character array of at least that many.
void setChars(mxArray* array, std::int32_t length, const char* characters);
// The array goes, with the values a struct or cell holds.  The stand-in
// keeps the count of its aliases (emlrtAlias), which are the array itself:
// only the last reference's destroy comes here.
void destroy(const mxArray* array);
// The array as it leaves the module for the host (emlrtReturnArrayR2009a):
// what the host is handed in its place, the array itself unless the back
// end gives the host its elements in a form of its own.
mxArray* returnArray(mxArray* array);

// What the argument check looks at.
struct Shape {
  std::string className;  // "double", "char", "logical", "int32", "cell", ...
  bool isComplex;
  std::vector<std::int64_t> dims;
};
Shape shapeOf(const mxArray* array);
// Whether the array is a scalar of the class named, real or complex as
// asked: the argument check's usual outcome, found at a glance with nothing
// made.  False where that is not so, or not known at a glance (Octave's 1x1
// matrix that is not its scalar type): shapeOf then decides.
bool isScalarOf(const mxArray* array, std::string_view className, bool isComplex);
// The value of a real double scalar, read without taking its data (for a
// message of the call: Octave notes every data pointer a MEX file takes).
double doubleValue(const mxArray* array);
// The characters of a character array, row by row.
std::string textOf(const mxArray* array);

// ---- Reporting. -------------------------------------------------------------

// Ends the module's call with the error.  The stand-in has already released
// every registered block and closed every bracket.  The host's error is
// never a std::bad_alloc: that one says the error could not be made, and
// the stand-in then raises its out-of-memory error instead.
[[noreturn]] void raise(const Report& report);
// Issues the warning and returns nothing.  A host that the user has told to
// make this warning an error (Octave's warning("error", id)) reports that
// error instead: its identifier and text, the warning's chain and position.
// The stand-in then ends the call with it as with its own raises, releasing
// every registered block before raise().
std::optional<Report> warn(const Report& report);

// Every call into the host by name ("message", "error", "warning") is shown
// to the back end before it acts, with the chain and position it was handed
// (report.functionName names the call).  `report.identifier` and
// `arguments` are those of the message concerned.
void observeCall(const Report& report);

// ---- The host-call log (hosts/standin/log.h writes it). ---------------------
// Whether the back end keeps the log (the recording host does, Octave does
// not): the stand-in formats a line only where it is kept, so that a back
// end without a log pays one test per call and formats nothing.
extern const bool kKeepsLog;
// One line of the log; called only where kKeepsLog is true.
void appendLog(const std::string& line);
// How the log names a block or an array: "#k", k its order of creation
// among all blocks and arrays; "null" for null.  Asked only for the log.
std::string logName(const void* handle);

}  // namespace backend
