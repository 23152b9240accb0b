#ifndef MATRIX_LSISTUTIL_H
#define MATRIX_LSISTUTIL_H

// Forward and back substitution on one column of a linear system whose
// triangular factor is held in a packed umatrix. With the symmetric accessor
// of umatrix, solveL solves L y = b and solveU solves L^T x = y for the
// Cholesky factor of chr; an LU factorisation uses them on its own L and U.

#include <cstdint>

#include "matrix/matrix.h"
#include "matrix/umatrix.h"

// x(i, J) = (b(i, J) - sum_{j<i} L(i, j) x(j, J)) / L(i, i), i ascending.
template <class T>
void solveL(const umatrix<T>& L, const matrix<T>& b, matrix<T>& x, int32_t J) {
  const int32_t N = L.Dim();
  for (int32_t i = 0; i < N; ++i) {
    T s = b(i, J);
    for (int32_t j = 0; j < i; ++j) s -= L(i, j) * x(j, J);
    x(i, J) = s / L(i, i);
  }
}

// x(i, J) = (b(i, J) - sum_{j>i} L(i, j) x(j, J)) / L(i, i), i descending.
template <class T>
void solveU(const umatrix<T>& L, const matrix<T>& b, matrix<T>& x, int32_t J) {
  const int32_t N = L.Dim();
  for (int32_t i = N - 1; i >= 0; --i) {
    T s = b(i, J);
    for (int32_t j = i + 1; j < N; ++j) s -= L(i, j) * x(j, J);
    x(i, J) = s / L(i, i);
  }
}

#endif
