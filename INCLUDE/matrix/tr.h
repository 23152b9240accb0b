#ifndef MATRIX_TR_H
#define MATRIX_TR_H

#include <cstdint>

#include "matrix/matrix.h"

// Transpose: element (j, i) of the result is A(i, j).
template <class T>
matrix<T> tr(const matrix<T>& A) {
  const int32_t r = A.NRow();
  const int32_t c = A.NCol();
  matrix<T> B(c, r);
  const T* a = A.Data();
  T* b = B.Data();
  for (int32_t i = 0; i < r; ++i)
    for (int32_t j = 0; j < c; ++j) b[i + j * r] = a[j + i * c];
  return B;
}

#endif
