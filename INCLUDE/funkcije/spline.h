#ifndef FUNKCIJE_SPLINE_H
#define FUNKCIJE_SPLINE_H

// Cubic spline through points at unequally spaced, strictly increasing
// abscissae, with the end slopes taken from parabolas through the first three
// and the last three points.
// IERS Conventions (2010), program HARDISP, routines SPLINE and EVAL (0-based).

#include "matrix/matrix.h"

// Slope at the origin of the parabola through (0, 0), (x1, u1) and (x2, u2).
long double Qfun(long double u1, long double x1, long double u2, long double x2);

// S (resized to n x 1) receives the second derivatives of the spline through
// (X_i, U_i) at the points; with 3 points or fewer S is all 0 and Evaluate
// interpolates linearly.
void spline(const matrix<long double>& X, const matrix<long double>& U, matrix<long double>& S);

// Value of the spline at Y; Y outside [X_0, X_n-1] gives the end value.
long double Evaluate(const matrix<long double>& X, const matrix<long double>& U, long double Y,
                     const matrix<long double>& S);

#endif
