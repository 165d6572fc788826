// The bytes the C allocator has handed out and not had back, heap and
// mapped blocks together (glibc's mallinfo2: uordblks + hblkhd), for the
// block functions' memory test: unlike the resident size, it does not move
// with how the heap is laid out, only with what is allocated.
//   heap_in_use_mex()  ->  e.g. 5.1e7
#include <malloc.h>

#include "mex.h"

extern "C" __attribute__((visibility("default"))) void mexFunction(int, mxArray* plhs[], int,
                                                                   const mxArray**) {
  const struct mallinfo2 info = mallinfo2();
  plhs[0] = mxCreateDoubleScalar(static_cast<double>(info.uordblks + info.hblkhd));
}
