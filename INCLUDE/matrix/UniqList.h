#ifndef MATRIX_UNIQLIST_H
#define MATRIX_UNIQLIST_H

#include <cstdint>

#include "matrix/matrix.h"
#include "matrix/sort.h"

// The distinct values of a column vector in the order of sortns::sort, as a
// new n x 1 matrix. An empty vector ends the run with the not-set frame.
template <class T>
matrix<T> UniqList(const matrix<T>& vec) {
  const matrix<T> s = sort(vec);
  const int32_t m = vec.NRow();
  const T first = s(0);
  int32_t n = 1;
  for (int32_t i = 1; i < m; ++i)
    if (s(i) != s(i - 1)) ++n;
  matrix<T> u(n, 1);
  u(0) = first;
  int32_t k = 1;
  for (int32_t i = 1; i < m; ++i)
    if (s(i) != s(i - 1)) u(k++) = s(i);
  return u;
}

#endif
