#ifndef MATRIX_I_H
#define MATRIX_I_H

#include <cstdint>

#include "matrix/matrix.h"

// n x n matrix with value on the diagonal and 0 elsewhere.
template <class T = long double>
matrix<T> I(int32_t n, T value = T(1)) {
  matrix<T> E(n, n);
  T* e = E.Data();
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) e[j + i * n] = (i == j) ? value : T(0);
  return E;
}

#endif
