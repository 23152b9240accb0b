#ifndef MATRIX_MATRIXUTIL_H
#define MATRIX_MATRIXUTIL_H

#include <cmath>
#include <cstdint>

#include "matrix/matrix.h"

// Exchanges two values.
template <class T>
void SWAP(T& x, T& y) {
  T t = x;
  x = y;
  y = t;
}

// Partial pivoting: the row in j .. n - 1 with the largest magnitude in
// column j of A; a later row wins only when strictly larger, so ties keep
// the upper row.
template <class T>
int32_t PivotRow(const matrix<T>& A, int32_t j, int32_t n) {
  int32_t p = j;
  T big = std::fabs(A(j, j));
  for (int32_t i = j + 1; i < n; ++i)
    if (std::fabs(A(i, j)) > big) {
      big = std::fabs(A(i, j));
      p = i;
    }
  return p;
}

#endif
