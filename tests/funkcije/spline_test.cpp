// Cubic spline with end slopes from the end parabolas.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "funkcije/spline.h"
#include "matrix/matrix.h"

namespace {

matrix<long double> Column(const std::vector<long double>& v) {
  matrix<long double> m(static_cast<int32_t>(v.size()), 1);
  for (size_t i = 0; i < v.size(); ++i) m(static_cast<int32_t>(i)) = v[i];
  return m;
}

// u = c0 + c1 x + c2 x^2 + c3 x^3 and its derivative.
struct Cubic {
  long double c0, c1, c2, c3;
  long double operator()(long double x) const { return c0 + x * (c1 + x * (c2 + x * c3)); }
  long double d1(long double x) const { return c1 + x * (2 * c2 + 3 * c3 * x); }
};

// Second derivatives of the clamped cubic spline through (x, u) with the end
// slopes s0 and sn, from the continuity conditions solved by plain Gaussian
// elimination on the full matrix (independent of the routine's tridiagonal
// sweep).
std::vector<long double> ClampedSpline(const std::vector<long double>& x, const std::vector<long double>& u,
                                       long double s0, long double sn) {
  const size_t n = x.size();
  std::vector<std::vector<long double>> A(n, std::vector<long double>(n + 1, 0.0L));
  A[0][0] = 2 * (x[1] - x[0]);
  A[0][1] = x[1] - x[0];
  A[0][n] = 6 * ((u[1] - u[0]) / (x[1] - x[0]) - s0);
  for (size_t i = 1; i + 1 < n; ++i) {
    const long double hl = x[i] - x[i - 1], hr = x[i + 1] - x[i];
    A[i][i - 1] = hl;
    A[i][i] = 2 * (hl + hr);
    A[i][i + 1] = hr;
    A[i][n] = 6 * ((u[i + 1] - u[i]) / hr - (u[i] - u[i - 1]) / hl);
  }
  const long double h = x[n - 1] - x[n - 2];
  A[n - 1][n - 2] = h;
  A[n - 1][n - 1] = 2 * h;
  A[n - 1][n] = 6 * (sn - (u[n - 1] - u[n - 2]) / h);
  for (size_t k = 0; k < n; ++k) {
    for (size_t i = k + 1; i < n; ++i) {
      const long double f = A[i][k] / A[k][k];
      for (size_t j = k; j <= n; ++j) A[i][j] -= f * A[k][j];
    }
  }
  std::vector<long double> s(n);
  for (size_t i = n; i-- > 0;) {
    long double r = A[i][n];
    for (size_t j = i + 1; j < n; ++j) r -= A[i][j] * s[j];
    s[i] = r / A[i][i];
  }
  return s;
}

}  // namespace

TEST(Spline, Qfun) {
  // Parabola u = 2x - 0.5x^2 through the origin: slope 2 there.
  EXPECT_NEAR(static_cast<double>(Qfun(2 * 1.5L - 0.5L * 2.25L, 1.5L, 2 * 4.0L - 0.5L * 16.0L, 4.0L)), 2.0, 1e-15);
}

TEST(Spline, ParabolaIsReproduced) {
  // u = x^2 at unequal abscissae: every second derivative is 2.
  matrix<long double> X = Column({0.0L, 1.0L, 2.5L, 4.0L});
  matrix<long double> U = Column({0.0L, 1.0L, 6.25L, 16.0L});
  matrix<long double> S;
  spline(X, U, S);
  ASSERT_EQ(S.NRow(), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(static_cast<double>(S(i)), 2.0, 1e-15) << i;
  for (long double y = 0.0L; y <= 4.0L; y += 0.125L) {
    EXPECT_NEAR(static_cast<double>(Evaluate(X, U, y, S)), static_cast<double>(y * y), 1e-14);
  }
}

TEST(Spline, StraightLineHasNoCurvature) {
  matrix<long double> X = Column({-3.0L, -1.0L, 0.5L, 2.0L, 7.0L});
  matrix<long double> U(5, 1);
  for (int32_t i = 0; i < 5; ++i) U(i) = 4.0L - 1.5L * X(i);
  matrix<long double> S;
  spline(X, U, S);
  for (int32_t i = 0; i < 5; ++i) EXPECT_NEAR(static_cast<double>(S(i)), 0.0, 1e-15) << i;
  for (long double y : {-2.5L, 0.0L, 1.0L, 6.9L}) {
    EXPECT_NEAR(static_cast<double>(Evaluate(X, U, y, S)), static_cast<double>(4.0L - 1.5L * y), 1e-15);
  }
}

TEST(Spline, CubicMatchesClampedSplineWithParabolaSlopes) {
  const Cubic p{0.5L, -1.0L, 0.75L, 0.2L};
  const std::vector<long double> x = {0.0L, 0.4L, 1.1L, 1.5L, 2.6L, 3.0L, 4.2L};
  std::vector<long double> u;
  for (long double xi : x) u.push_back(p(xi));
  const size_t n = x.size();
  // The parabola through three points of a cubic misses its slope at the
  // first point by c3 (x0 - x1)(x0 - x2), and likewise at the last.
  const long double s0 = p.d1(x[0]) - p.c3 * (x[0] - x[1]) * (x[0] - x[2]);
  const long double sn = p.d1(x[n - 1]) - p.c3 * (x[n - 1] - x[n - 2]) * (x[n - 1] - x[n - 3]);
  const std::vector<long double> expected = ClampedSpline(x, u, s0, sn);

  matrix<long double> X = Column(x), U = Column(u), S;
  spline(X, U, S);
  ASSERT_EQ(S.NRow(), static_cast<int32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(static_cast<double>(S(static_cast<int32_t>(i))), static_cast<double>(expected[i]), 1e-12) << i;
  }

  // Between the knots the spline is the piecewise cubic with those second
  // derivatives; at the knots it is the data; with exact end slopes the same
  // system would return the cubic itself (second derivative 2 c2 + 6 c3 x).
  const std::vector<long double> exact = ClampedSpline(x, u, p.d1(x[0]), p.d1(x[n - 1]));
  for (size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(static_cast<double>(exact[i]), static_cast<double>(2 * p.c2 + 6 * p.c3 * x[i]), 1e-12) << i;
    EXPECT_NEAR(static_cast<double>(Evaluate(X, U, x[i], S)), static_cast<double>(u[i]), 1e-15) << i;
  }
  // Interior values stay close to the cubic: the end-slope error decays away
  // from the ends.
  EXPECT_NEAR(static_cast<double>(Evaluate(X, U, 2.0L, S)), static_cast<double>(p(2.0L)), 5e-3);
}

TEST(Spline, FewPointsInterpolateLinearly) {
  matrix<long double> X = Column({1.0L, 2.0L, 4.0L});
  matrix<long double> U = Column({10.0L, 20.0L, 0.0L});
  matrix<long double> S;
  spline(X, U, S);
  ASSERT_EQ(S.NRow(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(S(i), 0.0L);
  EXPECT_NEAR(static_cast<double>(Evaluate(X, U, 1.5L, S)), 15.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(Evaluate(X, U, 3.0L, S)), 10.0, 1e-15);

  matrix<long double> X1 = Column({5.0L}), U1 = Column({7.0L}), S1;
  spline(X1, U1, S1);
  EXPECT_EQ(S1.NRow(), 1);
  EXPECT_EQ(Evaluate(X1, U1, 9.0L, S1), 7.0L);
}

TEST(Spline, EndValuesOutsideTheAbscissae) {
  matrix<long double> X = Column({0.0L, 1.0L, 2.0L, 3.0L, 4.0L});
  matrix<long double> U = Column({1.0L, 3.0L, 2.0L, 5.0L, 4.0L});
  matrix<long double> S;
  spline(X, U, S);
  EXPECT_EQ(Evaluate(X, U, -10.0L, S), 1.0L);
  EXPECT_EQ(Evaluate(X, U, 0.0L, S), 1.0L);
  EXPECT_EQ(Evaluate(X, U, 4.0L, S), 4.0L);
  EXPECT_EQ(Evaluate(X, U, 1e9L, S), 4.0L);
  EXPECT_NEAR(static_cast<double>(Evaluate(X, U, 2.0L, S)), 2.0, 1e-15);
}

TEST(Spline, EmptyAbscissaeStopTheRun) {
  matrix<long double> X, U, S;
  spline(X, U, S);
  EXPECT_EQ(S.NRow(), 0);
  // The matrix frame goes to the standard output stream.
  EXPECT_EXIT(Evaluate(X, U, 1.0L, S), testing::ExitedWithCode(1), "");
}
