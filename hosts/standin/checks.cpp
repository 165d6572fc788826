// The stand-in run-time's checks: the loop vector's count, the
// non-negative value, and the argument check of an input's class,
// complexity and size.  emlrtNonNegativeCheckR2012b(-2, site, frame) raises
// "EMLRT:runTime:NonNegativeSize" with the argument "-2"; the argument
// check of a 1-by-2 double where a scalar is asked for raises
// "EMLRT:runTime:WrongSize" with {"n", "1x1", "1x2"}.  An accepted real
// double scalar is noted with its value for the call's messages.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/emlrt.h"
#include "hosts/standin/backend.h"
#include "hosts/standin/boundary.h"
#include "hosts/standin/log.h"
#include "hosts/standin/state.h"

namespace {

using standin::Call;
using standin::guard;

std::string sizeText(const std::vector<std::int64_t>& dims) {
  std::string text;
  for (std::size_t i = 0; i < dims.size(); i++) {
    if (i > 0) text += "x";
    text += std::to_string(dims[i]);
  }
  return text;
}

// Sizes compared with trailing singleton dimensions beyond the second dropped.
std::vector<std::int64_t> normalSize(std::vector<std::int64_t> dims) {
  while (dims.size() < 2) dims.push_back(1);
  while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
  return dims;
}

// The argument check on an input looked at in full: raises at the first
// of class, complexity and size that is not the one asked for.
void checkInFull(const Call& call, std::string_view name, const mxArray* array,
                 const char* className, bool isComplex, std::uint32_t dimCount,
                 const std::uint32_t* sizes) {
  std::vector<std::int64_t> expected;
  if (dimCount == 0) {
    expected = {1, 1};
  } else {
    for (std::uint32_t i = 0; i < dimCount; i++) expected.push_back(sizes[i]);
  }
  expected = normalSize(expected);
  const std::string expectedSize = sizeText(expected);
  const standin::ArgumentCheck accepted{className, isComplex, expectedSize};
  const backend::Shape shape = backend::shapeOf(array);
  if (shape.className != className) {
    call.raise("EMLRT:runTime:WrongClass", {name, className, shape.className}, {}, &accepted);
  }
  if (shape.isComplex != isComplex) {
    call.raise("EMLRT:runTime:ComplexMismatch", {name}, {}, &accepted);
  }
  const std::vector<std::int64_t> actual = normalSize(shape.dims);
  if (actual != expected) {
    call.raise("EMLRT:runTime:WrongSize", {name, expectedSize, sizeText(actual)}, {}, &accepted);
  }
}

}  // namespace

extern "C" {

// The number of elements of first:step:last is 0 for an empty range (or a
// zero or NaN step) and floor((last - first) / step) + 1 otherwise.
void emlrtForLoopVectorCheckR2012b(double first, double step, double last, std::int32_t classCode,
                                   std::int32_t count, const ErrorSiteRecord* site,
                                   const RuntimeFrame* frame) {
  guard(__func__, frame, [&](const Call& call) {
    call.log(first, step, last, classCode, count);
    double elements = 0.0;
    const bool empty = !(step > 0.0 || step < 0.0) || std::isnan(first) || std::isnan(last) ||
                       (step > 0.0 && last < first) || (step < 0.0 && last > first);
    if (!empty) elements = std::floor((last - first) / step) + 1.0;
    if (elements != static_cast<double>(count)) call.raise("EMLRT:runTime:ForLoopVector", {}, site);
  });
}

double emlrtNonNegativeCheckR2012b(double value, const ValueCheckRecord* site,
                                   const RuntimeFrame* frame) {
  return guard(__func__, frame, [&](const Call& call) {
    call.log(value);
    if (value < 0.0) {
      call.raise("EMLRT:runTime:NonNegativeSize", {standin::numberText(value)}, site);
    }
    return value;
  });
}

// Class, then complexity, then size; dimCount 0 asks for a scalar, else
// `dims` holds dimCount unsigned 32-bit sizes.  The usual outcome, a scalar
// of the class and complexity asked for where a scalar is asked for, is
// found at a glance, with nothing made; any other input is looked at in
// full, and the first difference raised.  An accepted real double scalar is
// noted with its value for the call's messages.
void emlrtCheckBuiltInR2012b(const RuntimeFrame* frame, const ArgumentIdentifier* argument,
                             const mxArray* array, const char* className, bool isComplex,
                             std::uint32_t dimCount, const void* dims) {
  guard(__func__, frame, [&](const Call& call) {
    const char* name = argument != nullptr && argument->name != nullptr ? argument->name : "";
    call.log(name, array, className, isComplex ? "complex" : "real", dimCount);
    const std::uint32_t* sizes = static_cast<const std::uint32_t*>(dims);
    // A scalar is asked for by no sizes, or by sizes that are all 1.
    const bool scalar =
        std::all_of(sizes, sizes + dimCount, [](std::uint32_t size) { return size == 1; });
    if (!scalar || !backend::isScalarOf(array, className, isComplex))
      checkInFull(call, name, array, className, isComplex, dimCount, sizes);
    standin::CallFigures& figures = standin::detail::state().figures;
    if (scalar && !isComplex && std::string_view(className) == "double" &&
        figures.inputCount < figures.kMaxInputs) {
      figures.inputs[figures.inputCount++] = {name, backend::doubleValue(array)};
    }
  });
}

}  // extern "C"
