#ifndef GNSSF2_STATIONGEOMETRY_H
#define GNSSF2_STATIONGEOMETRY_H

// The geometry of one station towards the satellites: its local frame,
// formed once, the elevation and azimuth of a satellite in it, the
// elevation weight and the relativistic path range.

#include "GNSS/elipsoid.h"
#include "GNSS/flh.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"

// The values of one station that stay fixed through a run.
struct StationFrame {
  xyz refPoint;            // m, antenna reference point (Earth-fixed)
  flh refPointG;           // its geodetic form (rad, m)
  xyz unit;                // unit vector of the reference point
  long double mag = 0;     // m, geocentric distance of the reference point
  long double latDeg = 0;  // deg, geodetic latitude
  long double lonDeg = 0;  // deg, longitude
  long double betaDeg = 0; // deg, geocentric latitude
  // Unit vectors of the local north, east and up directions (Earth-fixed).
  xyz north, east, up;
};

// The frame of a station at refPoint (m) with geodetic form refPointG, unit
// vector unit and distance mag (m) from the geocentre; esqr is the squared
// eccentricity of the ellipsoid of the geocentric latitude.
StationFrame MakeStationFrame(const xyz& refPoint, const flh& refPointG, const xyz& unit, long double mag,
                              long double esqr);

// Elevation E and azimuth A (rad, A from north through east) of the
// satellite at sat (m, Earth-fixed) seen from the station.
void ElevationAzimuth(const StationFrame& st, const xyzt& sat, long double& E, long double& A);

// Elevation weight sin^2 E of one observation (E in rad).
long double ElevationWeight(long double E);

// m, relativistic (Shapiro) path range of a signal over the range rho (m)
// from a satellite at geocentric distance satDist (m) to a receiver at
// recMag (m).
long double RelativisticRange(long double satDist, long double recMag, long double rho);

// m: how far from the ellipsoid a station may lie and still be taken as an
// a-priori position.
constexpr long double kMaxStationHeight = 100.0e3L;

// True when p (m, Earth-fixed) lies within kMaxStationHeight of the surface
// of el. A header without a position carries zeros, from which every
// elevation would be undefined.
bool NearEarthSurface(const xyz& p, const elipsoid& el);

#endif
