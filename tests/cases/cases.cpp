// The case runner: feeds a case list (case_list.h) to the module, one
// mexFunction call per case in one process, and prints one answer line per
// case on standard output, nothing else:
//   compositionList_cases seeded.cases      (or - for standard input)
//   compositionList_cases --inputs CASES     prints each case's two inputs as
//                                            bits instead, "4008000000000000
//                                            4000000000000000" for (3, 2),
//                                            for a host that reads no literals
// Natively it is linked with the module and the recording host; in the
// Windows build it loads compositionList_mex.mexw64 by name beside the
// test doubles of the host DLLs, as the host would.
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include "mex/exports.h"
#endif

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/recording/recording.h"
#include "tests/cases/case_list.h"

namespace {

using MexFunction = void (*)(std::int32_t, mxArray**, std::int32_t, const mxArray**);

constexpr const char kLargeCoefficient[] = "Coder:MATLAB:nchoosek_LargeCoefficient";

MexFunction loadModule() {
#if defined(_WIN32)
  HMODULE module = LoadLibraryA("compositionList_mex.mexw64");
  if (module == nullptr) {
    std::fprintf(stderr, "LoadLibrary(compositionList_mex.mexw64) failed: error %lu\n",
                 GetLastError());
    return nullptr;
  }
  FARPROC address = GetProcAddress(module, "mexFunction");
  if (address == nullptr) std::fprintf(stderr, "the module does not export mexFunction\n");
  return reinterpret_cast<MexFunction>(reinterpret_cast<void (*)()>(address));
#else
  return &mexFunction;
#endif
}

// One call, y = compositionList(n, L1), on a host that has forgotten
// everything before it; the answer line, or false when the call ended in
// something other than a result or the host's error.
bool answer(MexFunction call, const cases::Case& c, std::string& line) {
  recording::reset();
  const mxArray* inputs[2] = {recording::makeDouble(c.n), recording::makeDouble(c.L1)};
  mxArray* outputs[1] = {nullptr};
  bool raised = false;
  std::string identifier;
  try {
    call(1, outputs, 2, inputs);
  } catch (const recording::Raised& error) {
    raised = true;
    identifier = error.record.identifier;
  } catch (const std::exception& other) {
    std::fprintf(stderr, "line %d: an exception not of the host's error type: %s\n", c.line,
                 other.what());
    return false;
  } catch (...) {
    std::fprintf(stderr, "line %d: an exception of an unknown type\n", c.line);
    return false;
  }
  bool warned = false;
  for (const recording::Record& warning : recording::warnings())
    if (warning.identifier == kLargeCoefficient) warned = true;

  if (raised) {
    line = cases::errorLine(warned, identifier);
  } else if (outputs[0] == nullptr) {
    std::fprintf(stderr, "line %d: no result and no error\n", c.line);
    return false;
  } else {
    const std::vector<std::int32_t> dims = recording::dims(outputs[0]);
    line = cases::valueLine(warned, dims.at(0), dims.at(1), recording::doubleData(outputs[0]));
    recording::destroy(outputs[0]);
  }
  for (const mxArray* input : inputs) recording::destroy(input);
  line += '\n';
  return true;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
  // The answers are compared byte for byte with the other hosts': no "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  const bool inputsOnly = argc == 3 && std::string(argv[1]) == "--inputs";
  if (argc != 2 && !inputsOnly) {
    std::fprintf(stderr, "usage: %s [--inputs] CASES   (CASES may be - for standard input)\n",
                 argv[0]);
    return 2;
  }
  const std::string path = argv[argc - 1];
  std::ifstream file;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 2;
    }
  }
  std::vector<cases::Case> list;
  std::string problem;
  if (!cases::readCases(path == "-" ? std::cin : file, list, problem)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
    return 2;
  }

  if (inputsOnly) {
    for (const cases::Case& c : list) {
      const std::string line = cases::bitsText(c.n) + " " + cases::bitsText(c.L1) + "\n";
      std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  MexFunction call = loadModule();
  if (call == nullptr) return 1;
  std::string line;
  for (const cases::Case& c : list) {
    if (!answer(call, c, line)) return 1;
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
