// One way for every test program to call the module's entry point over the
// recording host and see how the call ended: it returned (output slot 0),
// it raised the host's error or the run-time's (the record, with its text),
// or something else was thrown; and the warnings issued during it.  No
// test framework: the case runner, the fuzzer and the benchmark use it as
// the GoogleTest tests do (tests/support/support.h checks an Outcome).
//   const support::Outcome y = support::callModule({3, 2});         // y.result: 6-by-3
//   const support::Outcome e = support::callModule({1, INFINITY});
//   // e.raised->identifier is "Coder:MATLAB:pmaxsize", e.result is null
// A small call allocates nothing beyond what the module and its inputs do.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/recording/recording.h"
#include "mex/exports.h"

namespace support {

// The module's entry point: the one linked in, or one a test program
// loaded (the Windows driver's, by GetProcAddress).
using MexFunction = decltype(&mexFunction);

// How a call, or a piece of code, ended.
struct Outcome {
  mxArray* result = nullptr;                // output slot 0 once returned; the caller's
  std::optional<recording::Record> raised;  // the host's error or the run-time's raise
  std::vector<recording::Record> warnings;  // issued while it ran, in order
  std::string unexpected;                   // anything else thrown, said in words; "" if none

  bool returned() const { return !raised && unexpected.empty(); }
};

// How the call is made.  With `calledName` the test acts as the host and
// notes the call for the run-time's messages (standin::beginEntryCall: the
// counts it passes and the name the user called the module by), as Octave's
// entry does; without, the host says nothing of the call.
struct CallSettings {
  std::int32_t outputCount = 1;
  MexFunction entry = &mexFunction;
  const char* (*calledName)() = nullptr;
};

// The inputs are the caller's, and so are the output slots the host gives
// (at least one; exactly as many as given, so that a write beyond them is
// the sanitizer's to see).
Outcome callModule(std::span<const mxArray* const> inputs, std::span<mxArray*> outputs,
                   const CallSettings& settings = {});
// Output slots of its own, as many as the output count asks (at least one).
Outcome callModule(std::span<const mxArray* const> inputs, const CallSettings& settings = {});
// Real double scalars, made for the call and destroyed after it.
Outcome callModule(std::span<const double> inputs, const CallSettings& settings = {});
Outcome callModule(std::initializer_list<double> inputs, const CallSettings& settings = {});

// How `code` ended; its result is null.
Outcome outcomeOf(const std::function<void()>& code);

}  // namespace support
