// The stand-in run-time's memory: the blocks of emlrtMallocMex and
// emlrtCallocMex from the back end, the product of two sizes, and the
// out-of-memory raise.  emlrtSizeMulR2012b(2^31, 2, site, frame) raises
// "EMLRT:runTime:SizeOverflow" at the site; emlrtCallocMex(32, 8) is a
// zeroed block of 256 bytes, or null.  A block that comes back null is
// noted with its bytes for the call's messages; each size product and each
// zeroed block is told to the explainer (explain.h), which says how much
// of the block the module writes at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "host/emlrt.h"
#include "hosts/standin/backend.h"
#include "hosts/standin/boundary.h"
#include "hosts/standin/explain.h"
#include "hosts/standin/state.h"

using standin::Call;
using standin::guard;
using standin::detail::state;

extern "C" {

void* emlrtMallocMex(std::size_t bytes) {
  return guard(__func__, nullptr, [&](const Call& call) {
    void* block = backend::allocate(bytes, false, 0);
    if (block == nullptr) state().figures.failedBytes = bytes;
    call.log(bytes, "->", block);
    return block;
  });
}

// A count times size that does not fit a size_t cannot be had: null.
void* emlrtCallocMex(std::size_t count, std::size_t size) {
  return guard(__func__, nullptr, [&](const Call& call) {
    const std::size_t writtenAtOnce = explain::takeWrittenAtOnce(count, size);
    void* block = nullptr;
    const bool fits = size == 0 || count <= SIZE_MAX / size;
    if (fits) block = backend::allocate(count * size, true, writtenAtOnce);
    if (block == nullptr && fits) state().figures.failedBytes = count * size;
    call.log(count, size, "->", block);
    return block;
  });
}

void emlrtFreeMex(void* block) {
  guard(__func__, nullptr, [&](const Call& call) {
    call.log(block);
    backend::release(block);
  });
}

std::uint32_t emlrtSizeMulR2012b(std::uint32_t a, std::uint32_t b, const ErrorSiteRecord* site,
                                 const RuntimeFrame* frame) {
  return guard(__func__, frame, [&](const Call& call) {
    const std::uint64_t product = static_cast<std::uint64_t>(a) * b;
    explain::noteSizeCheck(a, b, site);
    if (product > 0xFFFFFFFFu) {
      call.log(a, b, "->", "overflow at", site);
      call.raise("EMLRT:runTime:SizeOverflow", {}, site);
    }
    call.log(a, b, "->", product);
    return static_cast<std::uint32_t>(product);
  });
}

void emlrtHeapAllocationErrorR2012b(const ErrorSiteRecord* site, const RuntimeFrame* frame) {
  guard(__func__, frame, [&](const Call& call) {
    call.log(site);
    call.raise("EMLRT:runTime:OutOfMemory", {}, site);
  });
  std::abort();  // the body raises
}

}  // extern "C"
