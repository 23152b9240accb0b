#ifndef MATRIX_CHR_H
#define MATRIX_CHR_H

// Cholesky decomposition A = L L^T of a symmetric positive semi-definite
// matrix, with solve and inverse by forward and back substitution.
//
// A pivot whose magnitude is at most chrns::thres is a dependent unknown: its
// diagonal term and the column below it are set to 0, the decomposition
// reports it once with the matrix warning frame and IsSingular() becomes true.
// solve() and inv() then give that unknown 0 (and its row and column of the
// inverse 0) instead of dividing by the zero pivot, so no infinite or
// undefined value reaches the caller.

#include <cmath>
#include <cstdint>
#include <iostream>

#include "matrix/I.h"
#include "matrix/MError.h"
#include "matrix/matrix.h"
#include "matrix/umatrix.h"

namespace chrns {
// Threshold below which a diagonal term of the factor becomes 0.
inline const long double thres = 1e-13L;
}  // namespace chrns

template <class T>
class chr {
 public:
  chr() = default;

  void dcmp(const matrix<T>& A) {
    if (A.NRow() == 0 || A.NCol() == 0) qrgivError("Function:   chr::dcmp(A)\n\t\tMatrix is not set!");
    if (A.NRow() != A.NCol())
      qrgivError(
          "Function:   chr::dcmp(A)\n\t\t#Row != #Cols -> Underdetermined/overdetermined system!");
    N = A.NRow();
    L.Resize(N);
    singular = false;
    for (int32_t k = 0; k < N; ++k) {
      T s = A(k, k);
      for (int32_t j = 0; j < k; ++j) s -= L(k, j) * L(k, j);
      const bool zero = std::fabs(s) <= chrns::thres;
      if (zero) {
        if (!singular)
          invWarning("Function:   chr::dcmp(A)\n\t\tZero pivot - Matrix is SINGULAR: ",
                     s / chrns::thres, k);
        singular = true;
        s = T(0);
      } else if (s < T(0)) {
        std::cerr << "k = " << k << "  s = " << s << std::endl;
        qrgivError("Function:   chr::dcmp(A)\n\t\tMatrix is not POSITIVE SEMI-DEFINIT!");
      }
      L(k, k) = std::sqrt(s);
      for (int32_t j = k + 1; j < N; ++j) {
        if (zero) {
          L(j, k) = T(0);
          continue;
        }
        T t = A(j, k);
        for (int32_t i = 0; i < k; ++i) t -= L(j, i) * L(k, i);
        L(j, k) = t / L(k, k);
      }
    }
  }

  // Solution x of A x = b for column 0 of b.
  matrix<T> solve(const matrix<T>& b) const {
    if (b.NRow() != N) qrgivError("Function:   chr::solve(b,x)\n\t\tVector b is not of proper size!");
    matrix<T> y(N, 1);
    matrix<T> x(N, 1);
    ForwardL(b, 0, y, 0);
    BackU(y, 0, x, 0);
    return x;
  }

  // Inverse of the decomposed matrix.
  matrix<T> inv() const {
    if (N == 0)
      qrgivError("Function:   chr::inv()\n\t\tDecomposition of matrix has not yet been performed!");
    const matrix<T> E = I<T>(N, T(1));
    matrix<T> Y(N, N);
    matrix<T> X(N, N);
    for (int32_t i = 0; i < N; ++i) ForwardL(E, i, Y, i);
    for (int32_t i = 0; i < N; ++i) BackU(Y, i, X, i);
    return X;
  }

  // Determinant of the decomposed matrix, the squared product of the
  // diagonal of L.
  T det() const {
    T d = T(1);
    for (int32_t i = 0; i < N; ++i) d *= L(i, i) * L(i, i);
    return d;
  }

  // True when the last decomposition met a zero pivot.
  bool IsSingular() const { return singular; }
  const umatrix<T>& GetL() const { return L; }

 private:
  // Forward substitution L y = b on one column; a zero pivot's unknown is 0.
  void ForwardL(const matrix<T>& b, int32_t jb, matrix<T>& y, int32_t jy) const {
    for (int32_t i = 0; i < N; ++i) {
      const T d = L(i, i);
      if (d == T(0)) {
        y(i, jy) = T(0);
        continue;
      }
      T s = b(i, jb);
      for (int32_t j = 0; j < i; ++j) s -= L(i, j) * y(j, jy);
      y(i, jy) = s / d;
    }
  }
  // Back substitution L^T x = y on one column; a zero pivot's unknown is 0.
  void BackU(const matrix<T>& y, int32_t jy, matrix<T>& x, int32_t jx) const {
    for (int32_t i = N - 1; i >= 0; --i) {
      const T d = L(i, i);
      if (d == T(0)) {
        x(i, jx) = T(0);
        continue;
      }
      T s = y(i, jy);
      for (int32_t j = i + 1; j < N; ++j) s -= L(i, j) * x(j, jx);
      x(i, jx) = s / d;
    }
  }

  int32_t N = 0;     // dimension of the decomposed matrix; 0 before dcmp
  umatrix<T> L;      // lower factor, L(j, k), j >= k, in the packed cell of (k, j)
  bool singular = false;  // the last dcmp met a zero pivot
};

#endif
