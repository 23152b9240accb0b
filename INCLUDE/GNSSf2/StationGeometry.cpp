#include "GNSSf2/StationGeometry.h"

#include <cmath>

#include "GNSS/Azimut.h"
#include "GNSS/xyz_flh.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// m, 2 GM / c^2 of the Earth: scale of the relativistic path range.
constexpr long double kRelFactor = 0.008870056078235343L;
// deg/rad, for the geodetic latitude handed to the ionosphere models.
constexpr long double kRad2Deg = 57.29577951308232L;

}  // namespace

StationFrame MakeStationFrame(const xyz& refPoint, const flh& refPointG, const xyz& unit, long double mag,
                              long double esqr) {
  StationFrame st;
  st.refPoint = refPoint;
  st.refPointG = refPointG;
  st.unit = unit;
  st.mag = mag;
  const long double lat = refPointG.GetF();  // rad
  st.lonDeg = rad2deg(refPointG.GetL());
  st.latDeg = lat * kRad2Deg;
  st.betaDeg = rad2deg(std::atan((1.0L - esqr) * std::tan(lat)));
  const long double sf = std::sin(lat), cf = std::cos(lat);
  const long double sl = std::sin(refPointG.GetL()), cl = std::cos(refPointG.GetL());
  st.north = xyz(-sf * cl, -sf * sl, cf);
  st.east = xyz(-sl, cl, 0.0L);
  st.up = xyz(cf * cl, cf * sl, sf);
  return st;
}

void ElevationAzimuth(const StationFrame& st, const xyzt& sat, long double& E, long double& A) {
  const xyz v = sat - st.refPoint;
  const long double n = st.north * v, e = st.east * v, u = st.up * v;
  E = std::asin(u / std::sqrt(n * n + e * e + u * u));
  A = Azimuth(0.0L, 0.0L, e, n);
}

long double ElevationWeight(long double E) {
  const long double s = std::sin(E);
  return s * s;
}

long double RelativisticRange(long double satDist, long double recMag, long double rho) {
  // IERS Conventions 2010, eq. 11.17.
  return kRelFactor * std::log((satDist + recMag + rho) / (satDist + recMag - rho));
}

bool NearEarthSurface(const xyz& p, const elipsoid& el) {
  // Far from the geocentre first, so the geodetic conversion never sees the
  // origin or a non-finite value.
  const long double r = p.GetLength();
  if (!std::isfinite(r) || r < el.GetA() - 2 * kMaxStationHeight) return false;
  return std::fabs(xyz2flh(p, el).GetH()) <= kMaxStationHeight;
}
