#ifndef GNSS_GNSSSATBASIS_H
#define GNSS_GNSSSATBASIS_H

// Nominal body axes of a GNSS satellite (yaw-steering attitude): Z towards the
// Earth's centre, Y perpendicular to the Sun direction, X completing the
// right-handed set. Used for satellite antenna offsets and phase wind-up.

#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"

// pSat: satellite position (its clock term ignored), pSun: Sun position, both
// Earth-fixed, m. Xv, Yv, Zv receive the unit axes.
void GNSSSatBasis(xyz& Xv, xyz& Yv, xyz& Zv, const xyzt& pSat, const xyz& pSun);

#endif
