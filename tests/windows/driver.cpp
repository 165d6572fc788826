// Runs the Windows module against the stand-in host DLLs (under Wine): loads
// compositionList_mex.mexw64 by name, calls mexFunction and
// emlrtMexFcnProperties over a table of cases and compares the results, the
// errors raised (identifier, chain, position), the warnings and the host's
// bookkeeping.  Prints one line per case; exits 1 on any mismatch.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "host/records.h"
#include "hosts/recording/recording.h"
#include "hosts/standin/standin.h"

namespace {

using MexFunction = void (*)(std::int32_t, mxArray**, std::int32_t, const mxArray**);
using Properties = mxArray* (*)();

MexFunction mexFunction = nullptr;
Properties emlrtMexFcnProperties = nullptr;
int failures = 0;

// What a case found wrong, one sentence each; empty when it passed.
struct Findings {
  std::vector<std::string> items;
  void expect(bool condition, const std::string& what) {
    if (!condition) items.push_back(what);
  }
};

void report(const std::string& name, const Findings& findings,
            const std::vector<std::string>& notes = {}) {
  if (findings.items.empty()) {
    std::printf("ok    %s\n", name.c_str());
    for (const std::string& note : notes) std::printf("        %s\n", note.c_str());
    return;
  }
  failures++;
  std::printf("FAIL  %s\n", name.c_str());
  for (const std::string& item : findings.items) std::printf("        %s\n", item.c_str());
}

std::string dimsText(const std::vector<std::int32_t>& dims) {
  std::string text;
  for (std::size_t i = 0; i < dims.size(); i++) text += (i ? "x" : "") + std::to_string(dims[i]);
  return text;
}

std::string chainText(const std::vector<recording::Site>& chain) {
  std::string text;
  for (const recording::Site& site : chain) {
    text += (text.empty() ? "" : " > ") + site.functionName + " " + std::to_string(site.line);
  }
  return text.empty() ? "(none)" : text;
}

std::string positionText(const recording::Record& record) {
  if (!record.hasPosition) return "(none)";
  return record.position.functionName + " " + std::to_string(record.position.line) + ":" +
         std::to_string(record.position.column);
}

std::string recordText(const recording::Record& record) {
  std::string text = record.functionName + " " + record.identifier;
  for (const std::string& argument : record.arguments) text += " \"" + argument + "\"";
  return text + " at " + positionText(record) + " via " + chainText(record.chain);
}

// The run-time and the host hold nothing once a call has ended, whichever way.
void expectClean(Findings& findings) {
  findings.expect(standin::openBrackets() == 0,
                  "open heap-reference brackets: " + std::to_string(standin::openBrackets()));
  findings.expect(standin::registeredReferences() == 0,
                  "registered blocks left: " + std::to_string(standin::registeredReferences()));
  findings.expect(recording::liveBlocks() == 0,
                  "allocator blocks not freed: " + std::to_string(recording::liveBlocks()));
}

// What one call of mexFunction did.
struct Outcome {
  bool raised = false;
  recording::Record error;
  std::string errorText;
  std::string unexpected;  // an exception of another type, or none at all
  std::vector<recording::Record> warnings;
  mxArray* result = nullptr;
};

Outcome callModule(std::int32_t outputCount, const std::vector<mxArray*>& inputs) {
  Outcome outcome;
  std::vector<mxArray*> outputs(outputCount > 1 ? static_cast<std::size_t>(outputCount) : 1u,
                                nullptr);
  std::vector<const mxArray*> in(inputs.begin(), inputs.end());
  try {
    mexFunction(outputCount, outputs.data(), static_cast<std::int32_t>(in.size()), in.data());
    outcome.result = outputs[0];
  } catch (const recording::Raised& raised) {
    outcome.raised = true;
    outcome.error = raised.record;
    outcome.errorText = raised.what();
  } catch (const std::exception& other) {
    outcome.unexpected = std::string("an exception not of the host's error type: ") + other.what();
  } catch (...) {
    outcome.unexpected = "an exception of an unknown type";
  }
  outcome.warnings = recording::warnings();
  for (mxArray* input : inputs) recording::destroy(input);
  return outcome;
}

std::vector<mxArray*> doubles(std::initializer_list<double> values) {
  std::vector<mxArray*> arrays;
  for (double value : values) arrays.push_back(recording::makeDouble(value));
  return arrays;
}

// y = compositionList(n, L1) gives the rows, here written row by row.
void resultCase(double n, double L1, std::int32_t rows, std::int32_t columns,
                const std::vector<double>& rowMajor, std::int32_t outputCount = 1) {
  std::ostringstream name;
  name << "compositionList(" << n << ", " << L1 << ") -> " << rows << "x" << columns
       << " (output count " << outputCount << ")";
  recording::reset();
  Findings findings;
  Outcome outcome = callModule(outputCount, doubles({n, L1}));
  findings.expect(outcome.unexpected.empty(), outcome.unexpected);
  findings.expect(!outcome.raised, "raised " + recordText(outcome.error));
  findings.expect(outcome.warnings.empty(), "issued a warning");
  if (outcome.result != nullptr) {
    const mxArray* y = outcome.result;
    findings.expect(recording::className(y) == "double", "class " + recording::className(y));
    findings.expect(!recording::isComplex(y), "complex result");
    const std::vector<std::int32_t> dims = recording::dims(y);
    findings.expect(dims == std::vector<std::int32_t>{rows, columns}, "size " + dimsText(dims));
    if (dims == std::vector<std::int32_t>{rows, columns}) {
      const double* data = recording::doubleData(y);
      for (std::int32_t i = 0; i < rows; i++) {
        for (std::int32_t j = 0; j < columns; j++) {
          const double want = rowMajor[static_cast<std::size_t>(i * columns + j)];
          const double got = data[i + j * rows];
          if (got != want) {
            findings.expect(false, "element (" + std::to_string(i + 1) + "," +
                                       std::to_string(j + 1) + ") is " + std::to_string(got) +
                                       ", not " + std::to_string(want));
          }
        }
      }
    }
    findings.expect(recording::handedOverBlock(y) != nullptr,
                    "the result's elements were copied, not handed over");
    recording::destroy(y);
  } else if (!outcome.raised) {
    findings.expect(false, "no result in output slot 0");
  }
  expectClean(findings);
  findings.expect(recording::liveArrays() == 0,
                  "arrays left alive: " + std::to_string(recording::liveArrays()));
  findings.expect(standin::rootHandlesLive() == 0, "a root handle outlived the call");
  findings.expect(standin::runtimeStackDepth() == 0, "the run-time stack was not left");
  report(name.str(), findings);
}

struct ExpectedError {
  std::string identifier;
  std::vector<recording::Site> chain;  // checked when not empty
  bool checkPosition = false;
  recording::Position position;
  std::vector<std::string> arguments;  // checked when not empty
  std::string warning;                 // the one warning before the error, if any
};

// The inputs are made after the host's reset, which forgets every array.
void errorCase(const std::string& name, std::int32_t outputCount, std::initializer_list<double> inputs,
               const ExpectedError& expected) {
  recording::reset();
  Findings findings;
  Outcome outcome = callModule(outputCount, doubles(inputs));
  findings.expect(outcome.unexpected.empty(), outcome.unexpected);
  findings.expect(outcome.raised, "raised nothing");
  if (outcome.result != nullptr) {
    findings.expect(false, "stored a result");
    recording::destroy(outcome.result);
  }
  if (outcome.raised) {
    const recording::Record& e = outcome.error;
    findings.expect(e.identifier == expected.identifier, "raised " + recordText(e));
    if (!expected.chain.empty()) {
      findings.expect(e.chain == expected.chain, "chain " + chainText(e.chain));
    }
    if (expected.checkPosition) {
      findings.expect(e.hasPosition && e.position.functionName == expected.position.functionName &&
                          e.position.line == expected.position.line &&
                          e.position.column == expected.position.column,
                      "position " + positionText(e));
    }
    if (!expected.arguments.empty()) {
      findings.expect(e.arguments == expected.arguments, "arguments of " + recordText(e));
    }
    findings.expect(!outcome.errorText.empty(), "the error carries no message text");
  }
  if (expected.warning.empty()) {
    findings.expect(outcome.warnings.empty(), "issued a warning");
  } else {
    findings.expect(outcome.warnings.size() == 1 && outcome.warnings[0].identifier == expected.warning,
                    "warnings: " + std::to_string(outcome.warnings.size()) +
                        (outcome.warnings.empty() ? "" : ", first " + recordText(outcome.warnings[0])));
    // The warning is issued, and returns, before the error is raised.
    const std::vector<recording::Record>& calls = recording::calls();
    bool warnedFirst = false;
    for (const recording::Record& call : calls) {
      if (call.functionName == "warning") warnedFirst = true;
      if (call.identifier == expected.identifier && call.functionName != "message") break;
    }
    findings.expect(warnedFirst, "the warning did not come before the error");
  }
  expectClean(findings);
  std::vector<std::string> notes;
  for (const recording::Record& warning : outcome.warnings) notes.push_back("warned: " + recordText(warning));
  if (outcome.raised) notes.push_back("raised: " + recordText(outcome.error));
  report(name, findings, notes);
}

void propertiesCase(const std::string& name) {
  recording::reset();
  Findings findings;
  mxArray* properties = nullptr;
  try {
    properties = emlrtMexFcnProperties();
  } catch (...) {
    findings.expect(false, "emlrtMexFcnProperties raised");
  }
  if (properties != nullptr) {
    const std::vector<std::string> names = recording::fieldNames(properties);
    findings.expect(names == std::vector<std::string>{"Version", "ResolvedFunctions", "EntryPoints",
                                                      "CoverageInfo"},
                    "fields: " + std::to_string(names.size()));
    findings.expect(recording::dims(properties) == std::vector<std::int32_t>{1, 1},
                    "report size " + dimsText(recording::dims(properties)));
    if (names.size() == 4) {
      const mxArray* version = recording::field(properties, 0, "Version");
      findings.expect(version != nullptr && recording::text(version) == "8.3.0.532 (R2014a)",
                      "Version is not \"8.3.0.532 (R2014a)\"");
      const mxArray* resolved = recording::field(properties, 0, "ResolvedFunctions");
      findings.expect(resolved != nullptr && recording::className(resolved) == "struct" &&
                          recording::dims(resolved) == std::vector<std::int32_t>{104, 1},
                      "ResolvedFunctions is not a 104x1 struct array");
      const mxArray* entry = recording::field(properties, 0, "EntryPoints");
      findings.expect(entry != nullptr &&
                          recording::fieldNames(entry) ==
                              std::vector<std::string>{"Name", "NumberOfInputs", "NumberOfOutputs",
                                                       "ConstantInputs"},
                      "EntryPoints has other fields");
      if (entry != nullptr) {
        const mxArray* entryName = recording::field(entry, 0, "Name");
        findings.expect(entryName != nullptr && recording::text(entryName) == "compositionList",
                        "EntryPoints.Name is not \"compositionList\"");
        const mxArray* inputs = recording::field(entry, 0, "NumberOfInputs");
        findings.expect(inputs != nullptr && recording::className(inputs) == "double" &&
                            recording::doubleData(inputs)[0] == 2.0,
                        "EntryPoints.NumberOfInputs is not the double 2");
        const mxArray* flags = recording::field(entry, 0, "ConstantInputs");
        findings.expect(flags != nullptr && recording::className(flags) == "logical" &&
                            recording::logicalData(flags) == std::vector<bool>{false, false},
                        "EntryPoints.ConstantInputs is not 1x2 false");
      }
      findings.expect(recording::field(properties, 0, "CoverageInfo") == nullptr,
                      "CoverageInfo was set");
    }
    recording::destroy(properties);
  } else {
    findings.expect(false, "no report");
  }
  findings.expect(recording::liveArrays() == 0,
                  "arrays left alive: " + std::to_string(recording::liveArrays()));
  report(name, findings);
}

template <typename Function>
Function entry(HMODULE module, const char* name) {
  FARPROC address = GetProcAddress(module, name);
  if (address == nullptr) {
    std::printf("FAIL  the module does not export %s\n", name);
    failures++;
    return nullptr;
  }
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace

int main() {
  // Unbuffered, so that every line written before a host fault ends the
  // program is seen.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  HMODULE module = LoadLibraryA("compositionList_mex.mexw64");
  if (module == nullptr) {
    std::printf("FAIL  LoadLibrary(compositionList_mex.mexw64): error %lu\n", GetLastError());
    return 1;
  }
  mexFunction = entry<MexFunction>(module, "mexFunction");
  emlrtMexFcnProperties = entry<Properties>(module, "emlrtMexFcnProperties");
  for (const char* name : {"compositionList", "compositionList_initialize",
                           "compositionList_terminate", "compositionList_atexit"}) {
    entry<void (*)()>(module, name);
  }
  if (mexFunction == nullptr || emlrtMexFcnProperties == nullptr) return 1;

  propertiesCase("emlrtMexFcnProperties before any call: 4 fields, ResolvedFunctions 104x1");

  resultCase(3, 2, 6, 3, {0, 0, 2, 0, 1, 1, 0, 2, 0, 1, 0, 1, 1, 1, 0, 2, 0, 0});
  resultCase(1, 1, 1, 2, {0, 0});
  resultCase(2, 3, 4, 2, {0, 3, 1, 2, 2, 1, 3, 0});
  resultCase(4, 0, 1, 4, {0, 0, 0, 0});
  resultCase(3, 2, 6, 3, {0, 0, 2, 0, 1, 1, 0, 2, 0, 1, 0, 1, 1, 1, 0, 2, 0, 0}, 0);

  ExpectedError pmaxsize;
  pmaxsize.identifier = "Coder:MATLAB:pmaxsize";
  pmaxsize.chain = {{"compositionList", 16}, {"colon", 21}, {"colon", 79}, {"colon", 283},
                    {"colon", 404}};
  pmaxsize.checkPosition = true;
  pmaxsize.position = {"colon", "", 404, 15};
  errorCase("compositionList(1, Inf) raises Coder:MATLAB:pmaxsize at colon 404:15", 1,
            {1, INFINITY}, pmaxsize);
  resultCase(3, 2, 6, 3, {0, 0, 2, 0, 1, 1, 0, 2, 0, 1, 0, 1, 1, 1, 0, 2, 0, 0});

  ExpectedError invalidArg2;
  invalidArg2.identifier = "MATLAB:nchoosek:InvalidArg2";
  errorCase("compositionList(0, 3) raises MATLAB:nchoosek:InvalidArg2", 1, {0, 3},
            invalidArg2);

  ExpectedError wrongInputs;
  wrongInputs.identifier = "EMLRT:runTime:WrongNumberOfInputs";
  wrongInputs.arguments = {"2", "compositionList"};
  errorCase("one input raises EMLRT:runTime:WrongNumberOfInputs", 1, {3}, wrongInputs);
  errorCase("three inputs and two outputs raise EMLRT:runTime:WrongNumberOfInputs", 2,
            {3, 2, 1}, wrongInputs);

  ExpectedError tooManyOutputs;
  tooManyOutputs.identifier = "EMLRT:runTime:TooManyOutputArguments";
  tooManyOutputs.arguments = {"compositionList"};
  errorCase("two outputs raise EMLRT:runTime:TooManyOutputArguments", 2, {3, 2},
            tooManyOutputs);

  ExpectedError largeThenNegative;
  largeThenNegative.identifier = "EMLRT:runTime:NonNegativeSize";
  largeThenNegative.warning = "Coder:MATLAB:nchoosek_LargeCoefficient";
  errorCase("compositionList(31, 40) warns, then raises EMLRT:runTime:NonNegativeSize", 1,
            {31, 40}, largeThenNegative);

  resultCase(3, 2, 6, 3, {0, 0, 2, 0, 1, 1, 0, 2, 0, 1, 0, 1, 1, 1, 0, 2, 0, 0});
  propertiesCase("emlrtMexFcnProperties after the calls");

  // Unloading: the exit routine registered by the calls runs the module's
  // own clean-up, which leaves no root handle behind.
  {
    Findings findings;
    recording::reset();
    Outcome outcome = callModule(1, doubles({2, 2}));
    if (outcome.result != nullptr) recording::destroy(outcome.result);
    findings.expect(recording::exitRoutineRegistrations() >= 1, "no exit routine registered");
    try {
      recording::runExitRoutines();
    } catch (...) {
      findings.expect(false, "the exit routine raised");
    }
    findings.expect(standin::rootHandlesLive() == 0, "the exit routine left a root handle");
    findings.expect(standin::runtimeStackDepth() == 0, "the exit routine left the run-time stack open");
    findings.expect(FreeLibrary(module) != 0, "FreeLibrary failed");
    report("exit routine and unload", findings);
  }

  std::printf("%s: %d failed\n", failures ? "FAILED" : "passed", failures);
  return failures ? 1 : 0;
}
