// The properties tests' helpers over the recording host's inspection calls,
// e.g. describe(uint32 scalar 7) is "uint32 1x1 7" and describe(an empty
// 0-by-1 cell) is "cell 0x1".
#include "tests/properties/reading.h"

#include <algorithm>
#include <string>

namespace {

// The separator depends on whether the text is still empty, so none leads: sizes 104 and 1 give
// "104x1".
std::string sizesText(const mxArray* array) {
  std::string text;
  for (std::int32_t d : recording::dims(array))
    text += (text.empty() ? "" : "x") + std::to_string(d);
  return text;
}

// Multiplies the sizes, starting from 1. A negative size counts as 0, since the cast to an
// unsigned type would otherwise turn it into a huge count; 0x1 gives 0, so loops over the elements
// do not run.
std::size_t elementCount(const mxArray* array) {
  std::size_t count = 1;
  for (std::int32_t d : recording::dims(array)) count *= static_cast<std::size_t>(std::max(d, 0));
  return count;
}

}  // namespace

std::string describe(const mxArray* array) {
  const std::string kind = recording::className(array);
  std::string text = kind + " " + sizesText(array);
  const std::size_t count = elementCount(array);
  if (kind == "char") return text + " \"" + recording::text(array) + "\"";
  // Reads a single value whatever the sizes say, unlike the double and logical branches, which
  // print every element.
  if (kind == "uint32") return text + " " + std::to_string(recording::uint32Value(array));
  if (kind == "double") {
    // std::to_string keeps six decimals: 2.0 prints as "2.000000", and doubles that differ only
    // beyond that give equal text.
    for (std::size_t i = 0; i < count; i++)
      text += " " + std::to_string(recording::doubleData(array)[i]);
    return text;
  }
  if (kind == "logical") {
    for (bool value : recording::logicalData(array)) text += value ? " 1" : " 0";
    return text;
  }
  // Any other class, cells included, ends here with class and sizes only, so two cells of equal
  // size read the same whatever they hold.
  if (kind != "struct") return text;
  const std::vector<std::string> names = recording::fieldNames(array);
  for (std::size_t i = 0; i < count; i++) {
    text += " {";
    for (const std::string& name : names) {
      const mxArray* value = recording::field(array, static_cast<std::int32_t>(i), name);
      text += name + ": " + (value != nullptr ? describe(value) : "unset") + ", ";
    }
    text += "}";
  }
  return text;
}

// Recurses through struct fields only; a cell adds its own handle but not those of its contents.
std::set<const mxArray*> handlesOf(const mxArray* array) {
  std::set<const mxArray*> handles{array};
  if (recording::className(array) != "struct") return handles;
  const std::size_t count = elementCount(array);
  for (const std::string& name : recording::fieldNames(array)) {
    for (std::size_t i = 0; i < count; i++) {
      const mxArray* value = recording::field(array, static_cast<std::int32_t>(i), name);
      if (value == nullptr) continue;
      const std::set<const mxArray*> below = handlesOf(value);
      handles.insert(below.begin(), below.end());
    }
  }
  return handles;
}

// EXPECT rather than ASSERT, which cannot return from a function with a value: the test goes on
// after the failure, so callers must check for null.
const mxArray* fieldOf(const mxArray* structArray, std::int32_t index, const std::string& name) {
  const mxArray* value = recording::field(structArray, index, name);
  EXPECT_NE(value, nullptr) << "field " << name << " of element " << index
                            << " is missing or unset";
  return value;
}

std::vector<Row> rowsOf(const mxArray* table) {
  std::vector<Row> rows;
  const std::int32_t count = static_cast<std::int32_t>(elementCount(table));
  auto textOf = [&](std::int32_t i, const char* name) {
    const mxArray* value = fieldOf(table, i, name);
    return value != nullptr && recording::className(value) == "char" ? recording::text(value)
                                                                     : std::string("<not char>");
  };
  // A missing or wrongly typed field yields a fixed fallback, as in textOf, so the row is still
  // built and its neighbours keep their indices.
  auto uint32Of = [&](std::int32_t i, const char* name) {
    const mxArray* value = fieldOf(table, i, name);
    return value != nullptr && recording::className(value) == "uint32"
               ? recording::uint32Value(value)
               : 0xDEADBEEFu;
  };
  for (std::int32_t i = 0; i < count; i++) {
    // The values fill Row by position: four strings, then four integers. Swapping two of the same
    // type would still compile.
    rows.push_back({textOf(i, "context"), textOf(i, "name"), textOf(i, "dominantType"),
                    textOf(i, "resolved"), uint32Of(i, "fileTimeLo"), uint32Of(i, "fileTimeHi"),
                    uint32Of(i, "mFileTimeLo"), uint32Of(i, "mFileTimeHi")});
  }
  return rows;
}
