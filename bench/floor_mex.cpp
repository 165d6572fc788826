// The floor of the Octave benchmark: y = floor_mex(n, L1) writes the
// composition matrix of (n, L1) once into a block of mxMalloc, gives the
// block to a new 0-by-0 double array with mxSetData, sets its dimensions
// and returns it, which is what the module's call must at least do.
// floor_mex() with no inputs returns nothing: the cost of an empty call.
//   floor_mex(3, 2)  ->  [0 0 2; 0 1 1; 0 2 0; 1 0 1; 1 1 0; 2 0 0]
#include <cstddef>
#include <cstdint>

#include "bench/floor_writer.h"
#include "mex.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  (void)nlhs;
  if (nrhs == 0) return;
  if (nrhs != 2) mexErrMsgIdAndTxt("floor_mex:arguments", "floor_mex(n, L1) or floor_mex()");
  const auto n = static_cast<std::int32_t>(mxGetScalar(prhs[0]));
  const auto L1 = static_cast<std::int32_t>(mxGetScalar(prhs[1]));
  const std::size_t rows = static_cast<std::size_t>(bench::compositionRows(n, L1));
  const std::size_t elements = rows * static_cast<std::size_t>(n);
  double* block = static_cast<double*>(mxMalloc(elements * sizeof(double)));
  bench::writeCompositions(n, L1, rows, block);
  mxArray* result = mxCreateDoubleMatrix(0, 0, mxREAL);
  mxFree(mxGetData(result));  // the empty array's block, which mxSetData would not free
  mxSetData(result, block);
  mxSetM(result, rows);
  mxSetN(result, static_cast<std::size_t>(n));
  plhs[0] = result;
}
