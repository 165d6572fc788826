// The recording host as the stand-in run-time's array back end.  Every
// block is accounted: allocate(24, false) is the next numbered block in the
// log and counts in liveBlocks() until release; a raise is recorded in
// calls() and thrown as recording::Raised.
#include "hosts/standin/backend.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/pages/large_blocks.h"
#include "hosts/recording/model.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace model = recording::model;
using model::Array;
using model::Kind;

namespace {

Kind kindOfClass(std::int32_t classCode) {
  // clang-format off
  switch (classCode) {
    case kDoubleClass:  return Kind::kDouble;
    case kUint32Class:  return Kind::kUint32;
    case kInt32Class:   return Kind::kInt32;
    case kLogicalClass: return Kind::kLogical;
    default: break;
  }
  // clang-format on
  model::fault("a numeric array of class code " + std::to_string(classCode) + " was asked for");
}

std::vector<std::int32_t> sizes(std::int32_t dimCount, const std::int32_t* dims) {
  return std::vector<std::int32_t>(dims, dims + (dimCount > 0 ? dimCount : 0));
}

// Counts one of the host's allocations and says whether it is to fail.
bool hostAllocationFails() {
  model::State& s = model::state();
  s.hostAllocations++;
  if (s.failHostAt == 0 || s.hostAllocations != s.failHostAt) return false;
  s.failHostAt = 0;
  return true;
}

// What the host's allocator raises when it has no memory for an array.
[[noreturn]] void raiseHostOutOfMemory() {
  recording::Raised raised;
  raised.record = {.functionName = "host allocator",
                   .identifier = "recording:outOfMemory",
                   .arguments = {},
                   .text = "The recording host has no memory for the array.",
                   .chain = {},
                   .position = {"", "", 0, 0},
                   .hasPosition = false};
  throw raised;
}

// A new array of the host's for the run-time.
Array* createArray(Kind kind, std::vector<std::int32_t> dims) {
  if (hostAllocationFails()) raiseHostOutOfMemory();
  return model::newArray(kind, std::move(dims));
}

// A large block comes from malloc: calloc writes zeros through every page
// of a block that reuses memory the process holds.
void* allocateLarge(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  void* block = std::malloc(bytes);
  if (block != nullptr) pages::prepareLargeBlock(block, bytes, zeroed, writtenAtOnce);
  return block;
}

// Under runSizeChecksOnly, the blocks above this are fresh address space,
// whose pages read as zeros and cost nothing untouched: neither the C
// allocator nor a sanitizer's writes through them.
constexpr std::size_t kReservedAbove = std::size_t{1} << 20;

#if defined(__linux__)
void* reserve(std::size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}
void unreserve(void* block, std::size_t bytes) { munmap(block, bytes); }
#else
void* reserve(std::size_t bytes) { return std::calloc(bytes, 1); }
void unreserve(void* block, std::size_t) { std::free(block); }
#endif

// The block asked for, or null.
void* allocateBlock(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  model::State& s = model::state();
  const bool hostFails = hostAllocationFails();
  if (s.failAt != 0 && s.allocations == s.failAt) {
    s.failAt = 0;
    return nullptr;
  }
  if (hostFails || (s.failAbove != 0 && bytes > s.failAbove)) return nullptr;
  if (s.sizeChecksOnly && writtenAtOnce > 0) return nullptr;
  const std::size_t actual = bytes > 0 ? bytes : 1;  // a block of 0 bytes is still a block
  if (s.sizeChecksOnly && actual > kReservedAbove) {
    void* reserved = reserve(actual);
    if (reserved == nullptr) return nullptr;
    s.reservations.insert(reserved);
    s.live[reserved] = bytes;
    model::name(reserved);
    return reserved;
  }
  void* block = actual >= pages::kLargeBlock ? allocateLarge(actual, zeroed, writtenAtOnce)
                : zeroed                     ? std::calloc(actual, 1)
                                             : std::malloc(actual);
  if (block == nullptr) return nullptr;
  s.live[block] = bytes;
  model::name(block);
  return block;
}

}  // namespace

void model::freeBlock(const void* block, std::size_t bytes) {
  State& s = state();
  void* mutableBlock = const_cast<void*>(block);
  if (s.reservations.erase(block) > 0) {
    unreserve(mutableBlock, bytes > 0 ? bytes : 1);
    return;
  }
  std::free(mutableBlock);
}

namespace backend {

// Each allocation is recorded, its record's room made before the block is
// had, so that nothing can fail once it is.
void* allocate(std::size_t bytes, bool zeroed, std::size_t writtenAtOnce) {
  model::State& s = model::state();
  s.allocations++;
  std::vector<recording::BlockRequest>& requests = s.blockRequests;
  if (requests.size() == requests.capacity()) requests.reserve(2 * requests.size() + 16);
  void* block = allocateBlock(bytes, zeroed, writtenAtOnce);
  requests.push_back({block, bytes, writtenAtOnce});
  return block;
}

void release(void* block) {
  if (block == nullptr) return;
  model::State& s = model::state();
  const auto known = s.live.find(block);
  if (known == s.live.end()) {
    for (const Array* array : s.arrays) {
      if (array->handedOver == block) model::fault("a block that belongs to an array was released");
    }
    model::fault("a block that is not live was released");
  }
  model::freeBlock(block, known->second);
  s.live.erase(known);
  s.names.erase(block);
}

mxArray* createNumeric(std::int32_t dimCount, const std::int32_t* dims, std::int32_t classCode) {
  return model::handleOf(createArray(kindOfClass(classCode), sizes(dimCount, dims)));
}

mxArray* createChar(std::int32_t dimCount, const std::int32_t* dims) {
  return model::handleOf(createArray(Kind::kChar, sizes(dimCount, dims)));
}

mxArray* createCell(std::int32_t rows, std::int32_t columns) {
  return model::handleOf(createArray(Kind::kCell, {rows, columns}));
}

mxArray* createStruct(std::int32_t rows, std::int32_t columns, std::int32_t fieldCount,
                      const char** fieldNames) {
  if (hostAllocationFails()) raiseHostOutOfMemory();
  return model::handleOf(model::newStruct(rows, columns, fieldCount, fieldNames));
}

// A field the struct lacks is added first, unset in every element.
void setField(mxArray* structArray, std::int32_t index, const char* fieldName, mxArray* value) {
  Array* array = model::arrayOf(structArray);
  if (array->kind != Kind::kStruct) model::fault("a field was set on an array that is no struct");
  std::size_t f = 0;
  while (f < array->fieldNames.size() && array->fieldNames[f] != fieldName) f++;
  if (f == array->fieldNames.size()) {
    array->fieldNames.emplace_back(fieldName);
    array->fieldValues.emplace_back(model::elementCount(array->dims), nullptr);
  }
  model::setFieldValue(array, f, index, value != nullptr ? model::arrayOf(value) : nullptr);
}

// The data block keeps its elements; the sizes may not ask for more than
// it holds.
void setDimensions(mxArray* handle, std::int32_t dimCount, const std::int32_t* dims) {
  model::State& s = model::state();
  if (s.failDimensions) {
    s.failDimensions = false;
    raiseHostOutOfMemory();
  }
  Array* array = model::arrayOf(handle);
  std::vector<std::int32_t> next = sizes(dimCount, dims);
  for (std::int32_t d : next) {
    if (d < 0) model::fault("an array was given a negative size");
  }
  const std::size_t count = model::elementCount(next);
  if (model::elementSize(array->kind) > 0 && count > array->dataElements) {
    model::fault("an array was given more elements (" + std::to_string(count) +
                 ") than its data holds (" + std::to_string(array->dataElements) + ")");
  }
  array->dims = std::move(next);
}

void setChars(mxArray* handle, std::int32_t length, const char* characters) {
  if (length < 0) model::fault("a negative number of characters was written");
  model::writeChars(model::arrayOf(handle), static_cast<std::size_t>(length), characters);
}

void destroy(const mxArray* handle) { model::release(model::arrayOf(handle)); }

mxArray* returnArray(mxArray* handle) {
  model::State& s = model::state();
  if (s.failReturn) {
    s.failReturn = false;
    if (s.failReturnBytes == 0) throw std::bad_alloc();
    throw BlockRefused(s.failReturnBytes);
  }
  return handle;
}

Shape shapeOf(const mxArray* handle) {
  const Array* array = model::arrayOf(handle);
  Shape shape{model::classNameOf(array->kind), array->isComplex, {}};
  for (std::int32_t d : array->dims) shape.dims.push_back(d);
  return shape;
}

bool isScalarOf(const mxArray* handle, std::string_view className, bool isComplex) {
  const Array* array = model::arrayOf(handle);
  return className == model::classNameOf(array->kind) && array->isComplex == isComplex &&
         model::elementCount(array->dims) == 1;
}

double doubleValue(const mxArray* handle) {
  return *static_cast<const double*>(model::arrayOf(handle)->data);
}

std::string textOf(const mxArray* handle) { return model::readChars(model::arrayOf(handle)); }

// The host's error was recorded when it was called; other raises are
// recorded here, under the run-time function that raised.
void raise(const Report& report) {
  model::State& s = model::state();
  if (s.failRaise) {
    s.failRaise = false;
    throw std::bad_alloc();
  }
  recording::Raised raised;
  raised.record = report;
  if (report.functionName != "error") s.calls.push_back(report);
  throw raised;
}

std::optional<Report> warn(const Report& report) {
  model::state().warnings.push_back(report);
  return std::nullopt;
}

void observeCall(const Report& report) { model::state().calls.push_back(report); }

const bool kKeepsLog = true;
void appendLog(const std::string& line) { model::log(line); }
std::string logName(const void* handle) { return model::nameOf(handle); }

}  // namespace backend
