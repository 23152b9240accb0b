/*
 * Both functions share one path: the station-to-satellite vector is made unit length and turned
 * into the station's north-east-up frame. Elevation is the arcsine of its up share, and azimuth
 * comes from its east and north parts.
 */
#include "GNSS/SatAzimuthZenit.h"

#include <cmath>

#include "GNSS/Azimut.h"
#include "GNSS/g_lg.h"
#include "GNSS/neu.h"
#include "funkcije/KotnePretvorbe.h"

namespace {
// Unit line of sight station -> satellite in the station's local frame.
neu LocalDirection(const xyz& stPoint, const xyzt& satPos, const elipsoid& elps) {
  xyz v = satPos - stPoint;
  v /= v.GetLength();
  return g2lg(v, stPoint, elps);
}
}  // namespace

void SatelliteAzimuthElevation(const xyz& stPoint, const xyzt& satPos, const elipsoid& elps, long double* E,
                               long double* A) {
  const neu w = LocalDirection(stPoint, satPos, elps);
  *E = std::asin(w.GetU() / w.GetLength());
  *A = Azimuth(0, 0, w.GetE(), w.GetN());
}

void SatelliteAzimuthZenith(const xyz& stPoint, const xyzt& satPos, const elipsoid& elps, long double* Z,
                            long double* A) {
  // The line of sight is the same as above, so for one station and satellite Z is always pi/2
  // minus E.
  const neu w = LocalDirection(stPoint, satPos, elps);
  *Z = kotns::pi / 2 - std::asin(w.GetU() / w.GetLength());
  *A = Azimuth(0, 0, w.GetE(), w.GetN());
}
