// The one way to call the module (call.h).
#include "tests/support/call.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <utility>

#include "hosts/standin/standin.h"

namespace support {
namespace {

// Runs `code` and notes in `outcome` how it ended and what it warned.  The
// raise's record is moved out of the exception, which nobody else sees.
template <class Code>
void run(Code&& code, Outcome& outcome) {
  const std::size_t warningsBefore = recording::warnings().size();
  try {
    code();
  } catch (recording::Raised& raised) {
    outcome.raised = std::move(raised.record);
  } catch (const std::exception& other) {
    outcome.unexpected = std::string("an exception not of the host's error type: ") + other.what();
  } catch (...) {
    outcome.unexpected = "an exception of an unknown type";
  }
  const std::vector<recording::Record>& warnings = recording::warnings();
  const std::size_t first = std::min(warningsBefore, warnings.size());  // the code may reset
  outcome.warnings.assign(warnings.begin() + static_cast<std::ptrdiff_t>(first), warnings.end());
}

// `count` slots, null, handed to `use`: on the stack where they are few, so
// that a small call allocates nothing of its own.
template <class Slot, class Use>
Outcome withSlots(std::size_t count, Use&& use) {
  constexpr std::size_t kOnStack = 4;
  if (count <= kOnStack) {
    std::array<Slot, kOnStack> slots{};
    return use(std::span<Slot>(slots.data(), count));
  }
  std::vector<Slot> slots(count);
  return use(std::span<Slot>(slots));
}

}  // namespace

Outcome callModule(std::span<const mxArray* const> inputs, std::span<mxArray*> outputs,
                   const CallSettings& settings) {
  const auto inputCount = static_cast<std::int32_t>(inputs.size());
  Outcome outcome;
  if (settings.calledName != nullptr) {
    standin::beginEntryCall({settings.calledName, inputCount, settings.outputCount});
  }
  run(
      [&] {
        // mexFunction's signature takes the array of inputs as non-const.
        settings.entry(settings.outputCount, outputs.data(), inputCount,
                       const_cast<const mxArray**>(inputs.data()));
        outcome.result = outputs[0];
      },
      outcome);
  if (settings.calledName != nullptr) standin::endEntryCall();
  return outcome;
}

Outcome callModule(std::span<const mxArray* const> inputs, const CallSettings& settings) {
  const std::size_t slots = static_cast<std::size_t>(std::max(settings.outputCount, 1));
  return withSlots<mxArray*>(
      slots, [&](std::span<mxArray*> outputs) { return callModule(inputs, outputs, settings); });
}

Outcome callModule(std::span<const double> inputs, const CallSettings& settings) {
  return withSlots<const mxArray*>(inputs.size(), [&](std::span<const mxArray*> arrays) {
    for (std::size_t i = 0; i < inputs.size(); i++) arrays[i] = recording::makeDouble(inputs[i]);
    Outcome outcome = callModule(arrays, settings);
    for (const mxArray* array : arrays) recording::destroy(array);
    return outcome;
  });
}

Outcome callModule(std::initializer_list<double> inputs, const CallSettings& settings) {
  return callModule(std::span<const double>(inputs.begin(), inputs.size()), settings);
}

Outcome outcomeOf(const std::function<void()>& code) {
  Outcome outcome;
  run(code, outcome);
  return outcome;
}

}  // namespace support
