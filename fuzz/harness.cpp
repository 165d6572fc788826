// Decoding fuzz bytes into calls and checking each call against the model.
// Byte 0 picks the output count (0 .. 2) and the input count (2 mostly, else
// 0, 1 or 3); each input takes a kind byte (a double scalar mostly) and a
// value: a raw bit pattern, a special value, a small, larger or near-integer
// value, a value near 2^31, 2^53 or the snapping tolerance, or L1 = t - n.
#include "fuzz/harness.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/recording/recording.h"
#include "hosts/standin/log.h"
#include "hosts/standin/standin.h"
#include "tests/support/call.h"

namespace hardening {
namespace {

// The bytes, read front to back; zeros once they run out.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }
  std::int8_t signedByte() { return static_cast<std::int8_t>(byte()); }
  std::int16_t signedWord() {
    const std::uint16_t low = byte();
    return static_cast<std::int16_t>(low | static_cast<std::uint16_t>(byte() << 8));
  }
  std::uint64_t word64() {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; i++) value |= static_cast<std::uint64_t>(byte()) << (8 * i);
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

constexpr double kTwo31 = 2147483648.0;
constexpr double kTwo53 = 9007199254740992.0;
constexpr double kTolerance = 4.440892098500626e-16;  // 2^-51

// Values where the checks turn.
// clang-format off
const double kSpecial[] = {
    0.0, -0.0, NAN, -NAN, INFINITY, -INFINITY, 1.0, -1.0,
    2.0, 0.5, 1.5, 2.5, kTwo31, kTwo31 - 1.0, kTwo31 - 2.0, kTwo31 + 1.0,
    -kTwo31, -kTwo31 + 1.0, -kTwo31 + 2.0, kTwo53, kTwo53 + 2.0, kTwo53 - 1.0, 1073741824.0, 1073741825.0,
    8388608.0, 8388609.0, 3e9, -3e9, 2147483647.9, kTwo31 - 0x1p-22, 0x1p-1074, 2.2250738585072014e-308,
    1.7976931348623157e308, -1.7976931348623157e308, 1000.0, 1001.0, 2000.0, 3000.0, 1500.0, 1501.0,
    31.0, 40.0, 21.0, 20.0, 70.0, 30.0, 3.0 - 0x1p-51, 5.0 - 0x1p-50,
    2.0 - 0x1p-51, 1.0 - 0x1p-53, 1.0 + 0x1p-52, 0x1p-52, 4294967296.0, 4294967297.0, 2147483646.0, 2147483645.0,
};
// clang-format on
constexpr std::size_t kSpecialCount = sizeof kSpecial / sizeof kSpecial[0];

// A value of the bias families; `other` is the value of n when decoding L1
// (NaN for n itself, which then takes no relative family).
double decodeValue(Reader& in, double other, int depth) {
  const std::uint8_t family = in.byte();
  switch (family % 16) {
    case 0:  // any bit pattern
      return std::bit_cast<double>(in.word64());
    case 1:
    case 2:  // special values
      return kSpecial[in.byte() % kSpecialCount];
    case 3:
    case 4:
    case 5:  // small integers, where the results are small and quick
      return static_cast<double>(in.byte() % 13) - 3.0;
    case 6:  // any small integer
      return static_cast<double>(in.signedByte());
    case 7: {  // a small integer moved by a few units in the last place
      double x = static_cast<double>(in.byte() % 16) - 3.0;
      const int steps = in.signedByte() % 8;
      for (int i = 0; i < std::abs(steps); i++)
        x = std::nextafter(x, steps > 0 ? INFINITY : -INFINITY);
      return x;
    }
    case 8: {  // an integer moved by a multiple of the snapping tolerance
      const double base = static_cast<double>(in.signedWord());
      const double multiple = static_cast<double>(in.signedByte()) / 16.0;
      return base + multiple * std::fabs(base) * kTolerance;
    }
    case 9: {  // near 2^31
      const double offset = static_cast<double>(in.signedWord());
      return (kTwo31 + offset) + static_cast<double>(in.signedByte()) * 0x1p-22;
    }
    case 10:  // near 2^53
      return kTwo53 + static_cast<double>(in.signedWord());
    case 11:  // a small fraction
      return static_cast<double>(in.signedByte() % 16) + static_cast<double>(in.byte()) / 256.0;
    case 12:  // a larger integer: results up to the allocation cap, slower
      return static_cast<double>(in.byte() % 32) - 4.0;
    default:  // L1 = t - n, so that the total t is where the checks turn
      if (std::isnan(other) || depth > 0) return static_cast<double>(in.byte() % 13) - 3.0;
      return decodeValue(in, other, depth + 1) - other;
  }
}

Input decodeInput(Reader& in, double other) {
  const std::uint8_t kind = in.byte() % 32;
  Input input{InputKind::kDouble, 0.0};
  // clang-format off
  switch (kind) {
    case 26: input.kind = InputKind::kComplex; break;
    case 27: input.kind = InputKind::kInt32; break;
    case 28: input.kind = InputKind::kChar; break;
    case 29: input.kind = InputKind::kLogical; break;
    case 30: input.kind = InputKind::kRow; break;
    case 31: input.kind = InputKind::kEmpty; break;
    default: break;
  }
  // clang-format on
  input.value = decodeValue(in, other, 0);
  return input;
}

mxArray* makeInput(const Input& input) {
  // clang-format off
  switch (input.kind) {
    case InputKind::kDouble:  return recording::makeDouble(input.value);
    case InputKind::kComplex: return recording::makeComplex(input.value, 1.0);
    case InputKind::kInt32:   return recording::makeInt32(3);
    case InputKind::kChar:    return recording::makeChar("abc");
    case InputKind::kLogical: return recording::makeLogical(true);
    case InputKind::kRow:     return recording::makeDoubleMatrix(1, 2);
    case InputKind::kEmpty:   return recording::makeDoubleMatrix(0, 0);
  }
  // clang-format on
  return nullptr;
}

const char* kindName(InputKind kind) {
  // clang-format off
  switch (kind) {
    case InputKind::kDouble:  return "double";
    case InputKind::kComplex: return "complex";
    case InputKind::kInt32:   return "int32";
    case InputKind::kChar:    return "char";
    case InputKind::kLogical: return "logical";
    case InputKind::kRow:     return "1x2";
    case InputKind::kEmpty:   return "0x0";
  }
  // clang-format on
  return "?";
}

std::string hex(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

std::string outcomeText(const Outcome& o) {
  if (o.raised) {
    std::string text = "error " + o.identifier;
    if (o.hasPosition)
      text += " at " +
              standin::positionText(o.position.functionName, o.position.line, o.position.column);
    if (!o.argumentName.empty()) text += " naming " + o.argumentName;
    return text + (o.warned ? " after the warning" : "");
  }
  return "result " + std::to_string(o.rows) + "x" + std::to_string(o.columns) +
         (o.warned ? " after the warning" : "");
}

// Compares the raise with the model; "" when they agree.
std::string compareRaise(const Outcome& expected, const recording::Record& record) {
  if (!expected.raised) return "raised " + record.identifier;
  if (record.identifier != expected.identifier) return "raised " + record.identifier;
  if (record.hasPosition != expected.hasPosition) return "position presence differs";
  if (expected.hasPosition) {
    const Where actual{record.position.functionName, record.position.line, record.position.column};
    if (!(actual == expected.position)) {
      return "raised at " + standin::positionText(actual.functionName, actual.line, actual.column);
    }
  }
  if (!expected.argumentName.empty() &&
      (record.arguments.empty() || record.arguments[0] != expected.argumentName)) {
    return "the argument error names " +
           (record.arguments.empty() ? std::string("nothing") : record.arguments[0]);
  }
  return "";
}

// Compares the result with the model bit for bit; "" when they agree.
std::string compareResult(const Outcome& expected, const mxArray* y) {
  if (expected.raised) return "returned instead of raising";
  if (y == nullptr) return "returned no result";
  if (recording::className(y) != "double" || recording::isComplex(y))
    return "the result is no real double";
  const std::vector<std::int32_t> dims = recording::dims(y);
  if (dims != std::vector<std::int32_t>{expected.rows, expected.columns}) {
    std::string text = "the result is";
    for (std::size_t i = 0; i < dims.size(); i++)
      text += (i == 0 ? " " : "x") + std::to_string(dims[i]);
    return text;
  }
  const double* values = recording::doubleData(y);
  for (std::size_t i = 0; i < expected.values.size(); i++) {
    if (std::bit_cast<std::uint64_t>(values[i]) !=
        std::bit_cast<std::uint64_t>(expected.values[i])) {
      return "element " + std::to_string(i) + " is " + hex(values[i]) + ", not " +
             hex(expected.values[i]);
    }
  }
  return "";
}

}  // namespace

Call decodeCall(const std::uint8_t* data, std::size_t size, std::size_t allocationCap) {
  Reader in(data, size);
  const std::uint8_t shape = in.byte();
  Call call;
  call.allocationCap = allocationCap;
  call.outputCount = std::min(shape % 4, 2);
  std::size_t inputCount = 2;
  // clang-format off
  switch ((shape >> 2) % 16) {
    case 13: inputCount = 0; break;
    case 14: inputCount = 1; break;
    case 15: inputCount = 3; break;
    default: break;
  }
  // clang-format on
  double n = NAN;
  for (std::size_t i = 0; i < inputCount; i++) {
    call.inputs.push_back(decodeInput(in, n));
    if (i == 0) n = call.inputs[0].kind == InputKind::kDouble ? call.inputs[0].value : 1.0;
  }
  return call;
}

std::string describe(const Call& call) {
  std::string text =
      std::to_string(call.outputCount) + " output" + (call.outputCount == 1 ? "" : "s") + ";";
  for (std::size_t i = 0; i < call.inputs.size(); i++) {
    const Input& input = call.inputs[i];
    text += std::string(i == 0 ? " " : ", ") + kindName(input.kind);
    if (input.kind == InputKind::kDouble || input.kind == InputKind::kComplex)
      text += " " + hex(input.value);
  }
  return text;
}

std::string checkCall(const Call& call) {
  const Outcome expected = expectedOutcome(call);
  recording::reset();
  recording::failAllocationsAbove(call.allocationCap);

  std::vector<mxArray*> inputs;
  for (const Input& input : call.inputs) inputs.push_back(makeInput(input));
  // Exactly as many input and output slots as the host gives, so that a
  // read or write beyond them is the sanitizer's to see.
  std::vector<const mxArray*> in(inputs.begin(), inputs.end());
  std::vector<mxArray*> out(static_cast<std::size_t>(std::max(call.outputCount, 1)), nullptr);

  const support::Outcome outcome = support::callModule(in, out, {.outputCount = call.outputCount});
  const bool returned = outcome.returned();
  std::string fault = outcome.unexpected;
  if (outcome.raised) fault = compareRaise(expected, *outcome.raised);
  if (returned) fault = compareResult(expected, outcome.result);

  const std::vector<recording::Record>& warnings = outcome.warnings;
  const bool warned = !warnings.empty();
  if (fault.empty() && warned != expected.warned) fault = warned ? "warned" : "did not warn";
  if (fault.empty() && warnings.size() > 1)
    fault = "warned " + std::to_string(warnings.size()) + " times";
  if (fault.empty() && warned &&
      warnings[0].identifier != "Coder:MATLAB:nchoosek_LargeCoefficient") {
    fault = "warned " + warnings[0].identifier;
  }
  if (fault.empty() && recording::liveBlocks() != 0) {
    fault = std::to_string(recording::liveBlocks()) + " blocks left live";
  }
  if (fault.empty() && standin::openBrackets() != 0) fault = "heap-reference brackets left open";
  const std::size_t resultArrays = returned && out[0] != nullptr ? 1 : 0;
  if (fault.empty() && recording::liveArrays() != inputs.size() + resultArrays) {
    fault = std::to_string(recording::liveArrays()) + " arrays live after the call";
  }
  for (std::size_t i = 1; fault.empty() && i < out.size(); i++) {
    if (out[i] != nullptr) fault = "output slot " + std::to_string(i) + " was written";
  }
  if (resultArrays != 0) recording::destroy(out[0]);
  for (mxArray* input : inputs) recording::destroy(input);
  if (fault.empty() && recording::liveArrays() != 0) {
    fault = std::to_string(recording::liveArrays()) + " arrays live once the caller let go";
  }

  if (fault.empty()) return "";
  return "mexFunction(" + describe(call) + ") with blocks above " +
         std::to_string(call.allocationCap) + " bytes failing: expected " + outcomeText(expected) +
         "; " + fault;
}

}  // namespace hardening
