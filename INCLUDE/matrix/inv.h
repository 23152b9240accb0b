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
#include <cstddef>
#include <cstdint>
#include <utility>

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
// block of B, which the caller has sized. The rows are addressed through
// pointers once the shapes are known: the same operations in the same order
// as element access, without a range test per element.
template <class T>
void GaussJordan(matrix<T>& A, int32_t n, matrix<T>& B, const char* singularMsg) {
  // A result smaller than n x n: the element access's own error for the
  // first element outside it, in the order the rows are filled.
  if (B.NCol() < n) B(0, B.NCol());
  if (B.NRow() < n) B(B.NRow(), 0);
  const int32_t ca = A.NCol(), cb = B.NCol();
  T* const a0 = A.Data();
  T* const b0 = B.Data();
  auto a = [&](int32_t i) { return a0 + static_cast<std::ptrdiff_t>(i) * ca; };
  auto b = [&](int32_t i) { return b0 + static_cast<std::ptrdiff_t>(i) * cb; };
  for (int32_t i = 0; i < n; ++i) {
    T* const bi = b(i);
    for (int32_t s = 0; s < n; ++s) bi[s] = (i == s) ? T(1) : T(0);
  }
  invns::IsSingular = false;

  // Row i += f * row j in both matrices.
  auto addRow = [&](int32_t i, int32_t j, T f) {
    T* const ai = a(i);
    const T* const aj = a(j);
    T* const bi = b(i);
    const T* const bj = b(j);
    for (int32_t s = 0; s < n; ++s) {
      ai[s] += f * aj[s];
      bi[s] += f * bj[s];
    }
  };

  for (int32_t j = 0; j + 1 < n; ++j) {
    const int32_t p = PivotRow(A, j, n);
    if (p != j)
      for (int32_t s = 0; s < n; ++s) {
        std::swap(a(j)[s], a(p)[s]);
        std::swap(b(j)[s], b(p)[s]);
      }
    const T ajj = a(j)[j];
    if (std::fabs(ajj) < invns::thres) {
      invns::IsSingular = true;
      invWarning(singularMsg, ajj / invns::thres, j);
      return;
    }
    for (int32_t i = j + 1; i < n; ++i) {
      const T aij = a(i)[j];
      if (!(std::fabs(aij) > invns::thres)) continue;
      addRow(i, j, -aij / ajj);
    }
  }

  const T last = a(n - 1)[n - 1];
  if (std::fabs(last) < invns::thres) {
    invWarning(singularMsg, last / invns::thres, n - 1);
    invns::IsSingular = true;
    return;
  }

  for (int32_t j = n - 1; j >= 1; --j) {
    const T ajj = a(j)[j];
    for (int32_t i = j - 1; i >= 0; --i) {
      const T aij = a(i)[j];
      if (!(std::fabs(aij) > invns::thres)) continue;
      addRow(i, j, -aij / ajj);
    }
  }

  for (int32_t i = 0; i < n; ++i) {
    const T d = a(i)[i];
    T* const bi = b(i);
    for (int32_t s = 0; s < n; ++s) bi[s] /= d;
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

// The same inverse, with M itself as the working matrix (M is destroyed):
// for a scratch matrix that need not be copied first.
template <class T>
void invDestroy(matrix<T>& M, matrix<T>& minv, int32_t dim = -1) {
  const int32_t n = invdetail::WorkDim(M, dim);
  invdetail::GaussJordan(M, n, minv, "Function:   inv\nMatrix is Singular: ");
}

#endif
