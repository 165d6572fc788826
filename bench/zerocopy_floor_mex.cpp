// The zero-copy floors of the Octave benchmark: y = zerocopy_floor_mex(n, L1)
// writes the composition matrix of (n, L1) once into a block of exactly its
// elements from the allocator that Octave's arrays free with, makes the
// block an Octave array's storage and returns that value through an mxArray
// that Octave's MEX context owns, so that Octave takes it without a copy
// (hosts/adoption/adoption.h, as the module's result): the least any MEX
// file can spend on the result.  How the block's pages
// are made is the third input:
//   "module"    as the module's result block (hosts/pages/large_blocks.h):
//               faulted in ahead, in huge pages while they come fast (the default)
//   "advised"   its whole 2 MiB spans advised for huge pages, then written
//   "plain"     written into 4 KiB pages as they come, without advice
// zerocopy_floor_mex() with no inputs returns nothing.
//   zerocopy_floor_mex(3, 2)  ->  [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/floor_writer.h"
#include "bench/fresh_block.h"
#include "hosts/adoption/adoption.h"
#include "hosts/pages/large_blocks.h"
#include "mex.h"

namespace {

[[noreturn]] void usage() {
  mexErrMsgIdAndTxt("zerocopy_floor_mex:arguments",
                    "zerocopy_floor_mex(n, L1 [, \"module\" | \"advised\" | \"plain\"]) or "
                    "zerocopy_floor_mex()");
  std::abort();  // Octave's error does not return
}

// The third input's policy, "module" when there is none.
std::string policyOf(int nrhs, const mxArray* prhs[]) {
  if (nrhs < 3) return "module";
  char* text = mxArrayToString(prhs[2]);
  if (text == nullptr) usage();
  const std::string policy = text;
  mxFree(text);
  if (policy != "module" && policy != "advised" && policy != "plain") usage();
  return policy;
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  (void)nlhs;
  if (nrhs == 0) return;
  if (nrhs != 2 && nrhs != 3) usage();
  const std::string policy = policyOf(nrhs, prhs);
  const auto n = static_cast<std::int32_t>(mxGetScalar(prhs[0]));
  const auto L1 = static_cast<std::int32_t>(mxGetScalar(prhs[1]));
  const std::size_t rows = static_cast<std::size_t>(bench::compositionRows(n, L1));
  const std::size_t elements = rows * static_cast<std::size_t>(n);
  const std::size_t bytes = elements * sizeof(double);
  auto* block = static_cast<double*>(adoption::allocate(mxDOUBLE_CLASS, elements));
  if (policy == "advised") bench::adviseHugePages(block, bytes);
  if (policy == "module") pages::prepareLargeBlock(block, bytes, false, bytes);
  bench::writeCompositions(n, L1, rows, block);
  plhs[0] = static_cast<mxArray*>(
      adoption::adoptedArray(mxDOUBLE_CLASS, block, rows, static_cast<std::size_t>(n)));
}
