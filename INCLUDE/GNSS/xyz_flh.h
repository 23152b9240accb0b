#ifndef GNSS_XYZ_FLH_H
#define GNSS_XYZ_FLH_H

// Conversions between Earth-fixed Cartesian and geodetic coordinates on a
// reference ellipsoid.

#include "GNSS/elipsoid.h"
#include "GNSS/flh.h"
#include "GNSS/flht.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"

xyz flh2xyz(const flh& p, const elipsoid& el);
// The clock term is copied.
xyzt flht2xyzt(const flht& p, const elipsoid& el);
// The results are built without the range test of flh/flht.
flh xyz2flh(const xyz& p, const elipsoid& el);
flht xyzt2flht(const xyzt& p, const elipsoid& el);

#endif
