// The recording host's array model and bookkeeping, shared by its back end,
// its array library (mx.cpp), its MEX library (mex.cpp) and its test API.
// An mxArray* is the address of an Array; e.g. a 1-by-1 double made by
// makeDouble(3) is Array{kDouble, dims {1, 1}, data -> 3.0}.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/records.h"
#include "hosts/recording/recording.h"
#include "hosts/standin/log.h"

namespace recording::model {

enum class Kind { kDouble, kChar, kLogical, kUint32, kInt32, kCell, kStruct };

struct Array {
  Kind kind;
  std::vector<std::int32_t> dims;
  bool isComplex = false;
  void* data = nullptr;              // elements (chars as 16-bit units); null when there are none
  std::size_t dataElements = 0;      // elements the data block holds
  const void* handedOver = nullptr;  // the allocator block mxSetData gave, or null
  std::vector<double> imag;          // imaginary parts of a complex double
  std::vector<Array*> cells;         // a cell array's elements, null when empty
  std::vector<std::string> fieldNames;
  std::vector<std::vector<Array*>> fieldValues;  // [field][element], null when unset
  bool contained = false;                        // a cell's or struct's value: freed with it
};

struct State {
  std::set<Array*> arrays;                   // every array, contained ones too
  std::map<const void*, std::size_t> live;   // allocator blocks: address -> bytes
  std::size_t allocations = 0;               // attempted since reset
  std::vector<BlockRequest> blockRequests;   // each of them, in order
  std::size_t failAt = 0;                    // this allocation fails (0: none)
  std::size_t failAbove = 0;                 // larger allocations fail (0: none)
  std::size_t hostAllocations = 0;           // blocks and arrays asked for since reset
  std::size_t failHostAt = 0;                // this one of them fails (0: none)
  bool failRaise = false;                    // the next raise's error cannot be made
  bool failDimensions = false;               // the next setting of dimensions fails
  std::map<const void*, std::size_t> names;  // block or array -> its number in the log
  std::size_t lastName = 0;
  std::vector<Record> calls;
  std::vector<Record> warnings;
  std::vector<std::string> log;
  std::vector<void (*)()> exitRoutines;  // distinct routines, first registration first
  std::size_t exitRegistrations = 0;
};

State& state();

// Ends the test program: the module broke the host's rules (used a freed
// array, released a block twice, wrote past an array).
[[noreturn]] void fault(const std::string& what);

// The Array behind a handle that is alive; anything else is a fault.
Array* arrayOf(const mxArray* handle);
inline mxArray* handleOf(Array* array) { return reinterpret_cast<mxArray*>(array); }

std::size_t elementSize(Kind kind);
std::size_t elementCount(const std::vector<std::int32_t>& dims);
const char* classNameOf(Kind kind);

// A new top-level array of the kind and sizes, its elements zero.
Array* newArray(Kind kind, std::vector<std::int32_t> dims);
// A rows-by-columns struct array with the named fields, every value unset.
Array* newStruct(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount,
                 const char** fieldNames);
// Destroys a top-level array: frees it, its data and its values (a
// container's value is freed only with it).
void release(Array* array);
// Frees the array, its data and its values.
void freeTree(Array* array);
// Makes a value part of a container, which frees it.
void adopt(Array* value);

// The characters of a character array: writes `length` of them from its
// first element on (a fault beyond its elements), and reads them all, row
// by row.
void writeChars(Array* array, std::size_t length, const char* characters);
std::string readChars(const Array* array);

// Sets field `field` of element `index` of a struct array to `value`
// (null: unset); the struct takes the value over and frees the one it held.
void setFieldValue(Array* structArray, std::size_t field, std::int32_t index, Array* value);

// The host-call log: appends a line; "#k" for a block or array, "null".
void log(const std::string& line);
std::string nameOf(const void* handle);
void name(const void* handle);  // gives the handle the next number

// Logs a call of the host's own libraries (mx, mex) as the stand-in logs
// its own, always, this host keeping the log: logCall("mxGetData", array)
// appends "mxGetData #3".
template <class... Pieces>
void logCall(std::string_view name, const Pieces&... pieces) {
  log(standin::lineOf(name, pieces...).text());
}

}  // namespace recording::model
