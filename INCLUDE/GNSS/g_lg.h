#ifndef GNSS_G_LG_H
#define GNSS_G_LG_H

// Rotations between the global Earth-fixed frame and the local north, east,
// up frame of a station. Rows of the rotation at latitude f, longitude l:
//   north (-sin f cos l, -sin f sin l, cos f)
//   east  (-sin l, cos l, 0)
//   up    (cos f cos l, cos f sin l, sin f)

#include "GNSS/elipsoid.h"
#include "GNSS/flh.h"
#include "GNSS/flht.h"
#include "GNSS/neu.h"
#include "GNSS/neut.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "matrix/matrix.h"

// Global vector -> local (n, e, u) at a geodetic station.
neu g2lg(const xyz& vec, const flh& station);
// The same at a Cartesian station, converted to geodetic on the ellipsoid.
neu g2lg(const xyz& vec, const xyz& station, const elipsoid& el);
// Covariance of a global vector -> local covariance R S R^T, written into the
// leading 3 x 3 block of Syy (which must be at least 3 x 3). Only the diagonal
// and upper triangle of the leading 3 x 3 block of S are read.
void g2lg(const matrix<long double>& S, const flh& station, matrix<long double>& Syy);
void g2lg(const matrix<long double>& S, const flht& station, matrix<long double>& Syy);

// Local (n, e, u) -> global vector.
xyz lg2g(const neu& vec, const flh& station);
xyz lg2g(const neu& vec, const xyz& station, const elipsoid& el);

// Clock-term variants: the clock term is copied unchanged.
neut gt2lgt(const xyzt& vec, const flht& station);
neut gt2lgt(const xyzt& vec, const flh& station);
neut gt2lgt(const xyzt& vec, const xyzt& station, const elipsoid& el);
xyzt lgt2gt(const neut& vec, const flht& station);
xyzt lgt2gt(const neut& vec, const xyzt& station, const elipsoid& el);

#endif
