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
// test doubles of the host DLLs, as the host would
// (tests/support/loaded_module.h).
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include "tests/support/loaded_module.h"
#endif

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/recording/recording.h"
#include "tests/cases/case_list.h"
#include "tests/support/call.h"

namespace {

constexpr const char kLargeCoefficient[] = "Coder:MATLAB:nchoosek_LargeCoefficient";

support::MexFunction loadModule() {
#if defined(_WIN32)
  if (!support::loadModule()) return nullptr;
  const auto entry = support::exportOf<support::MexFunction>("mexFunction");
  if (entry == nullptr) std::fprintf(stderr, "the module does not export mexFunction\n");
  return entry;
#else
  return &mexFunction;
#endif
}

// One call, y = compositionList(n, L1), on a host that has forgotten
// everything before it; the answer line, or false when the call ended in
// something other than a result or the host's error.
bool answer(support::MexFunction entry, const cases::Case& c, std::string& line) {
  recording::reset();
  const support::Outcome outcome = support::callModule({c.n, c.L1}, {.entry = entry});
  if (!outcome.unexpected.empty()) {
    std::fprintf(stderr, "line %d: %s\n", c.line, outcome.unexpected.c_str());
    return false;
  }
  bool warned = false;
  for (const recording::Record& warning : outcome.warnings)
    if (warning.identifier == kLargeCoefficient) warned = true;

  if (outcome.raised) {
    line = cases::errorLine(warned, outcome.raised->identifier);
  } else if (outcome.result == nullptr) {
    std::fprintf(stderr, "line %d: no result and no error\n", c.line);
    return false;
  } else {
    const std::vector<std::int32_t> dims = recording::dims(outcome.result);
    line = cases::valueLine(warned, dims.at(0), dims.at(1), recording::doubleData(outcome.result));
    recording::destroy(outcome.result);
  }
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

  const support::MexFunction entry = loadModule();
  if (entry == nullptr) return 1;
  std::string line;
  for (const cases::Case& c : list) {
    if (!answer(entry, c, line)) return 1;
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
