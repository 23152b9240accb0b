#ifndef MATRIX_INV_H
#define MATRIX_INV_H

// Gauss-Jordan inversion with partial pivoting, in the element type's
// precision (extended for long double).
//
// invns::IsSingular is cleared at the start of every inversion, including a
// 1 x 1 one, and set when a pivot falls below invns::thres; the matrix warning
// frame is then printed and the unfinished (finite) inverse is returned.
// Callers that must not use a singular inverse test the flag after the call.

#include <cmath>
#include <cstdint>

#include "matrix/MError.h"
#include "matrix/matrix.h"
#include "matrix/matrixUtil.h"

namespace invns {
// Pivot threshold; a pivot equal to it still counts as regular.
inline const long double thres = 1e-14L;
// Outcome of the last inversion: true when a pivot fell below thres.
inline bool IsSingular = false;
}  // namespace invns

namespace invdetail {

// Working dimension of the inversion of M (leading dim x dim block when
// dim >= 0); ends the run when the block cannot be inverted.
template <class T>
int32_t WorkDim(const matrix<T>& M, int32_t dim) {
  int32_t m = M.NRow();
  int32_t n = M.NCol();
  if (dim >= 0) {
    if (dim > m || dim > n)
      invError("Function:   inv\nDimension of submatrix inproper: ", m - dim, n - dim);
    m = dim;
    n = dim;
  }
  if (m != n) invError("Function:   inv\nMatrix is not square: ", M.NRow(), M.NCol());
  if (m == 0 && n == 0) invError("Function:   inv\nMatrix is not defined: ", M.NRow(), M.NCol());
  return n;
}

// Inverts the leading n x n block of A (destroyed) into the leading n x n
// block of B, which the caller has sized.
template <class T>
void GaussJordan(matrix<T>& A, int32_t n, matrix<T>& B, const char* singularMsg) {
  for (int32_t i = 0; i < n; ++i)
    for (int32_t s = 0; s < n; ++s) B(i, s) = (i == s) ? T(1) : T(0);
  invns::IsSingular = false;

  for (int32_t j = 0; j + 1 < n; ++j) {
    const int32_t p = PivotRow(A, j, n);
    if (p != j)
      for (int32_t s = 0; s < n; ++s) {
        const T ta = A(j, s);
        A(j, s) = A(p, s);
        A(p, s) = ta;
        const T tb = B(j, s);
        B(j, s) = B(p, s);
        B(p, s) = tb;
      }
    if (std::fabs(A(j, j)) < invns::thres) {
      invns::IsSingular = true;
      invWarning(singularMsg, A(j, j) / invns::thres, j);
      return;
    }
    for (int32_t i = j + 1; i < n; ++i) {
      if (!(std::fabs(A(i, j)) > invns::thres)) continue;
      const T f = -A(i, j) / A(j, j);
      for (int32_t s = 0; s < n; ++s) {
        A(i, s) += f * A(j, s);
        B(i, s) += f * B(j, s);
      }
    }
  }

  if (std::fabs(A(n - 1, n - 1)) < invns::thres) {
    invWarning(singularMsg, A(n - 1, n - 1) / invns::thres, n - 1);
    invns::IsSingular = true;
    return;
  }

  for (int32_t j = n - 1; j >= 1; --j)
    for (int32_t i = j - 1; i >= 0; --i) {
      if (!(std::fabs(A(i, j)) > invns::thres)) continue;
      const T f = -A(i, j) / A(j, j);
      for (int32_t s = 0; s < n; ++s) {
        A(i, s) += f * A(j, s);
        B(i, s) += f * B(j, s);
      }
    }

  for (int32_t i = 0; i < n; ++i) {
    const T d = A(i, i);
    for (int32_t s = 0; s < n; ++s) B(i, s) /= d;
  }
}

}  // namespace invdetail

// Inverse of M, or of its leading dim x dim block when dim >= 0 (-1: the
// whole matrix).
template <class T>
matrix<T> inv(const matrix<T>& M, int32_t dim = -1) {
  const int32_t n = invdetail::WorkDim(M, dim);
  matrix<T> A(M);
  matrix<T> B(n, n);
  invdetail::GaussJordan(A, n, B, "Function:   inv\nMatrix is SINGULAR: ");
  return B;
}

// The same inverse written into the leading n x n block of minv, which the
// caller has sized; the rest of minv is not touched.
template <class T>
void inv(const matrix<T>& M, matrix<T>& minv, int32_t dim = -1) {
  const int32_t n = invdetail::WorkDim(M, dim);
  matrix<T> A(M);
  invdetail::GaussJordan(A, n, minv, "Function:   inv\nMatrix is Singular: ");
}

#endif
