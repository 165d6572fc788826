// Argument marshalling: each input must be a real double scalar ("n" is
// checked and read before "L1" is touched); the result's element block
// becomes the host array's data without a copy.
//
//   compositionList(3, 2)  ->  a 6-by-3 double array whose data is the very
//                              block that compositionList filled.
#include "mex/api.h"

#include "enumeration/enumeration.h"
#include "host/emlrt.h"
#include "host/mx.h"
#include "mex/module_context.h"
#include "runtime/dynamic_array.h"
#include "runtime/positions.h"

// One element of a real double scalar, read through three aliases of the
// input that the argument check and the read go through.
static double readScalar(const RuntimeFrame* frame, const mxArray* input, const char* name) {
  const mxArray* first = emlrtAliasP(input);
  const ArgumentIdentifier argument{name, nullptr};
  const mxArray* second = emlrtAlias(first);
  const mxArray* third = emlrtAlias(second);
  emlrtCheckBuiltInR2012b(frame, &argument, third, "double", false, 0u, nullptr);
  const double value = *static_cast<const double*>(mxGetData(third));
  emlrtDestroyArray(&third);
  emlrtDestroyArray(&second);
  emlrtDestroyArray(&first);
  return value;
}

void compositionList_api(const mxArray* const inputs[kInputCount],
                         const mxArray* outputs[kOutputCount]) {
  const RuntimeFrame frame{nullptr, rootTls, nullptr};
  emlrtHeapReferenceStackEnterFcnR2012b(&frame);
  DynamicArray* result = nullptr;
  initArray(&frame, &result, 2, &kCoderApi1_1, true);
  const double n = readScalar(&frame, inputs[0], "n");
  const double L1 = readScalar(&frame, inputs[1], "L1");
  listCompositions(&frame, n, L1, result);

  static const std::int32_t kEmptySize[2] = {0, 0};
  const mxArray* output = nullptr;
  mxArray* array = emlrtCreateNumericArray(2, kEmptySize, kDoubleClass, 0);
  mxSetData(array, result->storage);
  // The block is the host array's from here on, also for the run-time's
  // release of the result should completing the array fail: one owner at
  // every instant.
  result->ownsStorage = false;
  emlrtSetDimensions(array, result->dims, 2);
  emlrtAssign(&output, array);

  outputs[0] = output;
  freeArray(&result);
  emlrtHeapReferenceStackLeaveFcnR2012b(&frame);
}
