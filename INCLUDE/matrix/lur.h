#ifndef MATRIX_LUR_H
#define MATRIX_LUR_H

// LU decomposition with partial (row) pivoting, P A = L U, with solve and
// inverse by forward and back substitution.
//
// Every pivot, the last one included, must reach lurns::thres in magnitude;
// a smaller one ends the run with the matrix error frame ("Matrix is
// SINGULAR!"), so solve() and inv() never divide by a vanishing pivot.

#include <cmath>
#include <cstdint>

#include "matrix/MError.h"
#include "matrix/lSistUtil.h"
#include "matrix/matrix.h"
#include "matrix/matrixUtil.h"
#include "matrix/umatrix.h"

namespace lurns {
// Smallest admissible pivot magnitude.
inline const long double thres = 1e-13L;
}  // namespace lurns

template <class T>
class lur {
 public:
  lur() = default;

  // Decomposes A (A itself is not changed).
  void dcmp(const matrix<T>& A) {
    if (A.NRow() == 0 || A.NCol() == 0) qrgivError("Function:   lu::dcmp(A)\n\t\tMatrix is not set!");
    if (A.NRow() != A.NCol())
      qrgivError("Function:   lu::dcmp(A)\n\t\t#Row != #Cols -> Underdetermined/overdetermined system!");
    const int32_t n = A.NRow();
    matrix<T> W(A);
    P.Resize(n, 1);
    for (int32_t j = 0; j < n; ++j) P(j) = j;
    sign = 1;
    for (int32_t j = 0; j < n; ++j) {
      const int32_t a = PivotRow(W, j, n);
      // Written so that a NaN pivot fails too.
      if (!(std::fabs(W(a, j)) >= lurns::thres)) {
        N = 0;
        qrgivError("Function:   lur::dcmp(A)\n\t\tMatrix is SINGULAR!");
      }
      if (a != j) {
        sign = static_cast<short>(-sign);
        for (int32_t k = 0; k < n; ++k) SWAP(W(a, k), W(j, k));
        SWAP(P(j), P(a));
      }
      for (int32_t i = j + 1; i < n; ++i) {
        W(i, j) /= W(j, j);
        for (int32_t k = j + 1; k < n; ++k) W(i, k) -= W(i, j) * W(j, k);
      }
    }
    N = n;
    L.Resize(N);
    U.Resize(N);
    for (int32_t i = 0; i < N; ++i) {
      L(i, i) = T(1);
      U(i, i) = W(i, i);
      for (int32_t j = i + 1; j < N; ++j) {
        L(j, i) = W(j, i);
        U(i, j) = W(i, j);
      }
    }
  }

  // Solution x (N x 1) of A x = b for column 0 of b.
  matrix<T> solve(const matrix<T>& b) const {
    if (b.NRow() != N) qrgivError("Function:   lur::solve(b,x)\n\t\tVector b is not of proper size!");
    matrix<T> c(N, 1);
    for (int32_t i = 0; i < N; ++i) c(i) = b(P(i), 0);
    matrix<T> y(N, 1);
    matrix<T> x(N, 1);
    solveL(L, c, y, 0);
    solveU(U, y, x, 0);
    return x;
  }

  // Inverse of the decomposed matrix: A^-1 = U^-1 L^-1 P.
  matrix<T> inv() const {
    if (N == 0)
      qrgivError("Function:   lu::inv\nSistem has not been decomposed yet (run lu::dcmp(A,f) or lu::dcmp(A))!");
    matrix<T> Pm(N, N, T(0));
    for (int32_t i = 0; i < N; ++i) Pm(i, P(i)) = T(1);
    matrix<T> Y(N, N);
    matrix<T> X(N, N);
    for (int32_t j = 0; j < N; ++j) solveL(L, Pm, Y, j);
    for (int32_t j = 0; j < N; ++j) solveU(U, Y, X, j);
    return X;
  }

  // Determinant of the decomposed matrix: the parity of the row exchanges
  // times the product of the diagonal of U.
  T det() const {
    T d = T(sign);
    for (int32_t i = 0; i < N; ++i) d *= U(i, i);
    return d;
  }

  const umatrix<T>& GetL() const { return L; }
  const umatrix<T>& GetU() const { return U; }
  const matrix<long>& GetP() const { return P; }
  short GetSign() const { return sign; }

 private:
  short sign = 1;  // +1 or -1: parity of the row exchanges
  long N = 0;      // order of the decomposed matrix; 0 before any decomposition
  umatrix<T> L;    // unit lower factor, L(j, i), j > i, in the packed cell of (i, j)
  umatrix<T> U;    // upper factor
  matrix<long> P;  // N x 1, row i of P A is row P(i) of A
};

#endif
