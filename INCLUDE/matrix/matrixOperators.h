#ifndef MATRIX_MATRIXOPERATORS_H
#define MATRIX_MATRIXOPERATORS_H

#include <cstdint>

#include "matrix/MError.h"
#include "matrix/matrix.h"

// Matrix product A B; A's column count must equal B's row count, otherwise
// the run ends with the matrix error frame. Sums are formed in the element
// type, extended precision for long double.
template <class T>
matrix<T> operator*(const matrix<T>& A, const matrix<T>& B) {
  const int32_t ar = A.NRow();
  const int32_t ac = A.NCol();
  const int32_t bc = B.NCol();
  matrix<T> C(ar, bc);
  if (ac != B.NRow())
    Error("Function:   matrix operator *\nMatrix dimensions do not fit!", ar, ac, B.NRow(), bc);
  const T* a = A.Data();
  const T* b = B.Data();
  T* p = C.Data();
  for (int32_t i = 0; i < ar; ++i)
    for (int32_t j = 0; j < bc; ++j) {
      T sum = T(0);
      for (int32_t k = 0; k < ac; ++k) sum += a[k + i * ac] * b[j + k * bc];
      p[j + i * bc] = sum;
    }
  return C;
}

#endif
