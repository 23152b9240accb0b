#ifndef GNSSF2_GNSS_POLYNORMALSYSTEM_H
#define GNSSF2_GNSS_POLYNORMALSYSTEM_H

// Weighted least-squares fit of a polynomial of degree r = 0, 1 or 2 in one
// abscissa, shared by the code filters of both programs. The coefficients are
// ordered from the highest power down: r = 2: X(0) x^2 + X(1) x + X(2);
// r = 1: X(0) x + X(1); r = 0: X(0). N is (r+1) x (r+1), t and X (r+1) x 1.

#include <cstdint>

#include "matrix/matrix.h"

// Adds observation y at abscissa x with weight p to the normal equations:
// N(i, j) += p a(i) a(j), t(i) += p a(i) y with a = (x^2, x, 1), (x, 1) or
// (1), and fpf += p y^2. For any other degree only fpf changes.
void UpdateNormalSystem(long double x, long double y, long double p, int32_t r, matrix<long double>& N,
                        matrix<long double>& t, long double& fpf);
// Removes that observation again (subtracts the same terms).
void ReduceNormalSystem(long double x, long double y, long double p, int32_t r, matrix<long double>& N,
                        matrix<long double>& t, long double& fpf);
// Fitted value at x minus y; 0 for a degree other than 0, 1, 2.
long double GetResidual(long double y, long double x, const matrix<long double>& X, int32_t r);
// Cofactor of that residual, 1/p - a^T QX a; 0 for a degree other than 0, 1, 2.
long double GetResidualQ(long double p, long double x, const matrix<long double>& QX, int32_t r);

#endif
