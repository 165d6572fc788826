// The recording host's array library (libmx) over its array model, each
// call written to the host-call log: mxCreateDoubleScalar(2) logs
// "mxCreateDoubleScalar 2 -> #7"; mxSetData(a, block) makes that very block
// a's elements, so block leaves liveBlocks() and is freed with a.
#include "host/mx.h"

#include <cstring>
#include <limits>

#include "hosts/recording/model.h"
#include "hosts/standin/log.h"

namespace model = recording::model;
using model::Array;
using model::Kind;

extern "C" {

double mxGetNaN(void) {
  model::logCall(__func__);
  return std::numeric_limits<double>::quiet_NaN();
}

double mxGetInf(void) {
  model::logCall(__func__);
  return std::numeric_limits<double>::infinity();
}

void* mxGetData(const mxArray* array) {
  model::logCall(__func__, array);
  return model::arrayOf(array)->data;
}

// The block must be a live block of the run-time allocator (or null, for an
// array without elements); the array's former data is freed.
void mxSetData(mxArray* handle, void* storage) {
  model::logCall(__func__, handle, storage);
  Array* array = model::arrayOf(handle);
  model::State& s = model::state();
  std::size_t bytes = 0;
  if (storage != nullptr) {
    const auto known = s.live.find(storage);
    if (known == s.live.end()) model::fault("mxSetData was given a block that is not live");
    bytes = known->second;
    s.live.erase(known);
  }
  if (array->data != storage) std::free(array->data);
  array->data = storage;
  array->handedOver = storage;
  const std::size_t size = model::elementSize(array->kind);
  array->dataElements = size > 0 ? bytes / size : 0;
}

mxArray* mxCreateStructMatrix_700(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount,
                                  const char** fieldNames) {
  Array* array = model::newStruct(rows, columns, fieldCount, fieldNames);
  model::logCall(__func__, rows, columns, fieldCount, "->", array);
  return model::handleOf(array);
}

void mxSetFieldByNumber_700(mxArray* structArray, std::int32_t index, std::int32_t fieldNumber,
                            mxArray* value) {
  model::logCall(__func__, structArray, index, fieldNumber, value);
  if (fieldNumber < 0)
    model::fault("field number " + std::to_string(fieldNumber) + " does not exist");
  model::setFieldValue(model::arrayOf(structArray), static_cast<std::size_t>(fieldNumber), index,
                       value != nullptr ? model::arrayOf(value) : nullptr);
}

mxArray* mxCreateString(const char* text) {
  const std::size_t length = std::strlen(text);
  Array* array = model::newArray(Kind::kChar, {1, static_cast<std::int32_t>(length)});
  model::writeChars(array, length, text);
  model::logCall(__func__, standin::Quoted{text}, "->", array);
  return model::handleOf(array);
}

mxArray* mxCreateDoubleScalar(double value) {
  Array* array = model::newArray(Kind::kDouble, {1, 1});
  *static_cast<double*>(array->data) = value;
  model::logCall(__func__, value, "->", array);
  return model::handleOf(array);
}

mxArray* mxCreateLogicalMatrix_700(std::int32_t rows, std::int32_t columns) {
  Array* array = model::newArray(Kind::kLogical, {rows, columns});
  model::logCall(__func__, rows, columns, "->", array);
  return model::handleOf(array);
}

}  // extern "C"
