// The recording host's test API: reset, the records, memory accounting and
// failure injection, exit routines, inputs for the gateway and inspection.
//   recording::reset(); recording::failAllocation(2);
//   emlrtMallocMex(8) is a block, the next emlrtMallocMex(8) is null.
#include "hosts/recording/recording.h"

#include <cstdlib>
#include <vector>

#include "hosts/recording/model.h"
#include "hosts/standin/standin.h"

namespace model = recording::model;
using model::Array;
using model::Kind;

namespace recording {

// The order matters: arrays go first, then blocks that no array took over, and only then is the
// state replaced, because its lists are the only way to find either of them.
void reset() {
  model::State& s = model::state();
  // A value shared between a container and a slot outlives the container,
  // so free top-level arrays until none is left.
  for (std::vector<Array*> topLevel = {nullptr}; !topLevel.empty();) {
    // The null entry only gets the loop started and is dropped here unread. Each pass gathers the
    // uncontained arrays before freeing them, so s.arrays is not walked while freeTree works; the
    // loop ends on a pass that finds none.
    topLevel.clear();
    for (Array* array : s.arrays) {
      if (!array->contained) topLevel.push_back(array);
    }
    for (Array* array : topLevel) model::freeTree(array);
  }
  // mxSetData takes a block out of s.live when an array becomes its owner, so no block is freed
  // both here and with its array.
  for (const auto& [block, bytes] : s.live) std::free(const_cast<void*>(block));
  s = model::State{};
  standin::resetState();
}

// calls() refers to the state's own list, which grows with later calls and is emptied by reset();
// warnings() returns a copy that stays as it was.
const std::vector<Record>& calls() { return model::state().calls; }
std::vector<Record> warnings() { return model::state().warnings; }
const std::vector<std::string>& hostLog() { return model::state().log; }

std::size_t liveBlocks() { return model::state().live.size(); }
std::size_t allocationCount() { return model::state().allocations; }
const std::vector<BlockRequest>& blockRequests() { return model::state().blockRequests; }

void failAllocation(std::size_t n) {
  // failAt is an absolute attempt number: after 5 attempts, failAllocation(2) stores 7. An n of 0
  // stores 0, which no attempt has, as the first one is 1.
  model::state().failAt = n == 0 ? 0 : model::state().allocations + n;
}

void failAllocationsAbove(std::size_t bytes) { model::state().failAbove = bytes; }

std::size_t hostAllocationCount() { return model::state().hostAllocations; }

void failHostAllocation(std::size_t n) {
  // Same arithmetic over a separate counter, so the same n can mean a different moment here than
  // in failAllocation.
  model::state().failHostAt = n == 0 ? 0 : model::state().hostAllocations + n;
}

void failNextRaise() { model::state().failRaise = true; }
void failNextDimensions() { model::state().failDimensions = true; }

std::size_t liveArrays() {
  std::size_t count = 0;
  // A struct holding two doubles is three entries in the list but counts as 1.
  for (const Array* array : model::state().arrays) count += array->contained ? 0 : 1;
  return count;
}

std::size_t exitRoutineRegistrations() { return model::state().exitRegistrations; }

// Runs each registered routine once and forgets them, as an unload would.
void runExitRoutines() {
  // The list is copied and cleared before any routine runs, so a routine that registers another
  // does not disturb this loop; the new one waits for the next call. The registration count is
  // left as it is.
  const std::vector<void (*)()> routines = model::state().exitRoutines;
  model::state().exitRoutines.clear();
  for (void (*routine)() : routines) routine();
}

mxArray* makeDouble(double value) {
  Array* array = model::newArray(Kind::kDouble, {1, 1});
  *static_cast<double*>(array->data) = value;
  return model::handleOf(array);
}

mxArray* makeDoubleMatrix(std::int32_t rows, std::int32_t columns) {
  return model::handleOf(model::newArray(Kind::kDouble, {rows, columns}));
}

mxArray* makeComplex(double re, double im) {
  Array* array = model::newArray(Kind::kDouble, {1, 1});
  *static_cast<double*>(array->data) = re;
  // The flag is set whatever im is, so makeComplex(3, 0) is still complex. The imaginary part is
  // kept apart from data, and doubleData() shows only the real part.
  array->isComplex = true;
  array->imag = {im};
  return model::handleOf(array);
}

mxArray* makeInt32(std::int32_t value) {
  Array* array = model::newArray(Kind::kInt32, {1, 1});
  *static_cast<std::int32_t*>(array->data) = value;
  return model::handleOf(array);
}

mxArray* makeChar(const std::string& text) {
  // The length is the string's size, so zero characters inside the text are kept, whereas
  // mxCreateString stops at the first one.
  Array* array = model::newArray(Kind::kChar, {1, static_cast<std::int32_t>(text.size())});
  model::writeChars(array, text.size(), text.data());
  return model::handleOf(array);
}

mxArray* makeLogical(bool value) {
  Array* array = model::newArray(Kind::kLogical, {1, 1});
  *static_cast<bool*>(array->data) = value;
  return model::handleOf(array);
}

void destroy(const mxArray* array) { standin::releaseHostArray(array); }

std::string className(const mxArray* array) {
  return model::classNameOf(model::arrayOf(array)->kind);
}
bool isComplex(const mxArray* array) { return model::arrayOf(array)->isComplex; }
std::vector<std::int32_t> dims(const mxArray* array) { return model::arrayOf(array)->dims; }

std::string text(const mxArray* array) {
  const Array* a = model::arrayOf(array);
  if (a->kind != Kind::kChar) model::fault("text() of an array that is no char");
  return model::readChars(a);
}

// The pointer leads into the array's own elements, so it must not be used after the array is
// destroyed or given other data. The caller takes the element count from dims().
const double* doubleData(const mxArray* array) {
  const Array* a = model::arrayOf(array);
  if (a->kind != Kind::kDouble) model::fault("doubleData() of an array that is no double");
  return static_cast<const double*>(a->data);
}

std::uint32_t uint32Value(const mxArray* array) {
  const Array* a = model::arrayOf(array);
  // An array without elements is refused before the read; one with several passes and yields its
  // first.
  if (a->kind != Kind::kUint32 || a->dataElements < 1)
    model::fault("uint32Value() of no uint32 scalar");
  return *static_cast<const std::uint32_t*>(a->data);
}

std::vector<bool> logicalData(const mxArray* array) {
  const Array* a = model::arrayOf(array);
  if (a->kind != Kind::kLogical) model::fault("logicalData() of an array that is no logical");
  const bool* values = static_cast<const bool*>(a->data);
  // The count comes from the sizes, not from dataElements, so the data must hold at least that
  // many: 2-by-3 reads 6 values.
  return std::vector<bool>(values, values + model::elementCount(a->dims));
}

std::vector<std::string> fieldNames(const mxArray* structArray) {
  return model::arrayOf(structArray)->fieldNames;
}

const mxArray* field(const mxArray* structArray, std::int32_t index, const std::string& name) {
  const Array* a = model::arrayOf(structArray);
  for (std::size_t f = 0; f < a->fieldNames.size(); f++) {
    if (a->fieldNames[f] != name) continue;
    // The index counts from 0, and the sign is tested before the cast, which would turn -1 into a
    // huge number. With two values in the field, 0 and 1 are found and 2 gives null, as an unknown
    // name does.
    if (index < 0 || static_cast<std::size_t>(index) >= a->fieldValues[f].size()) return nullptr;
    return model::handleOf(a->fieldValues[f][static_cast<std::size_t>(index)]);
  }
  return nullptr;
}

const void* handedOverBlock(const mxArray* array) { return model::arrayOf(array)->handedOver; }

}  // namespace recording
