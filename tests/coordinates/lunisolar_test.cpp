// Sun and Moon positions and the Greenwich sidereal angle against published
// almanac values and independent low-precision theories.

#include <gtest/gtest.h>

#include <cmath>

#include "GNSS/LuniSolarPosition.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kDeg = kPi / 180;

long double SinD(long double d) { return std::sin(d * kDeg); }
long double CosD(long double d) { return std::cos(d * kDeg); }

// GPS-time epoch of a UTC instant given as MJD day and seconds of day.
mjd GpsFromUtc(uint32_t day, long double utcSec) {
  mjd t(day, utcSec);
  t += static_cast<long double>(LeapSecond(t));
  return t;
}

// Julian centuries since J2000.0 of a UTC instant.
long double Centuries(uint32_t day, long double sec) {
  return (static_cast<long double>(day) - 51544.5L + sec / 86400) / 36525;
}

// Greenwich mean sidereal time, deg: Meeus, Astronomical Algorithms, eq. 12.4.
long double MeeusGmst(long double T) {
  const long double d = T * 36525;
  long double g = std::fmod(280.46061837L + 360.98564736629L * d + 0.000387933L * T * T - T * T * T / 38710000,
                            360.0L);
  return g < 0 ? g + 360 : g;
}

// Earth-fixed unit vector of right ascension and declination (deg) at GMST (deg).
xyz EarthFixed(long double ra, long double dec, long double gmst) {
  const xyz eq(CosD(dec) * CosD(ra), CosD(dec) * SinD(ra), SinD(dec));
  return eq.RotateZ(-gmst * kDeg);
}

// Equatorial unit vector of ecliptic longitude and latitude (deg), obliquity (deg).
xyz FromEcliptic(long double lam, long double beta, long double eps) {
  return xyz(CosD(beta) * CosD(lam), CosD(eps) * CosD(beta) * SinD(lam) - SinD(eps) * SinD(beta),
             SinD(eps) * CosD(beta) * SinD(lam) + CosD(eps) * SinD(beta));
}

long double AngleDeg(const xyz& a, const xyz& b) {
  return std::atan2(CrossP(a, b).GetLength(), a * b) / kDeg;
}

// Apparent Sun of low accuracy: Meeus, Astronomical Algorithms, chapter 25.
// Equatorial unit vector (frame of date) and distance in AU.
xyz MeeusSun(long double T, long double& R) {
  const long double L0 = 280.46646L + 36000.76983L * T + 0.0003032L * T * T;
  const long double M = 357.52911L + 35999.05029L * T - 0.0001537L * T * T;
  const long double e = 0.016708634L - 0.000042037L * T - 0.0000001267L * T * T;
  const long double C = (1.914602L - 0.004817L * T - 0.000014L * T * T) * SinD(M) +
                        (0.019993L - 0.000101L * T) * SinD(2 * M) + 0.000289L * SinD(3 * M);
  R = 1.000001018L * (1 - e * e) / (1 + e * CosD(M + C));
  const long double omega = 125.04L - 1934.136L * T;
  const long double lam = L0 + C - 0.00569L - 0.00478L * SinD(omega);
  const long double eps = 23 + 26 / 60.0L + 21.448L / 3600 - 46.8150L / 3600 * T + 0.00256L * CosD(omega);
  return FromEcliptic(lam, 0, eps);
}

// Moon of low accuracy: Montenbruck and Gill, Satellite Orbits (2000), eqs.
// 3.47-3.49, mean equator and equinox of date. Distance in km.
xyz MontenbruckMoon(long double T, long double& r) {
  const long double L0 = 218.31617L + 481267.88088L * T;
  const long double l = 134.96292L + 477198.86753L * T;
  const long double lp = 357.52543L + 35999.04944L * T;
  const long double F = 93.27283L + 483202.01873L * T;
  const long double D = 297.85027L + 445267.11135L * T;
  const long double lam =
      L0 + (22640 * SinD(l) + 769 * SinD(2 * l) - 4586 * SinD(l - 2 * D) + 2370 * SinD(2 * D) - 668 * SinD(lp) -
            412 * SinD(2 * F) - 212 * SinD(2 * l - 2 * D) - 206 * SinD(l + lp - 2 * D) + 192 * SinD(l + 2 * D) -
            165 * SinD(lp - 2 * D) + 148 * SinD(l - lp) - 125 * SinD(D) - 110 * SinD(l + lp) -
            55 * SinD(2 * F - 2 * D)) /
               3600;
  const long double beta =
      (18520 * SinD(F + lam - L0 + (412 * SinD(2 * F) + 541 * SinD(lp)) / 3600) - 526 * SinD(F - 2 * D) +
       44 * SinD(l + F - 2 * D) - 31 * SinD(-l + F - 2 * D) - 25 * SinD(-2 * l + F) - 23 * SinD(lp + F - 2 * D) +
       21 * SinD(-l + F) + 11 * SinD(-lp + F - 2 * D)) /
      3600;
  r = 385000 - 20905 * CosD(l) - 3699 * CosD(2 * D - l) - 2956 * CosD(2 * D) - 570 * CosD(2 * l) +
      246 * CosD(2 * l - 2 * D) - 205 * CosD(lp - 2 * D) - 171 * CosD(l + 2 * D) - 152 * CosD(l + lp - 2 * D);
  const long double eps = 23.43929111L - 0.0130042L * T;
  return FromEcliptic(lam, beta, eps);
}

TEST(LuniSolar, GreenwichSiderealAngle) {
  const LuniSolarPosition lsp;
  struct Row {
    uint32_t day;
    long double utcSec;
    long double gmst;  // deg
  };
  const Row rows[] = {
      // Meeus, Astronomical Algorithms, examples 12.a and 12.b (1987-04-10).
      {46895, 0, (13 + 10 / 60.0L + 46.3668L / 3600) * 15},
      {46895, 19 * 3600 + 21 * 60, (8 + 34 / 60.0L + 57.0896L / 3600) * 15},
      // J2000.0 itself.
      {51544, 43200, 280.46061837L},
  };
  for (const Row& r : rows) {
    const long double g = lsp.GSTime(GpsFromUtc(r.day, r.utcSec)) / kDeg;
    EXPECT_NEAR(static_cast<double>(g), static_cast<double>(r.gmst), 2e-6) << r.day;
  }
  // 43200 s GPS time on MJD 51544 is 13 s of UTC before J2000.0.
  const long double g = lsp.GSTime(mjd(51544, 43200)) / kDeg;
  EXPECT_NEAR(static_cast<double>(g), 280.46061837 - 13 * 360.98564736629 / 86400, 1e-7);
  EXPECT_NEAR(static_cast<double>(g), 280.4063, 1e-4);

  // Range [0, 2pi) over decades, and agreement with Meeus eq. 12.4.
  for (uint32_t day = 44239; day < 62000; day += 397) {
    for (long double s : {0.0L, 12345.6L, 86399.0L}) {
      const mjd t(day, s);
      const long double v = lsp.GSTime(t);
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 2 * kPi);
      const long double ref = MeeusGmst(Centuries(day, s - LeapSecond(t)));
      long double diff = std::fabs(v / kDeg - ref);
      diff = std::min(diff, 360 - diff);
      EXPECT_LT(static_cast<double>(diff), 1e-6) << day;
    }
  }
  // Local sidereal angle: the longitude added, reduced into [0, 2pi).
  const mjd t(58000, 1000);
  const long double l = lsp.LSTime(t, flh(0.5L, -2.5L, 0));
  EXPECT_GE(l, 0);
  EXPECT_LT(l, 2 * kPi);
  EXPECT_NEAR(static_cast<double>(std::remainder(l - lsp.GSTime(t) + 2.5L, 2 * kPi)), 0, 1e-15);
}

TEST(LuniSolar, SunAgainstPublishedValues) {
  const LuniSolarPosition lsp;
  struct Row {
    uint32_t day;
    long double utcSec;
    long double ra, dec;  // deg, apparent
    long double gmstSource;
  };
  // Meeus, example 25.a: 1992-10-13 0h TD, RA 13h13m31.4s, Dec -7 47' 06",
  // R = 0.99766 AU. March equinox 2000-03-20 07:35 UTC (RA 0, Dec 0) and June
  // solstice 2000-06-21 01:48 UTC (RA 6h, Dec = obliquity 23.44 deg).
  xyz u;
  long double magr = 0;
  const mjd t1 = GpsFromUtc(48908, 0);
  lsp.SunPosition(t1, u, magr);
  const long double g1 = MeeusGmst(Centuries(48908, 0));
  EXPECT_LT(static_cast<double>(AngleDeg(u, EarthFixed(198.38083L, -7.78507L, g1))), 0.01);
  EXPECT_NEAR(static_cast<double>(std::asin(u.GetZ()) / kDeg), -7.78507, 0.01);
  EXPECT_NEAR(static_cast<double>(magr / 1.495978707e11L), 0.99766, 1e-4);
  EXPECT_NEAR(static_cast<double>(u.GetLength()), 1.0, 1e-15);

  const long double eqSec = 7 * 3600 + 35 * 60;
  lsp.SunPosition(GpsFromUtc(51623, eqSec), u, magr);
  EXPECT_LT(static_cast<double>(AngleDeg(u, EarthFixed(0, 0, MeeusGmst(Centuries(51623, eqSec))))), 0.01);
  const long double solSec = 1 * 3600 + 48 * 60;
  lsp.SunPosition(GpsFromUtc(51716, solSec), u, magr);
  EXPECT_LT(static_cast<double>(AngleDeg(u, EarthFixed(90, 23.4377L, MeeusGmst(Centuries(51716, solSec))))), 0.01);
}

TEST(LuniSolar, SunAgainstIndependentTheory) {
  const LuniSolarPosition lsp;
  long double worst = 0;
  // 1985 to 2040, spread over the year and the day.
  for (uint32_t day = 46100; day < 66200; day += 61) {
    const long double utc = (day % 24) * 3600.0L + 1234.5L;
    xyz u;
    long double magr = 0;
    lsp.SunPosition(GpsFromUtc(day, utc), u, magr);
    const long double T = Centuries(day, utc);
    long double R = 0;
    const xyz ref = MeeusSun(T, R).RotateZ(-MeeusGmst(T) * kDeg);
    worst = std::max(worst, AngleDeg(u, ref));
    EXPECT_NEAR(static_cast<double>(magr / 1.495978707e11L), static_cast<double>(R), 1e-4) << day;
    // Perihelion and aphelion bound the distance.
    EXPECT_GT(magr, 0.98329L * 1.49597870e11L);
    EXPECT_LT(magr, 1.01699L * 1.49597870e11L);
  }
  EXPECT_LT(static_cast<double>(worst), 0.01);
}

TEST(LuniSolar, MoonAgainstPublishedAndIndependentValues) {
  const LuniSolarPosition lsp;
  // Meeus, example 47.a: 1992-04-12 0h TD, apparent RA 134.688470 deg,
  // Dec 13.768368 deg, distance 368409.7 km.
  xyz u;
  long double magr = 0;
  lsp.MoonPosition(GpsFromUtc(48724, 0), u, magr);
  const long double g = MeeusGmst(Centuries(48724, 0));
  EXPECT_LT(static_cast<double>(AngleDeg(u, EarthFixed(134.688470L, 13.768368L, g))), 0.3);
  EXPECT_NEAR(static_cast<double>(magr / 1000), 368409.7, 3000);
  EXPECT_NEAR(static_cast<double>(u.GetLength()), 1.0, 1e-15);

  // Over 55 years against Montenbruck and Gill, in ecliptic coordinates of
  // date: the almanac states its series good to 0.3 deg in longitude and
  // 0.2 deg in latitude (the two directions can differ by up to 0.32 deg).
  long double worstLon = 0;
  long double worstLat = 0;
  for (uint32_t day = 46100; day < 66200; day += 7) {
    const long double utc = (day % 24) * 3600.0L + 321.0L;
    lsp.MoonPosition(GpsFromUtc(day, utc), u, magr);
    const long double T = Centuries(day, utc);
    long double r = 0;
    const xyz ref = MontenbruckMoon(T, r);
    const xyz eq = u.RotateZ(MeeusGmst(T) * kDeg);
    const long double eps = 23.43929111L - 0.0130042L * T;
    const long double lon = std::atan2(eq.GetY() * CosD(eps) + eq.GetZ() * SinD(eps), eq.GetX()) / kDeg;
    const long double lat = std::asin(eq.GetZ() * CosD(eps) - eq.GetY() * SinD(eps)) / kDeg;
    const long double refLon = std::atan2(ref.GetY() * CosD(eps) + ref.GetZ() * SinD(eps), ref.GetX()) / kDeg;
    const long double refLat = std::asin(ref.GetZ() * CosD(eps) - ref.GetY() * SinD(eps)) / kDeg;
    worstLon = std::max(worstLon, std::fabs(std::remainder(lon - refLon, 360.0L)));
    worstLat = std::max(worstLat, std::fabs(lat - refLat));
    // Low-precision theories agree to about 0.5 % in distance.
    EXPECT_NEAR(static_cast<double>(magr / 1000 / r), 1.0, 0.006) << day;
  }
  EXPECT_LT(static_cast<double>(worstLon), 0.3);
  EXPECT_LT(static_cast<double>(worstLat), 0.2);
}

TEST(LuniSolar, EpochsBeforeJ2000) {
  // A negative T drives the mean longitude below zero; the direction is still
  // the almanac's (Meeus 25.a lies before 2000 as well, so take 1980 here).
  const LuniSolarPosition lsp;
  xyz u;
  long double magr = 0;
  lsp.SunPosition(GpsFromUtc(44300, 40000), u, magr);
  const long double T = Centuries(44300, 40000);
  long double R = 0;
  const xyz ref = MeeusSun(T, R).RotateZ(-MeeusGmst(T) * kDeg);
  EXPECT_LT(static_cast<double>(AngleDeg(u, ref)), 0.01);
}

}  // namespace
