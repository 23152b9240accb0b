#ifndef FUNKCIJE_SINTERPOLATION_H
#define FUNKCIJE_SINTERPOLATION_H

// Linear, bilinear, quadratic and cubic interpolation in extended precision.

// Weight of the value at x1 for x between x1 and x2: (x2 - x) / (x2 - x1).
long double SetP(long double x, long double x1, long double x2);
// p1*y1 + p2*y2.
long double LinearInterpolate(long double p1, long double y1, long double p2, long double y2);
// The straight line through (x1, y1) and (x2, y2) at x.
long double LinearInterpolate(long double x, long double x1, long double x2, long double y1, long double y2);
// Bilinear value at (x, y); zij is the value at (xi, yj), given in the order
// z11, z21, z22, z12.
long double BiLinearInterpolate(long double x, long double y, long double x1, long double x2, long double y1,
                                long double y2, long double z11, long double z21, long double z22,
                                long double z12);
// Lagrange parabola through three points at x.
long double QuadraticInterpolate(long double x, long double x0, long double x1, long double x2, long double y0,
                                 long double y1, long double y2);
// Lagrange cubic through four points at x.
long double CubicInterpolate(long double x, long double x0, long double x1, long double x2, long double x3,
                             long double y0, long double y1, long double y2, long double y3);

// Cubic Hermite coefficients for the interval [x1, x2] from four samples: the
// tangents at x1 and x2 are the central difference quotients, scaled by the
// interval length because the polynomial runs over the normalised position
// (SetXN) in [0, 1]. Evaluate with the 5-argument CubicInterpolate.
void SetP(long double x0, long double x1, long double x2, long double x3, long double y0, long double y1,
          long double y2, long double y3, long double& p0, long double& p1, long double& p2, long double& p3);
// Normalised position (x - x1) / (x2 - x1).
long double SetXN(long double x, long double x1, long double x2);
// p0*x^3 + p1*x^2 + p2*x + p3 at the normalised position x.
long double CubicInterpolate(long double x, long double p0, long double p1, long double p2, long double p3);

#endif
