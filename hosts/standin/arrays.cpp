// The stand-in run-time's arrays: creation, slots, aliases, sizes and the
// fields of the properties report, each handed to the array back end.  E.g.
//   emlrtCreateString("double") is a 1-by-6 char array "double";
//   emlrtAssign(&slot, a) puts a into slot; emlrtDestroyArray(&slot) frees
//   it and nulls slot.  A negative size raises the non-negative-size error.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/emlrt.h"
#include "hosts/standin/backend.h"
#include "hosts/standin/boundary.h"
#include "hosts/standin/internal.h"
#include "hosts/standin/log.h"
#include "hosts/standin/state.h"

namespace {

using standin::Call;
using standin::Quoted;
using standin::Sizes;

// No array is made or resized to a negative size: that raises the
// run-time's non-negative-size error (no frame, so no chain or position).
void checkSizes(const Call& call, std::int32_t dimCount, const std::int32_t* dims) {
  for (std::int32_t i = 0; i < dimCount; i++) {
    if (dims[i] < 0) call.raise("EMLRT:runTime:NonNegativeSize", {std::to_string(dims[i])});
  }
}

// A further reference (the array itself, counted once more), which a raise
// drops if the module has not destroyed it.
const mxArray* takeAlias(const Call& call, const mxArray* array) {
  const mxArray* alias = standin::detail::takeAlias(array);
  call.log(array, "->", alias);
  return alias;
}

}  // namespace

using standin::guard;

extern "C" {

mxArray* emlrtCreateCharArray(std::int32_t dimCount, const std::int32_t* dims) {
  return guard(__func__, nullptr, [&](const Call& call) {
    checkSizes(call, dimCount, dims);
    mxArray* array = backend::createChar(dimCount, dims);
    call.log(Sizes{dimCount, dims}, "->", array);
    return array;
  });
}

void emlrtInitCharArrayR2013a(const RuntimeFrame* frame, std::int32_t length, const mxArray* array,
                              const char* characters) {
  guard(__func__, frame, [&](const Call& call) {
    call.log(array, Quoted{{characters, length > 0 ? static_cast<std::size_t>(length) : 0u}});
    backend::setChars(const_cast<mxArray*>(array), length, characters);
  });
}

mxArray* emlrtCreateString(const char* text) {
  return guard(__func__, nullptr, [&](const Call& call) {
    const std::int32_t dims[2] = {1, static_cast<std::int32_t>(std::strlen(text))};
    mxArray* array = backend::createChar(2, dims);
    backend::setChars(array, dims[1], text);
    call.log(Quoted{text}, "->", array);
    return array;
  });
}

// Real arrays only: the module asks for complexity 0 throughout.
mxArray* emlrtCreateNumericArray(std::int32_t dimCount, const std::int32_t* dims,
                                 std::int32_t classCode, std::int32_t complexity) {
  return guard(__func__, nullptr, [&](const Call& call) {
    checkSizes(call, dimCount, dims);
    mxArray* array = backend::createNumeric(dimCount, dims, classCode);
    call.log(Sizes{dimCount, dims}, classCode, complexity, "->", array);
    return array;
  });
}

mxArray* emlrtCreateNumericMatrix(std::int32_t rows, std::int32_t columns, std::int32_t classCode,
                                  std::int32_t complexity) {
  return guard(__func__, nullptr, [&](const Call& call) {
    const std::int32_t dims[2] = {rows, columns};
    checkSizes(call, 2, dims);
    mxArray* array = backend::createNumeric(2, dims, classCode);
    call.log(Sizes{2, dims}, classCode, complexity, "->", array);
    return array;
  });
}

mxArray* emlrtCreateCellMatrix(std::int32_t rows, std::int32_t columns) {
  return guard(__func__, nullptr, [&](const Call& call) {
    const std::int32_t dims[2] = {rows, columns};
    checkSizes(call, 2, dims);
    mxArray* array = backend::createCell(rows, columns);
    call.log(Sizes{2, dims}, "->", array);
    return array;
  });
}

mxArray* emlrtCreateStructMatrix(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount,
                                 const char** fieldNames) {
  return guard(__func__, nullptr, [&](const Call& call) {
    const std::int32_t dims[2] = {rows, columns};
    checkSizes(call, 2, dims);
    mxArray* array = backend::createStruct(rows, columns, fieldCount, fieldNames);
    call.log(Sizes{2, dims}, fieldCount, "->", array);
    return array;
  });
}

void emlrtAssign(const mxArray** slot, const mxArray* array) {
  guard(__func__, nullptr, [&](const Call& call) {
    call.log(array);
    *slot = array;
  });
}

const mxArray* emlrtAlias(const mxArray* array) {
  return guard(__func__, nullptr, [&](const Call& call) { return takeAlias(call, array); });
}

const mxArray* emlrtAliasP(const mxArray* array) {
  return guard(__func__, nullptr, [&](const Call& call) { return takeAlias(call, array); });
}

void emlrtDestroyArray(const mxArray** slot) {
  guard(__func__, nullptr, [&](const Call& call) {
    call.log(*slot);
    if (*slot != nullptr) standin::detail::destroyReference(*slot);
    *slot = nullptr;
  });
}

void emlrtSetDimensions(mxArray* array, const std::int32_t* dims, std::int32_t dimCount) {
  guard(__func__, nullptr, [&](const Call& call) {
    call.log(array, Sizes{dimCount, dims});
    checkSizes(call, dimCount, dims);
    backend::setDimensions(array, dimCount, dims);
  });
}

// A failure while the back end hands the array to the host is noted as the
// return's, for the out-of-memory message.
mxArray* emlrtReturnArrayR2009a(const mxArray* array) {
  return guard(__func__, nullptr, [&](const Call& call) {
    call.log(array);
    standin::CallFigures& figures = standin::detail::state().figures;
    figures.returning = true;
    mxArray* returned = backend::returnArray(const_cast<mxArray*>(array));
    figures.returning = false;
    return returned;
  });
}

void emlrtAddField(const mxArray* structArray, const mxArray* value, const char* fieldName,
                   std::int32_t index) {
  guard(__func__, nullptr, [&](const Call& call) {
    call.log(structArray, value, fieldName, index);
    backend::setField(const_cast<mxArray*>(structArray), index, fieldName,
                      const_cast<mxArray*>(value));
  });
}

// The names captured in the table need no rewriting here: the slot keeps
// the array it holds.
void emlrtNameCapturePostProcessR2013b(const mxArray** slot) {
  guard(__func__, nullptr, [&](const Call& call) { call.log(*slot); });
}

}  // extern "C"
