// The libFuzzer entry: each input is one call of mexFunction over the
// recording host (see harness.h for how bytes become a call), checked
// against the model; a difference prints the call and aborts, so that the
// fuzzer keeps the input as a crash file.  Bytes {0x04, 3, 3, 4, 3, 3, 3}
// are mexFunction(0 outputs; double 1, double 0) -> [0].  Built twice: with
// blocks above 1 MiB failing (compositionList_fuzz, thousands of calls a
// second) and, with COMPOSITIONLIST_FUZZ_LARGE, above 64 MiB
// (compositionList_fuzz_large, whose results reach 8 Mi doubles).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/harness.h"

namespace {
#ifdef COMPOSITIONLIST_FUZZ_LARGE
constexpr std::size_t kCap = hardening::kLargeAllocationCap;
#else
constexpr std::size_t kCap = hardening::kQuickAllocationCap;
#endif
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = hardening::checkBytes(data, size, kCap);
  if (!fault.empty()) {
    std::fprintf(stderr, "MISMATCH %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
