// The numeric matrix a block function returns, made so that the user's
// variable holds its elements with no second copy:
//   Result y = newResult(kElementClasses[0], 10, 3);   // 10-by-3 double, elements to write
//   writeInto(static_cast<double*>(y.elements));
//   plhs[0] = finishResult(y);
// Its elements are not set: the caller writes every one of them between
// the two calls, which nothing else comes between that could raise (the
// elements may be a block of their own until finishResult takes them).
#pragma once

#include <cstddef>

#include "blocks/arguments.h"
#include "mex.h"

namespace blocks {

struct Result {
  mxArray* array;  // the array, or null while the elements are a block of their own
  void* elements;  // where the elements are written
  mxClassID id;    // the class, rows and columns of the matrix
  std::size_t rows;
  std::size_t columns;
};

Result newResult(const ElementClass& elementClass, std::size_t rows, std::size_t columns);
// The array to return, its elements written.
mxArray* finishResult(const Result& result);

}  // namespace blocks
