/*
 * Interpolation in long double along two paths. The linear, bilinear and Lagrange forms work
 * straight from the sample points on each call. The cubic Hermite path splits into steps: the
 * 12-argument SetP builds the coefficients once per interval, SetXN maps x into that interval's
 * [0, 1], and the 5-argument CubicInterpolate evaluates them. Coincident abscissae divide by zero
 * throughout.
 */
#include "funkcije/sInterpolation.h"

// Example: x = 3, x1 = 2, x2 = 4 gives (4 - 3)/(4 - 2) = 0.5; x = x1 gives 1, so the full weight
// goes to y1.
long double SetP(long double x, long double x1, long double x2) { return (x2 - x) / (x2 - x1); }

long double LinearInterpolate(long double p1, long double y1, long double p2, long double y2) {
  return p1 * y1 + p2 * y2;
}

long double LinearInterpolate(long double x, long double x1, long double x2, long double y1, long double y2) {
  long double p = SetP(x, x1, x2);
  return p * y1 + (1.0L - p) * y2;
}

long double BiLinearInterpolate(long double x, long double y, long double x1, long double x2, long double y1,
                                long double y2, long double z11, long double z21, long double z22,
                                long double z12) {
  long double p1 = SetP(x, x1, x2);
  // First along x at y1 (z11, z21) and at y2 (z12, z22), then along y between those two results.
  long double zi1 = p1 * z11 + (1.0L - p1) * z21;
  long double zi2 = p1 * z12 + (1.0L - p1) * z22;
  long double p2 = SetP(y, y1, y2);
  return p2 * zi1 + (1.0L - p2) * zi2;
}

long double QuadraticInterpolate(long double x, long double x0, long double x1, long double x2, long double y0,
                                 long double y1, long double y2) {
  // Each basis term is 1 at its own node and 0 at the other two, so the sum passes through all
  // three points.
  long double l0 = (x - x1) * (x - x2) / ((x0 - x1) * (x0 - x2));
  long double l1 = (x - x0) * (x - x2) / ((x1 - x0) * (x1 - x2));
  long double l2 = (x - x0) * (x - x1) / ((x2 - x0) * (x2 - x1));
  return l0 * y0 + l1 * y1 + l2 * y2;
}

long double CubicInterpolate(long double x, long double x0, long double x1, long double x2, long double x3,
                             long double y0, long double y1, long double y2, long double y3) {
  long double l0 = (x - x1) * (x - x2) * (x - x3) / ((x0 - x1) * (x0 - x2) * (x0 - x3));
  long double l1 = (x - x0) * (x - x2) * (x - x3) / ((x1 - x0) * (x1 - x2) * (x1 - x3));
  long double l2 = (x - x0) * (x - x1) * (x - x3) / ((x2 - x0) * (x2 - x1) * (x2 - x3));
  long double l3 = (x - x0) * (x - x1) * (x - x2) / ((x3 - x0) * (x3 - x1) * (x3 - x2));
  return l0 * y0 + l1 * y1 + l2 * y2 + l3 * y3;
}

void SetP(long double x0, long double x1, long double x2, long double x3, long double y0, long double y1,
          long double y2, long double y3, long double& p0, long double& p1, long double& p2, long double& p3) {
  // Derivatives per unit of x, converted to the normalised variable t = (x - x1)/h.
  long double h = x2 - x1;
  // The chord from x0 to x2 gives the slope at x1. Multiplying by h turns it into a slope per unit
  // of t.
  long double f0 = (y2 - y0) / (x2 - x0) * h;
  long double f1 = (y3 - y1) / (x3 - x1) * h;
  // Check at t = 1: p0 + p1 + p2 + p3 = y2, and the derivative 3p0 + 2p1 + p2 = f1, so each
  // interval meets its neighbour's value and slope.
  p0 = 2.0L * y1 - 2.0L * y2 + f0 + f1;
  p1 = -3.0L * y1 + 3.0L * y2 - 2.0L * f0 - f1;
  p2 = f0;
  p3 = y1;
}

long double SetXN(long double x, long double x1, long double x2) { return (x - x1) / (x2 - x1); }

long double CubicInterpolate(long double x, long double p0, long double p1, long double p2, long double p3) {
  // Horner form of the cubic, three multiplications.
  return ((p0 * x + p1) * x + p2) * x + p3;
}
