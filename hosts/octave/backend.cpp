// The array back end of the stand-in run-time over GNU Octave's own arrays:
// arrays are Octave mxArrays, blocks are blocks.h's to decide, a returned
// result is handover.h's to give Octave, and a raise becomes an Octave
// error carrying the report's identifier, its sentence and the module's
// positions followed by the caller's frames, e.g. from a function f at
// line 3, column 5:
//   compositionList_mex(1, Inf)  ->  err.identifier "Coder:MATLAB:pmaxsize",
//   err.stack(1) colon.m 404:15, then colon 283, 79, 21, compositionList 16,
//   then f 3:5 and f's own callers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <optional>
#include <string>
#include <vector>

// The run-time's opaque array handle is Octave's class mxArray: declared
// first, it is the one that Octave's array calls take.
// clang-format off
#include "hosts/standin/backend.h"
#include "hosts/octave/blocks.h"
#include "hosts/octave/handover.h"

#include <octave/octave-config.h>
#include <octave/error.h>
#include <octave/interpreter.h>
#include <octave/mexproto.h>
#include <octave/pt-eval.h>
#include <octave/quit.h>
// clang-format on

namespace backend {
namespace {

// Sizes of the run-time (32-bit) as the host's (64-bit), held in place up
// to kInPlace of them, so that the usual array is made without a vector.
class HostSizes {
 public:
  HostSizes(std::int32_t dimCount, const std::int32_t* dims)
      : count_(dimCount > 0 ? static_cast<std::size_t>(dimCount) : 0) {
    if (count_ > kInPlace) more_.resize(count_);
    mwSize* sizes = count_ > kInPlace ? more_.data() : inPlace_;
    for (std::size_t i = 0; i < count_; i++) sizes[i] = dims[i];
  }
  const mwSize* data() const { return count_ > kInPlace ? more_.data() : inPlace_; }
  mwSize size() const { return static_cast<mwSize>(count_); }

 private:
  static constexpr std::size_t kInPlace = 4;
  std::size_t count_;
  mwSize inPlace_[kInPlace];
  std::vector<mwSize> more_;
};

mxClassID hostClass(std::int32_t classCode) {
  // clang-format off
  switch (classCode) {
    case kDoubleClass:  return mxDOUBLE_CLASS;
    case kUint32Class:  return mxUINT32_CLASS;
    default:            return static_cast<mxClassID>(classCode);
  }
  // clang-format on
}

// A stack entry for a chain site: a site names a line, never a column.
constexpr int kNoColumn = -1;

}  // namespace

// ---- Memory. ----------------------------------------------------------------

void* allocate(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  return blocks::allocate(bytes, zeroed, writtenAtOnce);
}

void release(void* block) { blocks::release(block); }

// ---- Arrays. ----------------------------------------------------------------

// Octave gives even an empty array an element block (of no bytes), and
// mxSetData, as the host's, does not free the block it replaces: the result
// array, created 0x0 and then given the result's block, would leave one
// block behind per call.  An empty array here holds no block at all.
mxArray* createNumeric(std::int32_t dimCount, const std::int32_t* dims, std::int32_t classCode) {
  mxArray* array = nullptr;
  if (dimCount == 2) {  // Octave makes a matrix without copying a size vector
    array = mxCreateNumericMatrix(static_cast<mwSize>(dims[0]), static_cast<mwSize>(dims[1]),
                                  hostClass(classCode), mxREAL);
  } else {
    const HostSizes sizes(dimCount, dims);
    array = mxCreateNumericArray(sizes.size(), sizes.data(), hostClass(classCode), mxREAL);
  }
  if (mxGetNumberOfElements(array) == 0) {
    mxFree(mxGetData(array));
    mxSetData(array, nullptr);
  }
  return array;
}

mxArray* createChar(std::int32_t dimCount, const std::int32_t* dims) {
  const HostSizes sizes(dimCount, dims);
  return mxCreateCharArray(sizes.size(), sizes.data());
}

mxArray* createCell(std::int32_t rows, std::int32_t columns) {
  return mxCreateCellMatrix(rows, columns);
}

mxArray* createStruct(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount,
                      const char** fieldNames) {
  return mxCreateStructMatrix(rows, columns, fieldCount, fieldNames);
}

void setField(mxArray* structArray, std::int32_t index, const char* fieldName, mxArray* value) {
  int field = mxGetFieldNumber(structArray, fieldName);
  if (field < 0) field = mxAddField(structArray, fieldName);
  mxSetFieldByNumber(structArray, index, field, value);
}

// Two sizes for a two-dimensional array are set in place (mxSetDimensions
// would make the array a new size vector).
void setDimensions(mxArray* array, std::int32_t dimCount, const std::int32_t* dims) {
  if (dimCount == 2 && mxGetNumberOfDimensions(array) == 2) {
    mxSetM(array, static_cast<mwSize>(dims[0]));
    mxSetN(array, static_cast<mwSize>(dims[1]));
    return;
  }
  const HostSizes sizes(dimCount, dims);
  mxSetDimensions(array, sizes.data(), sizes.size());
}

void* data(const mxArray* array) { return mxGetData(array); }

void setChars(mxArray* array, std::int32_t length, const char* characters) {
  mxChar* target = mxGetChars(array);
  for (std::int32_t i = 0; i < length; i++) target[i] = characters[i];
}

// The stand-in counts the aliases, which are the very array (Octave's
// mxDuplicateArray would copy the elements, three times over for each
// input, before a large input of the wrong size is rejected): only the
// last reference comes here.
void destroy(const mxArray* array) {
  blocks::releaseWithArray(array);
  mxDestroyArray(const_cast<mxArray*>(array));
}

mxArray* returnArray(mxArray* array) { return handover::resultForOctave(array); }

namespace {

// The class of an array as the host names it.  The class codes are fixed
// by the MEX interface, while mxGetClassName's answer is not: Octave 11.3
// gives null for every array that the MEX file made itself (the message
// calls' char arrays among them).  Only a class without a fixed code (a
// class of the user's) is asked by name; fixedClassName gives null for it.
const char* fixedClassName(const mxArray* array) {
  // clang-format off
  switch (mxGetClassID(array)) {
    case mxCELL_CLASS:      return "cell";
    case mxSTRUCT_CLASS:    return "struct";
    case mxLOGICAL_CLASS:   return "logical";
    case mxCHAR_CLASS:      return "char";
    case mxDOUBLE_CLASS:    return "double";
    case mxSINGLE_CLASS:    return "single";
    case mxINT8_CLASS:      return "int8";
    case mxUINT8_CLASS:     return "uint8";
    case mxINT16_CLASS:     return "int16";
    case mxUINT16_CLASS:    return "uint16";
    case mxINT32_CLASS:     return "int32";
    case mxUINT32_CLASS:    return "uint32";
    case mxINT64_CLASS:     return "int64";
    case mxUINT64_CLASS:    return "uint64";
    case mxFUNCTION_CLASS:  return "function_handle";
    default:                return nullptr;
  }
  // clang-format on
}

std::string classNameOf(const mxArray* array) {
  if (const char* fixed = fixedClassName(array)) return fixed;
  const char* name = mxGetClassName(array);
  return name != nullptr ? name : "unknown";
}

}  // namespace

Shape shapeOf(const mxArray* array) {
  Shape shape;
  shape.className = classNameOf(array);
  // A sparse double holds only its non-zeros, so it is not the full double
  // whose first element the module reads.
  if (mxIsSparse(array)) shape.className = "sparse " + shape.className;
  shape.isComplex = mxIsComplex(array);
  const mwSize dimCount = mxGetNumberOfDimensions(array);
  const mwSize* dims = mxGetDimensions(array);
  shape.dims.assign(dims, dims + dimCount);
  return shape;
}

// Octave's own type answers mxGetNumberOfElements, mxIsDouble, mxIsSparse
// and mxIsComplex directly, while mxGetClassID compares the class's name and
// the sizes of an input are copied on asking (mxIsScalar and mxGetM copy
// them, mxGetDimensions keeps a copy): one element is a scalar's every size.
bool isScalarOf(const mxArray* array, std::string_view className, bool isComplex) {
  if (mxGetNumberOfElements(array) != 1 || mxIsSparse(array)) return false;
  const bool ofClass = className == "double"
                           ? static_cast<bool>(mxIsDouble(array))
                           : fixedClassName(array) != nullptr && className == fixedClassName(array);
  return ofClass && static_cast<bool>(mxIsComplex(array)) == isComplex;
}

double doubleValue(const mxArray* array) { return mxGetScalar(array); }

std::string textOf(const mxArray* array) {
  const mxChar* characters = mxGetChars(array);
  const std::size_t count = mxGetNumberOfElements(array);
  const std::size_t rows = mxGetM(array);
  if (characters == nullptr || count == 0 || rows == 0) return std::string();
  const std::size_t columns = count / rows;
  std::string text;
  text.reserve(count);
  for (std::size_t r = 0; r < rows; r++)
    for (std::size_t c = 0; c < columns; c++) text += characters[r + c * rows];  // column-major
  return text;
}

// ---- Reporting. ---------------------------------------------------------------

namespace {

// The frames Octave gives an error raised in a MEX file here: the function
// or script that called the module, then its callers, each with its line
// and column (the MEX file itself is not among them).
std::list<octave::frame_info> callerFrames() {
  octave::interpreter* interpreter = octave::interpreter::the_interpreter();
  if (interpreter == nullptr) return {};
  return interpreter->get_evaluator().backtrace_info();
}

}  // namespace

// The stack lists the failing operation's position first, then the chain's
// sites from the innermost outward, then the caller's frames: what err.stack
// shows, top entry first.  The innermost site is often the very line of the
// position (the frame of colon 404 raises at colon 404:15); the position
// then stands for both.  The blocks that arrays of the call still hold go
// first, before anything that could fail.
void raise(const Report& report) {
  blocks::releaseHeldByArrays();
  std::list<octave::frame_info> stack;
  auto site = report.chain.rbegin();
  if (report.hasPosition) {
    const Position& at = report.position;
    stack.emplace_back(at.sourcePath, at.functionName, at.line, at.column);
    if (site != report.chain.rend() && (*site)->line == at.line &&
        at.functionName == (*site)->functionName && at.sourcePath == (*site)->sourcePath)
      ++site;
  }
  for (; site != report.chain.rend(); ++site)
    stack.emplace_back((*site)->sourcePath, (*site)->functionName, (*site)->line, kNoColumn);
  stack.splice(stack.end(), callerFrames());
  throw octave::execution_exception("error", report.identifier, report.text, stack);
}

// A warning the user has made an error (warning("error", id)) comes back
// as Octave's error from inside the call.  It goes back to the stand-in,
// which releases what the brackets hold before raising it, or the next
// call's raise would release the stale registrations of this one.
std::optional<Report> warn(const Report& report) {
  try {
    warning_with_id(report.identifier.c_str(), "%s", report.text.c_str());
  } catch (const octave::execution_exception& error) {
    Report raised = report;
    raised.identifier = error.identifier();
    raised.text = error.message();
    return raised;
  }
  return std::nullopt;
}

void observeCall(const Report&) {}

// Octave keeps no host-call log: the stand-in never formats a line here.
const bool kKeepsLog = false;
void appendLog(const std::string&) {}
std::string logName(const void*) { return std::string(); }

}  // namespace backend
