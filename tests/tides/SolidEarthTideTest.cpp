#include "GNSS/SolidEarthTide.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"

namespace {

struct DehantCase {
  const char* name;
  ymdhms date;  // UTC, hour 0 (FHR = 0)
  xyz sta, sun, moon;  // m, Earth-fixed
  xyz expected;        // m
};

void Feed(SolidEarthTide& set, const xyz& sta, const xyz& sun, const xyz& moon) {
  set.SetStaPosition(sta.GetUnitVector(1), sta.GetLength());
  set.SetSunPosition(sun.GetUnitVector(1), sun.GetLength());
  set.SetMoonPosition(moon.GetUnitVector(1), moon.GetLength());
}

}  // namespace

// The two test cases published with the IERS Conventions (2010) routine
// DEHANTTIDEINEL (inputs and expected displacements copied from it).
TEST(SolidEarthTide, ReproducesDehantTideInElTestCases) {
  const DehantCase cases[] = {
      {"2009-04-13", ymdhms(2009, 4, 13, 0, 0, 0), xyz(4075578.385L, 931852.890L, 4801570.154L),
       xyz(137859926952.015L, 54228127881.4350L, 23509422341.6960L),
       xyz(-179996231.920342L, -312468450.131567L, -169288918.592160L),
       xyz(0.07700420357108126L, 0.06304056321824968L, 0.05516568152597247L)},
      {"2012-07-13", ymdhms(2012, 7, 13, 0, 0, 0), xyz(1112189.660L, -4842955.026L, 3985352.284L),
       xyz(-54537460436.2357L, 130244288385.279L, 56463429031.5996L),
       xyz(300396716.912L, 243238281.451L, 120548075.939L),
       xyz(-0.02036831479592076L, 0.05658254776225972L, -0.07597679676871742L)},
  };
  for (const DehantCase& c : cases) {
    SCOPED_TRACE(c.name);
    SolidEarthTide set;
    Feed(set, c.sta, c.sun, c.moon);
    const mjd t = ymdhms2mjd(c.date);
    xyz d(9, 9, 9);  // the output need not be cleared before the call
    set.GetDisplacement(t, d);
    EXPECT_NEAR(static_cast<double>(d.GetX()), static_cast<double>(c.expected.GetX()), 1e-10);
    EXPECT_NEAR(static_cast<double>(d.GetY()), static_cast<double>(c.expected.GetY()), 1e-10);
    EXPECT_NEAR(static_cast<double>(d.GetZ()), static_cast<double>(c.expected.GetZ()), 1e-10);

    // A second call with the same inputs gives the same vector.
    xyz d2;
    set.GetDisplacement(t, d2);
    EXPECT_EQ(d2.GetX(), d.GetX());
    EXPECT_EQ(d2.GetY(), d.GetY());
    EXPECT_EQ(d2.GetZ(), d.GetZ());
  }
}

TEST(SolidEarthTide, TimeArgumentAndStationGeometry) {
  // Sun and Moon of the first DEHANTTIDEINEL case.
  const xyz sun(137859926952.015L, 54228127881.4350L, 23509422341.6960L);
  const xyz moon(-179996231.920342L, -312468450.131567L, -169288918.592160L);

  // The epoch is taken as UTC: with GPS - UTC = 18 s, T lies 69.184 s after
  // the epoch's own MJD.
  SolidEarthTide set;
  Feed(set, xyz(4075578.385L, 931852.890L, 4801570.154L), sun, moon);
  const mjd t(58849, 3600);
  ASSERT_EQ(LeapSecond(t), 18);
  xyz d;
  set.GetDisplacement(t, d);
  EXPECT_NEAR(static_cast<double>((set.GetT() * 36525.0L - (t.GetMJDDec() - 51544.5L)) * 86400.0L), 69.184, 1e-6);

  // On the equator (station on the X axis) the diurnal step-2 terms are
  // north-south only: no radial (X) and no east (Y) part.
  SolidEarthTide eq;
  Feed(eq, xyz(6378137.0L, 0, 0), sun, moon);
  eq.GetDisplacement(t, d);
  eq.STEP2DIU(t);
  EXPECT_EQ(eq.GetDXCOR().GetX(), 0.0L);
  EXPECT_EQ(eq.GetDXCOR().GetY(), 0.0L);
  EXPECT_NE(eq.GetDXCOR().GetZ(), 0.0L);
  // The out-of-phase diurnal correction has no radial part there either.
  eq.ST1IDIU();
  EXPECT_EQ(eq.GetDXCOR().GetX(), 0.0L);

  // A station on the polar axis gives a finite displacement.
  SolidEarthTide pole;
  Feed(pole, xyz(0, 0, 6356752.3L), sun, moon);
  pole.GetDisplacement(t, d);
  EXPECT_TRUE(std::isfinite(static_cast<double>(d.GetLength())));
  EXPECT_LT(d.GetLength(), 0.5L);
}
