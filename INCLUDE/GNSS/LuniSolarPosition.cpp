/*
 * Computes the Greenwich and local mean sidereal angles and the Earth-fixed unit vectors and
 * distances of the Sun and the Moon. Centuries turns each epoch into Julian centuries from J2000.0
 * after taking off the leap seconds. SunPosition and MoonPosition build an equatorial unit vector
 * of date from the series and turn it about the z axis by GSTime of the same epoch. The
 * constructor sets the only members, which are constants, so no call depends on an earlier one.
 */
#include "GNSS/LuniSolarPosition.h"

#include <cmath>

#include "GNSS/TimeConverse.h"
#include "funkcije/KotnePretvorbe.h"
#include "funkcije/Trig80.h"

namespace {
// Degrees -> radians with the double-precision value of pi/180.
constexpr long double kDeg = static_cast<double>(kotns::pi) / 180.0;

long double SinD(long double deg) { return trig80::Sin(deg * kDeg); }
long double CosD(long double deg) { return trig80::Cos(deg * kDeg); }
}  // namespace

LuniSolarPosition::LuniSolarPosition() : twopi(2 * kotns::pi), AU(149597870.0L), RE(6378.137L) {}

long double LuniSolarPosition::Centuries(const mjd& eph) const {
  const long double leap = LeapSecond(eph);
  // Example: MJD 51544, second 43200 and 13 leap seconds give (51544 + 2400000.5 - 2451545 + 0.5 -
  // 13/86400) / 36525, about -4.1e-9 centuries.
  return (static_cast<long double>(eph.GetMJDay()) + 2400000.5L - 2451545.0L + eph.GetSecond() / 86400.0L -
          leap / 86400.0L) /
         36525.0L;
}

long double LuniSolarPosition::GSTime(const mjd& ephUT1) const {
  const long double T = Centuries(ephUT1);
  // IAU 1982 mean sidereal time, seconds of time (Aoki et al. 1982).
  const long double sec = 67310.54841L + 3164400184.812866L * T + 0.093104L * T * T - 6.2e-6L * T * T * T;
  // One second of sidereal time is 1/240 deg, so at T = 0 the 67310.54841 s give about 280.46 deg.
  // fmod keeps the sign of a negative sum, hence the shift into [0, 2pi) below.
  long double theta = std::fmod(sec * kDeg / 240.0L, twopi);
  if (theta < 0) theta += twopi;
  return theta;
}

long double LuniSolarPosition::LSTime(const mjd& ephUT1, const flh& station) const {
  long double theta = std::fmod(GSTime(ephUT1) + station.GetL(), twopi);
  if (theta < 0) theta += twopi;
  return theta;
}

// Astronomical Almanac, low-precision formulas for the Sun (section C).
void LuniSolarPosition::SunPosition(const mjd& eph, xyz& uvec, long double& magr) const {
  const long double T = Centuries(eph);
  const long double theta = std::fmod(GSTime(eph), twopi);

  const long double meanLong = std::fmod(280.4606184L + 36000.77005361L * T, 360.0L);  // deg
  long double M = std::fmod((357.5277233L + 35999.05034L * T) * kDeg, twopi);           // rad
  if (M < 0) M += twopi;
  const long double lambda =
      (meanLong + 1.914666471L * trig80::Sin(M) + 0.019994643L * trig80::Sin(2 * M)) * kDeg;  // rad
  const long double eps = (23.439291L - 0.0130042L * T) * kDeg;                          // rad

  // Example: at M = 0 the factor is 1.000140612 - 0.016708617 - 0.000139589 = 0.983292406 AU,
  // about 1.471e11 m once km are turned into m.
  magr = (1.000140612L - 0.016708617L * trig80::Cos(M) - 0.000139589L * trig80::Cos(2 * M)) * AU * 1000.0L;

  const xyz equatorial(trig80::Cos(lambda), trig80::Cos(eps) * trig80::Sin(lambda), trig80::Sin(eps) * trig80::Sin(lambda));
  // The vector has unit length by construction. Turning it by the sidereal angle takes it from the
  // equatorial frame of date into the Earth-fixed frame.
  uvec = equatorial.RotateZ(-theta);
}

// Astronomical Almanac, low-precision formulas for the Moon (section D).
void LuniSolarPosition::MoonPosition(const mjd& eph, xyz& uvec, long double& magr) const {
  const long double T = Centuries(eph);
  const long double theta = std::fmod(GSTime(eph), twopi);

  const long double lambdaDeg = 218.32L + 481267.8813L * T + 6.29L * SinD(134.9L + 477198.85L * T) -
                                1.27L * SinD(259.2L - 413335.38L * T) + 0.66L * SinD(235.7L + 890534.23L * T) +
                                0.21L * SinD(269.9L + 954397.7L * T) - 0.19L * SinD(357.5L + 35999.05L * T) -
                                0.11L * SinD(186.6L + 966404.05L * T);
  const long double betaDeg = 5.13L * SinD(93.3L + 483202.03L * T) + 0.28L * SinD(228.2L + 960400.87L * T) -
                              0.28L * SinD(318.3L + 6003.18L * T) - 0.17L * SinD(217.6L - 407332.2L * T);
  const long double parallaxDeg = 0.9508L + 0.0518L * CosD(134.9L + 477198.85L * T) +
                                  0.0095L * CosD(259.2L - 413335.38L * T) + 0.0078L * CosD(235.7L + 890534.23L * T) +
                                  0.0028L * CosD(269.9L + 954397.7L * T);

  const long double lambda = std::fmod(lambdaDeg * kDeg, twopi);  // rad
  const long double beta = std::fmod(betaDeg * kDeg, twopi);      // rad
  const long double P = std::fmod(parallaxDeg * kDeg, twopi);     // rad
  const long double eps = (23.439291L - 0.0130042L * T) * kDeg;   // rad

  // Distance from the horizontal parallax: for P = 0.9508 deg, sin P is about 0.016594, and
  // 6378.137 / 0.016594 is about 384,360 km.
  magr = RE / trig80::Sin(P) * 1000.0L;

  const long double cb = trig80::Cos(beta);
  const long double sb = trig80::Sin(beta);
  const xyz equatorial(cb * trig80::Cos(lambda), trig80::Cos(eps) * cb * trig80::Sin(lambda) - trig80::Sin(eps) * sb,
                       trig80::Sin(eps) * cb * trig80::Sin(lambda) + trig80::Cos(eps) * sb);
  uvec = equatorial.RotateZ(-theta);
}
