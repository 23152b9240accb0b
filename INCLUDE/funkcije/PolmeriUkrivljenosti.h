#ifndef FUNKCIJE_POLMERIUKRIVLJENOSTI_H
#define FUNKCIJE_POLMERIUKRIVLJENOSTI_H

// Radius of curvature in the prime vertical, N = a / sqrt(1 - e^2 sin^2(fi)),
// for latitude fi (rad), semi-major axis a (m) and first eccentricity e; m.
long double PolmerN(long double fi, long double a, long double e);

#endif
