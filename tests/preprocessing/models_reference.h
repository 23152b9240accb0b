#ifndef TESTS_PREPROCESSING_MODELS_REFERENCE_H
#define TESTS_PREPROCESSING_MODELS_REFERENCE_H

// Independent geometry for the model checks: geodetic coordinates on GRS80
// by its own iteration, the local frame, elevation and azimuth, and the
// reception epochs of a record, written here without the library's
// conversions.

#include <cmath>

#include "GNSS/PhsDiffData.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"

namespace pptest {

// GRS80 semi-major axis (m) and flattening.
constexpr long double kA = 6378137.0L;
constexpr long double kF = 1.0L / 298.257222101L;
constexpr long double kE2 = kF * (2.0L - kF);
// IS-GPS-200 gravitational constant of the Earth (m^3/s^2) and speed of light (m/s).
constexpr long double kGM = 3.986004418e14L;
constexpr long double kC = 299792458.0L;
constexpr long double kPi = 3.14159265358979323846L;

struct Geodetic {
  long double lat, lon, h;  // rad, rad, m
};

// Latitude by fixed-point iteration of tan(lat) = (z + e2 N sin lat) / p.
inline Geodetic ToGeodetic(long double x, long double y, long double z) {
  const long double p = std::sqrt(x * x + y * y);
  long double lat = std::atan2(z, p * (1.0L - kE2)), N = kA;
  for (int i = 0; i < 50; ++i) {
    N = kA / std::sqrt(1.0L - kE2 * std::sin(lat) * std::sin(lat));
    lat = std::atan2(z + kE2 * N * std::sin(lat), p);
  }
  return {lat, std::atan2(y, x), p / std::cos(lat) - N};
}

struct Look {
  long double E, A;  // rad: elevation, azimuth from north through east in [0, 2 pi)
};

inline Look LookAngles(const xyz& st, const xyzt& sat) {
  const Geodetic g = ToGeodetic(st.GetX(), st.GetY(), st.GetZ());
  const long double dx = sat.GetX() - st.GetX(), dy = sat.GetY() - st.GetY(), dz = sat.GetZ() - st.GetZ();
  const long double sf = std::sin(g.lat), cf = std::cos(g.lat), sl = std::sin(g.lon), cl = std::cos(g.lon);
  const long double n = -sf * cl * dx - sf * sl * dy + cf * dz;
  const long double e = -sl * dx + cl * dy;
  const long double u = cf * cl * dx + cf * sl * dy + sf * dz;
  long double A = std::atan2(e, n);
  if (A < 0) A += 2.0L * kPi;
  return {std::atan2(u, std::sqrt(n * n + e * e)), A};
}

// Difference of two angles, folded into (-pi, pi].
inline long double AngleDiff(long double a, long double b) {
  long double d = std::fmod(a - b, 2.0L * kPi);
  if (d > kPi) d -= 2.0L * kPi;
  if (d <= -kPi) d += 2.0L * kPi;
  return d;
}

// Reception epochs of epoch i: base epoch - base clock, rover epoch + rover
// offset - rover clock.
inline mjd BaseEpoch(const PhsDiffData& d, int32_t i) {
  mjd t = d.epoch(i);
  t += -d.clkErB(i);
  return t;
}
inline mjd RoverEpoch(const PhsDiffData& d, int32_t i) {
  mjd t = d.epoch(i);
  t += d.dtR_B(i) - d.clkErR(i);
  return t;
}

}  // namespace pptest

#endif
