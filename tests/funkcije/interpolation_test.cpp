// Each interpolation reproduces the polynomials of its own degree.

#include <gtest/gtest.h>

#include "funkcije/sInterpolation.h"

namespace {

// Each interpolant is checked against a polynomial of its own degree, so it should reproduce that
// polynomial exactly, and any difference is rounding only.
long double Line(long double x) { return 3.5L - 0.75L * x; }
long double Parabola(long double x) { return 1.25L + 0.5L * x - 0.3L * x * x; }
long double Cubic(long double x) { return -2.0L + 0.4L * x + 1.5L * x * x - 0.2L * x * x * x; }
// Bilinear surface z = a + b x + c y + d x y.
long double Surface(long double x, long double y) { return 2.0L + 0.5L * x - 1.5L * y + 0.25L * x * y; }

// Several probes lie outside the sample intervals, so extrapolation is held to the same
// polynomial.
const long double kProbe[] = {-1.3L, 0.0L, 0.7L, 1.9L, 3.2L, 4.0L, 5.6L};

}  // namespace

TEST(Interpolation, LinearWeightsAndLines) {
  // The two-bound SetP gives the weight of the first point: 1 at x = 2 and 0 at x = 5, which
  // agrees with (5 - x)/(5 - 2).
  EXPECT_EQ(SetP(2.0L, 2.0L, 5.0L), 1.0L);
  EXPECT_EQ(SetP(5.0L, 2.0L, 5.0L), 0.0L);
  // The four-argument form sums weight-value pairs: 0.25·8 + 0.75·4 = 2 + 3 = 5.
  EXPECT_EQ(LinearInterpolate(0.25L, 8.0L, 0.75L, 4.0L), 5.0L);
  for (long double x : kProbe) {
    EXPECT_NEAR(static_cast<double>(LinearInterpolate(x, 0.5L, 2.75L, Line(0.5L), Line(2.75L))),
                static_cast<double>(Line(x)), 1e-15);
  }
}

TEST(Interpolation, BilinearSurface) {
  const long double x1 = -1.0L, x2 = 2.5L, y1 = 10.0L, y2 = 12.0L;
  const long double z11 = Surface(x1, y1), z21 = Surface(x2, y1), z22 = Surface(x2, y2), z12 = Surface(x1, y2);
  // The corner values go counter-clockwise: (x1,y1), (x2,y1), (x2,y2), (x1,y2).
  EXPECT_EQ(BiLinearInterpolate(x1, y1, x1, x2, y1, y2, z11, z21, z22, z12), z11);
  EXPECT_EQ(BiLinearInterpolate(x2, y2, x1, x2, y1, y2, z11, z21, z22, z12), z22);
  EXPECT_NEAR(static_cast<double>(BiLinearInterpolate(x2, y1, x1, x2, y1, y2, z11, z21, z22, z12)),
              static_cast<double>(z21), 1e-15);
  EXPECT_NEAR(static_cast<double>(BiLinearInterpolate(x1, y2, x1, x2, y1, y2, z11, z21, z22, z12)),
              static_cast<double>(z12), 1e-15);
  for (long double x : kProbe) {
    // The y values 9.0 and 13.0 lie outside [10, 12], so the x y term is also checked beyond the
    // rectangle. The bound is looser there.
    for (long double y : {9.0L, 10.5L, 11.9L, 13.0L}) {
      EXPECT_NEAR(static_cast<double>(BiLinearInterpolate(x, y, x1, x2, y1, y2, z11, z21, z22, z12)),
                  static_cast<double>(Surface(x, y)), 1e-13)
          << static_cast<double>(x) << " " << static_cast<double>(y);
    }
  }
}

TEST(Interpolation, LagrangeReproducesItsDegree) {
  const long double x0 = -0.5L, x1 = 0.75L, x2 = 2.0L, x3 = 4.5L;  // unequal spacing
  for (long double x : kProbe) {
    EXPECT_NEAR(static_cast<double>(QuadraticInterpolate(x, x0, x1, x2, Parabola(x0), Parabola(x1), Parabola(x2))),
                static_cast<double>(Parabola(x)), 1e-13);
    EXPECT_NEAR(static_cast<double>(
                    CubicInterpolate(x, x0, x1, x2, x3, Cubic(x0), Cubic(x1), Cubic(x2), Cubic(x3))),
                static_cast<double>(Cubic(x)), 1e-13);
  }
}

TEST(Interpolation, HermiteReproducesLineAndUniformParabola) {
  long double p0, p1, p2, p3;
  // A straight line on unequally spaced samples: the tangents scaled by the
  // interval make the cubic in the normalised variable the line itself.
  const long double x0 = 0.0L, x1 = 1.0L, x2 = 3.5L, x3 = 4.0L;
  // From four samples, this SetP returns cubic coefficients in the normalised variable over [x1,
  // x2]. For a line, the cubic term p0 and the quadratic term p1 must vanish.
  SetP(x0, x1, x2, x3, Line(x0), Line(x1), Line(x2), Line(x3), p0, p1, p2, p3);
  EXPECT_NEAR(static_cast<double>(p0), 0.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(p1), 0.0, 1e-15);
  for (long double x : {1.0L, 1.6L, 2.2L, 3.5L}) {
    // SetXN maps x1 to 0 and x2 to 1. For example, x = 2.2 gives (2.2 - 1)/(3.5 - 1) = 0.48.
    EXPECT_NEAR(static_cast<double>(CubicInterpolate(SetXN(x, x1, x2), p0, p1, p2, p3)), static_cast<double>(Line(x)),
                1e-15);
  }

  // On equal spacing the central differences are the exact slopes of a
  // parabola, so the Hermite cubic is the parabola.
  const long double h = 0.8L, u0 = 2.0L;
  SetP(u0, u0 + h, u0 + 2 * h, u0 + 3 * h, Parabola(u0), Parabola(u0 + h), Parabola(u0 + 2 * h), Parabola(u0 + 3 * h),
       p0, p1, p2, p3);
  for (long double t : {0.0L, 0.1L, 0.5L, 0.9L, 1.0L}) {
    long double x = u0 + h + t * h;
    EXPECT_EQ(SetXN(x, u0 + h, u0 + 2 * h) - t < 1e-15L, true);
    EXPECT_NEAR(static_cast<double>(CubicInterpolate(SetXN(x, u0 + h, u0 + 2 * h), p0, p1, p2, p3)),
                static_cast<double>(Parabola(x)), 1e-14);
  }
}

TEST(Interpolation, CubicPolynomialEvaluation) {
  // The coefficients run from the cubic term down, so the result is 1·2³ - 2·2² + 3·2 + 4 = 10.
  EXPECT_EQ(CubicInterpolate(2.0L, 1.0L, -2.0L, 3.0L, 4.0L), 8.0L - 8.0L + 6.0L + 4.0L);
  // The result is (3 - 2)/(6 - 2) = 0.25.
  EXPECT_EQ(SetXN(3.0L, 2.0L, 6.0L), 0.25L);
}
