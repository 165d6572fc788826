// The numeric matrix a block function returns, made so that the user's
// variable holds its elements with no second copy:
//   mxArray* y = newResult(kElementClasses[0], 10, 3);   // 10-by-3 double, elements to write
//   writeInto(static_cast<double*>(mxGetData(y)));
//   plhs[0] = y;
// Its elements are not set: the caller writes every one of them.
#pragma once

#include <cstddef>

#include "blocks/arguments.h"
#include "mex.h"

namespace blocks {

mxArray* newResult(const ElementClass& elementClass, std::size_t rows, std::size_t columns);

}  // namespace blocks
