#ifndef GNSS_SATAZIMUTHZENIT_H
#define GNSS_SATAZIMUTHZENIT_H

// Direction of a satellite seen from a station, in the local frame of the
// station's geodetic position on the given ellipsoid.

#include "GNSS/elipsoid.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"

// *E elevation and *A azimuth (from north through east, [0, 2pi)), rad.
void SatelliteAzimuthElevation(const xyz& stPoint, const xyzt& satPos, const elipsoid& elps, long double* E,
                               long double* A);
// *Z zenith angle and *A azimuth, rad.
void SatelliteAzimuthZenith(const xyz& stPoint, const xyzt& satPos, const elipsoid& elps, long double* Z,
                            long double* A);

#endif
