// The recording host's array model: arrays behind handles, their data and
// containment, and the numbering of the host-call log.  A struct's values
// are contained: destroying the struct frees them, so
//   s = newArray(kStruct, {1, 1}); setField(s, 0, "a", makeDouble(1));
//   release(s)   leaves no array and no data behind.
#include "hosts/recording/model.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace recording::model {

// Builds, links and frees the host's arrays, all registered in the one State that this function
// creates on first use and then hands out by reference. newArray enters an array in the registry
// and numbers it for the log, arrayOf accepts just registered handles, and freeTree takes both
// entries out again. Containment is a flag on the value: adopt sets it, setFieldValue stores the
// value, and release refuses an array that carries it. A broken rule ends in fault, which does not
// return, so code after a check can rely on it.
State& state() {
  static State s;
  return s;
}

void fault(const std::string& what) {
  std::fprintf(stderr, "recording host: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// The registry is searched by address alone, so a stale handle is rejected without reading the
// freed memory behind it.
Array* arrayOf(const mxArray* handle) {
  Array* array = reinterpret_cast<Array*>(const_cast<mxArray*>(handle));
  if (handle == nullptr) fault("a null array handle was used");
  if (state().arrays.count(array) == 0) fault("an array that does not exist was used");
  return array;
}

std::size_t elementSize(Kind kind) {
  // clang-format off
  switch (kind) {
    case Kind::kDouble:  return sizeof(double);
    case Kind::kChar:    return sizeof(std::uint16_t);
    case Kind::kLogical: return sizeof(bool);
    case Kind::kUint32:  return sizeof(std::uint32_t);
    case Kind::kInt32:   return sizeof(std::int32_t);
    // Cells and structs keep their values in vectors of pointers, so size 0 tells newArray to
    // allocate no data block for them.
    case Kind::kCell:
    case Kind::kStruct:  return 0;
  }
  // clang-format on
  return 0;
}

std::size_t elementCount(const std::vector<std::int32_t>& dims) {
  std::size_t count = 1;
  // Sizes {2, 3} give 6, {4, 0} give 0, and an empty list gives 1 because the product starts
  // there.
  for (std::int32_t d : dims) count *= d > 0 ? static_cast<std::size_t>(d) : 0u;
  return count;
}

const char* classNameOf(Kind kind) {
  // clang-format off
  switch (kind) {
    case Kind::kDouble:  return "double";
    case Kind::kChar:    return "char";
    case Kind::kLogical: return "logical";
    case Kind::kUint32:  return "uint32";
    case Kind::kInt32:   return "int32";
    case Kind::kCell:    return "cell";
    case Kind::kStruct:  return "struct";
  }
  // clang-format on
  return "unknown";
}

Array* newArray(Kind kind, std::vector<std::int32_t> dims) {
  for (std::int32_t d : dims) {
    if (d < 0) fault("an array of negative size was asked for");
  }
  Array* array = new Array{};
  array->kind = kind;
  array->dims = std::move(dims);
  // Counts from array->dims because the parameter was moved from just above.
  const std::size_t count = elementCount(array->dims);
  if (kind == Kind::kCell) array->cells.assign(count, nullptr);
  const std::size_t size = elementSize(kind);
  if (size > 0 && count > 0) {
    array->data = std::calloc(count, size);
    if (array->data == nullptr) fault("the host has no memory for an array");
    array->dataElements = count;
  }
  state().arrays.insert(array);
  name(array);
  return array;
}

Array* newStruct(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount,
                 const char** fieldNames) {
  Array* array = newArray(Kind::kStruct, {rows, columns});
  const std::size_t elements = elementCount(array->dims);
  for (std::int32_t f = 0; f < fieldCount; f++) {
    array->fieldNames.emplace_back(fieldNames[f]);
    // One list per field with one null per element: a 2-by-3 struct array with two fields gets two
    // lists of six.
    array->fieldValues.emplace_back(elements, nullptr);
  }
  return array;
}

void freeTree(Array* array) {
  for (Array* cell : array->cells) {
    if (cell != nullptr) freeTree(cell);
  }
  for (auto& values : array->fieldValues) {
    for (Array* value : values) {
      if (value != nullptr) freeTree(value);
    }
  }
  // Frees either the block from newArray or the one mxSetData put in its place.
  std::free(array->data);
  state().arrays.erase(array);
  state().names.erase(array);
  delete array;
}

// A container's value goes only with the container.  (An alias of it that
// the module gives a container is the run-time's to count: the module's
// destroy of the other reference never reaches the host.)
void release(Array* array) {
  if (array->contained) fault("an array owned by a struct or cell was destroyed");
  freeTree(array);
}

void adopt(Array* value) {
  if (value->contained) fault("a value was given to a second struct or cell");
  value->contained = true;
}

void writeChars(Array* array, std::size_t length, const char* characters) {
  if (array->kind != Kind::kChar) fault("characters were written to an array that is no char");
  if (length > array->dataElements) {
    fault(std::to_string(length) + " characters were written to a char array of " +
          std::to_string(array->dataElements));
  }
  std::uint16_t* units = static_cast<std::uint16_t*>(array->data);
  // The unsigned char step keeps bytes from 0x80 up from being sign-extended where char is signed:
  // 0xE9 is stored as 0x00E9, not 0xFFE9.
  for (std::size_t i = 0; i < length; i++) units[i] = static_cast<unsigned char>(characters[i]);
}

std::string readChars(const Array* array) {
  if (array->kind != Kind::kChar) return "";
  const std::size_t rows = array->dims.empty() ? 0 : static_cast<std::size_t>(array->dims[0]);
  const std::size_t count = elementCount(array->dims);
  const std::size_t columns = rows == 0 ? 0 : count / rows;
  const std::uint16_t* units = static_cast<const std::uint16_t*>(array->data);
  std::string text;
  for (std::size_t i = 0; i < rows; i++) {
    // Elements are stored column by column, so neighbours in a row lie `rows` units apart: with
    // dims {2, 3} and units a d b e c f, the first row reads indices 0, 2 and 4, and the text is
    // "abcdef".
    for (std::size_t j = 0; j < columns; j++) text += static_cast<char>(units[i + j * rows]);
  }
  return text;
}

void setFieldValue(Array* structArray, std::size_t field, std::int32_t index, Array* value) {
  if (structArray->kind != Kind::kStruct) fault("a field was set on an array that is no struct");
  if (field >= structArray->fieldNames.size()) {
    fault("field number " + std::to_string(field) + " does not exist");
  }
  const std::size_t elements = elementCount(structArray->dims);
  if (index < 0 || static_cast<std::size_t>(index) >= elements) {
    fault("struct element " + std::to_string(index) + " of " + std::to_string(elements) +
          " does not exist");
  }
  Array*& slot = structArray->fieldValues[field][static_cast<std::size_t>(index)];
  // Adopting first means that giving the slot the value it already holds faults here, before
  // freeTree could free that value and leave the slot dangling.
  if (value != nullptr) adopt(value);
  if (slot != nullptr) freeTree(slot);
  slot = value;
}

void log(const std::string& line) { state().log.push_back(line); }

std::string nameOf(const void* handle) {
  if (handle == nullptr) return "null";
  const auto known = state().names.find(handle);
  // Handles that were never numbered, and arrays already freed, have no entry.
  if (known == state().names.end()) return "?";
  return "#" + std::to_string(known->second);
}

void name(const void* handle) { state().names[handle] = ++state().lastName; }

}  // namespace recording::model
