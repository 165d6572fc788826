// The stand-in run-time's arrays: creation, slots, aliases, sizes and the
// fields of the properties report, each handed to the array back end.  E.g.
//   emlrtCreateString("double") is a 1-by-6 char array "double";
//   emlrtAssign(&slot, a) puts a into slot; emlrtDestroyArray(&slot) frees
//   it and nulls slot.  A negative size raises the non-negative-size error.
#include <cstdint>
#include <cstring>
#include <string>

#include "host/emlrt.h"
#include "hosts/standin/backend.h"
#include "hosts/standin/boundary.h"
#include "hosts/standin/internal.h"

namespace {

void trace(const std::string& line) { backend::trace(line); }

std::string sizesText(std::int32_t dimCount, const std::int32_t* dims) {
  std::string text;
  for (std::int32_t i = 0; i < dimCount; i++) text += (i > 0 ? "x" : "") + std::to_string(dims[i]);
  return text;
}

// No array is made or resized to a negative size: that raises the
// run-time's non-negative-size error (no frame, so no chain or position).
void checkSizes(const char* origin, std::int32_t dimCount, const std::int32_t* dims) {
  for (std::int32_t i = 0; i < dimCount; i++) {
    if (dims[i] < 0) {
      standin::detail::raiseReport([&] {
        return standin::detail::makeReport(origin, "EMLRT:runTime:NonNegativeSize",
                                           {std::to_string(dims[i])}, nullptr, nullptr);
      });
    }
  }
}

// A further reference, noted so that a raise destroys it if the module
// has not; `call` names the run-time call in the log.
const mxArray* takeAlias(const char* call, const mxArray* array) {
  standin::detail::makeRoomForAlias();
  const mxArray* alias = backend::alias(array);
  standin::detail::noteAlias(alias);
  if (backend::tracing()) {
    trace(std::string(call) + " " + backend::traceName(array) + " -> " + backend::traceName(alias));
  }
  return alias;
}

}  // namespace

using standin::guard;

extern "C" {

mxArray* emlrtCreateCharArray(std::int32_t dimCount, const std::int32_t* dims) {
  return guard(__func__, nullptr, [&] {
    checkSizes("emlrtCreateCharArray", dimCount, dims);
    mxArray* array = backend::createChar(dimCount, dims);
    if (backend::tracing()) {
      trace("emlrtCreateCharArray " + sizesText(dimCount, dims) + " -> " +
            backend::traceName(array));
    }
    return array;
  });
}

void emlrtInitCharArrayR2013a(const RuntimeFrame* frame, std::int32_t length, const mxArray* array,
                              const char* characters) {
  guard(__func__, frame, [&] {
    if (backend::tracing()) {
      trace("emlrtInitCharArrayR2013a " + backend::traceName(array) + " \"" +
            std::string(characters, length > 0 ? static_cast<std::size_t>(length) : 0u) + "\"");
    }
    backend::setChars(const_cast<mxArray*>(array), length, characters);
  });
}

mxArray* emlrtCreateString(const char* text) {
  return guard(__func__, nullptr, [&] {
    const std::int32_t dims[2] = {1, static_cast<std::int32_t>(std::strlen(text))};
    mxArray* array = backend::createChar(2, dims);
    backend::setChars(array, dims[1], text);
    if (backend::tracing()) {
      trace(std::string("emlrtCreateString \"") + text + "\" -> " + backend::traceName(array));
    }
    return array;
  });
}

// Real arrays only: the module asks for complexity 0 throughout.
mxArray* emlrtCreateNumericArray(std::int32_t dimCount, const std::int32_t* dims,
                                 std::int32_t classCode, std::int32_t complexity) {
  return guard(__func__, nullptr, [&] {
    checkSizes("emlrtCreateNumericArray", dimCount, dims);
    mxArray* array = backend::createNumeric(dimCount, dims, classCode);
    if (backend::tracing()) {
      trace("emlrtCreateNumericArray " + sizesText(dimCount, dims) + " " +
            std::to_string(classCode) + " " + std::to_string(complexity) + " -> " +
            backend::traceName(array));
    }
    return array;
  });
}

mxArray* emlrtCreateNumericMatrix(std::int32_t rows, std::int32_t columns, std::int32_t classCode,
                                  std::int32_t complexity) {
  return guard(__func__, nullptr, [&] {
    const std::int32_t dims[2] = {rows, columns};
    checkSizes("emlrtCreateNumericMatrix", 2, dims);
    mxArray* array = backend::createNumeric(2, dims, classCode);
    if (backend::tracing()) {
      trace("emlrtCreateNumericMatrix " + sizesText(2, dims) + " " + std::to_string(classCode) +
            " " + std::to_string(complexity) + " -> " + backend::traceName(array));
    }
    return array;
  });
}

mxArray* emlrtCreateCellMatrix(std::int32_t rows, std::int32_t columns) {
  return guard(__func__, nullptr, [&] {
    const std::int32_t dims[2] = {rows, columns};
    checkSizes("emlrtCreateCellMatrix", 2, dims);
    mxArray* array = backend::createCell(rows, columns);
    if (backend::tracing()) {
      trace("emlrtCreateCellMatrix " + sizesText(2, dims) + " -> " + backend::traceName(array));
    }
    return array;
  });
}

mxArray* emlrtCreateStructMatrix(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount,
                                 const char** fieldNames) {
  return guard(__func__, nullptr, [&] {
    const std::int32_t dims[2] = {rows, columns};
    checkSizes("emlrtCreateStructMatrix", 2, dims);
    mxArray* array = backend::createStruct(rows, columns, fieldCount, fieldNames);
    if (backend::tracing()) {
      trace("emlrtCreateStructMatrix " + sizesText(2, dims) + " " + std::to_string(fieldCount) +
            " -> " + backend::traceName(array));
    }
    return array;
  });
}

void emlrtAssign(const mxArray** slot, const mxArray* array) {
  guard(__func__, nullptr, [&] {
    if (backend::tracing()) trace("emlrtAssign " + backend::traceName(array));
    *slot = array;
  });
}

const mxArray* emlrtAlias(const mxArray* array) {
  return guard(__func__, nullptr, [&] { return takeAlias("emlrtAlias", array); });
}

const mxArray* emlrtAliasP(const mxArray* array) {
  return guard(__func__, nullptr, [&] { return takeAlias("emlrtAliasP", array); });
}

void emlrtDestroyArray(const mxArray** slot) {
  guard(__func__, nullptr, [&] {
    if (backend::tracing()) trace("emlrtDestroyArray " + backend::traceName(*slot));
    if (*slot != nullptr) {
      standin::detail::forgetMessage(*slot);
      standin::detail::forgetAlias(*slot);
      backend::destroy(*slot);
    }
    *slot = nullptr;
  });
}

void emlrtSetDimensions(mxArray* array, const std::int32_t* dims, std::int32_t dimCount) {
  guard(__func__, nullptr, [&] {
    if (backend::tracing()) {
      trace("emlrtSetDimensions " + backend::traceName(array) + " " + sizesText(dimCount, dims));
    }
    checkSizes("emlrtSetDimensions", dimCount, dims);
    backend::setDimensions(array, dimCount, dims);
  });
}

mxArray* emlrtReturnArrayR2009a(const mxArray* array) {
  return guard(__func__, nullptr, [&] {
    if (backend::tracing()) trace("emlrtReturnArrayR2009a " + backend::traceName(array));
    return backend::returnArray(const_cast<mxArray*>(array));
  });
}

void emlrtAddField(const mxArray* structArray, const mxArray* value, const char* fieldName,
                   std::int32_t index) {
  guard(__func__, nullptr, [&] {
    if (backend::tracing()) {
      trace("emlrtAddField " + backend::traceName(structArray) + " " + backend::traceName(value) +
            " " + fieldName + " " + std::to_string(index));
    }
    backend::setField(const_cast<mxArray*>(structArray), index, fieldName,
                      const_cast<mxArray*>(value));
  });
}

// The names captured in the table need no rewriting here: the slot keeps
// the array it holds.
void emlrtNameCapturePostProcessR2013b(const mxArray** slot) {
  guard(__func__, nullptr, [&] {
    if (backend::tracing()) {
      trace("emlrtNameCapturePostProcessR2013b " + backend::traceName(*slot));
    }
  });
}

}  // extern "C"
