// The libFuzzer entry: each input is one call of mexFunction over the
// recording host (see harness.h for how bytes become a call), checked
// against the model; a difference prints the call and aborts, so that the
// fuzzer keeps the input as a crash file.  Bytes {0x04, 3, 3, 4, 3, 3, 3}
// are mexFunction(0 outputs; double 1, double 0) -> [0].
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = hardening::checkBytes(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "MISMATCH %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
