// Angle conversions and the prime-vertical radius of curvature.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "funkcije/KotnePretvorbe.h"
#include "funkcije/PolmeriUkrivljenosti.h"

TEST(Angles, DegreesAndRadians) {
  static_assert(std::is_same<decltype(deg2rad(1.0)), double>::value, "double in, double out");
  static_assert(std::is_same<decltype(deg2rad(1.0L)), long double>::value, "extended in, extended out");
  // The conversions use the double-precision value of pi.
  const long double piDouble = 3.141592653589793;  // not the extended-precision pi
  EXPECT_EQ(deg2rad(180.0L), piDouble);
  EXPECT_NE(piDouble, 3.14159265358979323846L);
  EXPECT_DOUBLE_EQ(deg2rad(90.0), 1.5707963267948966);
  EXPECT_EQ(rad2deg(piDouble), 180.0L);
  for (long double x : {-359.5L, -1.0L, 0.0L, 0.25L, 46.0625L, 359.999L}) {
    EXPECT_NEAR(static_cast<double>(rad2deg(deg2rad(x))), static_cast<double>(x), 1e-13) << static_cast<double>(x);
  }
}

TEST(Angles, ThreeValuesOfPi) {
  // Each constant is the value its computations were settled with: the
  // double nearest pi, the decimal 3.141592653589793 rounded to 64 bits, and
  // pi rounded to 64 bits (acos(-1) of the extended-precision library).
  EXPECT_EQ(kotns::pi, static_cast<long double>(std::acos(-1.0)));
  EXPECT_EQ(kotns::pi16, std::strtold("3.141592653589793", nullptr));
  EXPECT_EQ(kotns::piExt, std::acos(-1.0L));
  EXPECT_NE(kotns::pi, kotns::pi16);
  EXPECT_NE(kotns::pi16, kotns::piExt);
  EXPECT_NE(kotns::pi, kotns::piExt);
}

TEST(Angles, ElevationMask) {
  // The mask of the solution steps: the double setting times pi16 / 180 in
  // extended precision.
  for (double deg : {0.0, 5.0, 10.0, 12.5, 90.0}) {
    SCOPED_TRACE(deg);
    EXPECT_EQ(ElevationMask(deg), static_cast<long double>(deg) * kotns::pi16 / 180.0L);
  }
  EXPECT_EQ(ElevationMask(90.0), kotns::pi16 / 2);
  EXPECT_NE(ElevationMask(10.0), deg2rad(10.0L));  // not the conversion's pi
}

TEST(Angles, EveryWholeMinuteRoundTrips) {
  // Packed d.mm for every whole minute of the circle, in both signs, given in
  // extended and in double precision (as a reader's atof delivers it).
  for (int d = 0; d < 360; ++d) {
    for (int m = 0; m < 60; ++m) {
      const long double deg = d + m / 60.0L;
      const long double packed = d + m / 100.0L;
      const double packedD = d + m / 100.0;
      for (int sign : {1, -1}) {
        const long double rad = dms2rad(sign * packed);
        ASSERT_NEAR(static_cast<double>(rad), static_cast<double>(sign * deg2rad(deg)), 1e-15) << d << " " << m;
        ASSERT_NEAR(static_cast<double>(dms2rad(static_cast<long double>(sign * packedD))), static_cast<double>(rad),
                    5e-15)
            << d << " " << m;
        // Back to the packed form: whole minutes, no 59.99999 s.
        ASSERT_NEAR(static_cast<double>(rad2dms(rad)), sign * static_cast<double>(packed), 1e-11) << d << " " << m;
        ASSERT_NEAR(static_cast<double>(rad2dms(static_cast<double>(rad))), sign * static_cast<double>(packed), 1e-11)
            << d << " " << m;
      }
    }
  }
}

TEST(Angles, PackedMinuteCarry) {
  // 10.2900 is 10 deg 29 min = 10.48333 deg, not 10 deg 28 min 100 s.
  EXPECT_NEAR(static_cast<double>(rad2deg(dms2rad(10.29))), 10.0 + 29.0 / 60.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(rad2deg(dms2rad(10.29))), 10.48333, 5e-6);
  // 10.6000 stands for 10 deg 60 min and carries into the degrees.
  EXPECT_NEAR(static_cast<double>(rad2deg(dms2rad(10.6))), 11.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(dms2rad(46.0345123L)), static_cast<double>(deg2rad(46 + 3 / 60.0L + 45.123L / 3600)),
              1e-15);
  EXPECT_EQ(dms2rad(-46.0345123L), -dms2rad(46.0345123L));
  // Seconds just short of a full minute are real seconds and stay.
  EXPECT_NEAR(static_cast<double>(rad2deg(dms2rad(10.285999L))), 10.0 + 28 / 60.0 + 59.99 / 3600.0, 1e-12);
}

TEST(Angles, Rad2dmsCarriesSecondsAndMinutes) {
  // Seconds within rounding of 60 become one more minute ...
  long double almost = deg2rad(10.0L + 29.0L / 60.0L) - 1e-16L;
  EXPECT_NEAR(static_cast<double>(rad2dms(almost)), 10.29, 1e-12);
  // ... and 60 minutes carry into the degrees.
  long double almost11 = deg2rad(11.0L) - 1e-16L;
  EXPECT_NEAR(static_cast<double>(rad2dms(almost11)), 11.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(rad2dms(-almost11)), -11.0, 1e-12);
  // An ordinary angle: 46 deg 3 min 45.123 s.
  EXPECT_NEAR(static_cast<double>(rad2dms(deg2rad(46 + 3 / 60.0L + 45.123L / 3600))), 46.0345123, 1e-12);
}

TEST(Angles, Dms2dmsText) {
  struct Case {
    long double dms;
    int ndec;
    const char* expected;
  };
  const Case cases[] = {
      {46.0345123L, 3, " 46  3 45.123"},
      {-46.0345123L, 3, "-46  3 45.123"},
      {-0.5L, 2, " -0 50  0.00"},
      {-0.0345123L, 4, " -0  3 45.1230"},
      {0.0L, 4, "  0  0  0.0000"},
      {10.29L, 4, " 10 29  0.0000"},
      {static_cast<long double>(10.29), 4, " 10 29  0.0000"},  // double input, 28 min 100 s before the carry
      {359.5959L, 1, "359 59 59.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dms2dms(c.dms, c.ndec), c.expected) << static_cast<double>(c.dms);
  }
}

TEST(Angles, Dms2deg) {
  EXPECT_NEAR(static_cast<double>(dms2deg(46, 3, 45.123)), static_cast<double>(dms2rad(46.0345123L)), 1e-15);
  EXPECT_NEAR(static_cast<double>(dms2deg(-46, 3, 45.123)), static_cast<double>(dms2rad(-46.0345123L)), 1e-15);
}

TEST(Angles, PolmerN) {
  // GRS80 semi-major axis (m) and first eccentricity.
  const long double a = 6378137.0L;
  const long double e = std::sqrt(0.00669438002290L);
  const long double b = a * std::sqrt(1 - e * e);
  EXPECT_EQ(PolmerN(0.0L, a, e), a);
  // Independent form of the same radius: a^2 / sqrt(a^2 cos^2 + b^2 sin^2).
  for (long double fi : {0.3L, 0.8L, -1.2L, 1.5707963267948966L}) {
    long double expected = a * a / std::sqrt(a * a * std::cos(fi) * std::cos(fi) + b * b * std::sin(fi) * std::sin(fi));
    EXPECT_NEAR(static_cast<double>(PolmerN(fi, a, e)), static_cast<double>(expected), 1e-6);
  }
}
