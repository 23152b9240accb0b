/*
 * Cubic spline in two steps. spline builds a tridiagonal system for the second derivatives S, with
 * the end conditions from Qfun's parabola slopes, and solves it in place in S by elimination and
 * back substitution. Evaluate then uses X, U and that S to find the interval holding Y and apply
 * the cubic in second-derivative form.
 */
#include "funkcije/spline.h"

#include <cstdint>

// With u = a x + b x^2, u/x^2 = a/x + b. Subtracting the two samples removes b. Example: u = x at
// x = 1 and 2 gives (1 - 0.5)/(1 - 0.5) = 1.
long double Qfun(long double u1, long double x1, long double u2, long double x2) {
  return (u1 / x1 / x1 - u2 / x2 / x2) / (1.0L / x1 - 1.0L / x2);
}

void spline(const matrix<long double>& X, const matrix<long double>& U, matrix<long double>& S) {
  const int32_t n = X.Length();
  S.Resize(n, 1, 0.0L);
  // S stays zero, so every curvature term in Evaluate vanishes and what is left is the straight
  // line between neighbours.
  if (n <= 3) return;

  const long double Q1 = Qfun(U(1) - U(0), X(1) - X(0), U(2) - U(0), X(2) - X(0));
  // Differences are taken from the last point, so this is the slope at X(n-1).
  const long double QN = Qfun(U(n - 2) - U(n - 1), X(n - 2) - X(n - 1), U(n - 3) - U(n - 1), X(n - 3) - X(n - 1));

  S(0) = 6.0L * ((U(1) - U(0)) / (X(1) - X(0)) - Q1);
  for (int32_t i = 1; i <= n - 2; ++i) {
    S(i) = 6.0L * (U(i - 1) / (X(i) - X(i - 1)) - U(i) * (1.0L / (X(i) - X(i - 1)) + 1.0L / (X(i + 1) - X(i))) +
                   U(i + 1) / (X(i + 1) - X(i)));
  }
  S(n - 1) = 6.0L * (QN + (U(n - 2) - U(n - 1)) / (X(n - 1) - X(n - 2)));

  // Elimination of the tridiagonal system with the diagonal in A.
  matrix<long double> A(n, 1);
  // The off-diagonal of row i is X(i+1) - X(i). For row 0 the multiplier is (X1 - X0)/(2(X1 - X0))
  // = 0.5, which gives A(1).
  A(0) = 2.0L * (X(1) - X(0));
  A(1) = 1.5L * (X(1) - X(0)) + 2.0L * (X(2) - X(1));
  S(1) = S(1) - 0.5L * S(0);
  for (int32_t i = 2; i <= n - 2; ++i) {
    const long double C = (X(i) - X(i - 1)) / A(i - 1);
    A(i) = 2.0L * (X(i + 1) - X(i - 1)) - C * (X(i) - X(i - 1));
    S(i) = S(i) - C * S(i - 1);
  }
  const long double C = (X(n - 1) - X(n - 2)) / A(n - 2);
  A(n - 1) = (2.0L - C) * (X(n - 1) - X(n - 2));
  S(n - 1) = S(n - 1) - C * S(n - 2);

  S(n - 1) = S(n - 1) / A(n - 1);
  // Back substitution with the same off-diagonal X(i+1) - X(i).
  for (int32_t i = n - 2; i >= 0; --i) S(i) = (S(i) - (X(i + 1) - X(i)) * S(i + 1)) / A(i);
}

long double Evaluate(const matrix<long double>& X, const matrix<long double>& U, long double Y,
                     const matrix<long double>& S) {
  const int32_t n = X.Length();
  if (Y <= X(0)) return U(0);
  if (Y >= X(n - 1)) return U(n - 1);

  // Abscissae that are not increasing (or a NaN Y) match no interval; the last
  // one is used then rather than an undefined one.
  int32_t K = n - 1;
  // The first interval with X(i-1) < Y <= X(i).
  for (int32_t i = 1; i <= n - 1; ++i) {
    if (X(i - 1) < Y && Y <= X(i)) {
      K = i;
      break;
    }
  }
  const int32_t K1 = K - 1;
  const long double DK = X(K) - X(K1);
  const long double DY = Y - X(K1);
  const long double DY1 = X(K) - Y;
  // DY1 and DY weight the two ends: at Y = X(K1), DY = 0 and the value reduces to U(K1).
  return (S(K1) * DY1 * DY1 * DY1 + S(K) * DY * DY * DY) / (6.0L * DK) + (U(K1) / DK - S(K1) * DK / 6.0L) * DY1 +
         (U(K) / DK - S(K) * DK / 6.0L) * DY;
}
