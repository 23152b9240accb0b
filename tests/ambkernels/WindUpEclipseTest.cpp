// Wind-up and eclipse kernels: continuity of the wind-up along a pass, the
// Block IIR reversal, the folded Sun-satellite-Earth angle and the runs of
// epochs that both reports print.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GNSS/SatEclipse.h"
#include "GNSS/mjd.h"
#include "GNSSf2/GNSS_PhaseWindUp.h"
#include "GNSSf2/GNSS_TimeRuns.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

mjd At(long double sec) { return mjd(55000, sec); }

TEST(WindUpTrack, RemovesWholeCyclesWithinAPassOnly) {
  WindUpTrack t(1800.0L);
  EXPECT_EQ(t.Next(At(0), 0.45L), 0.45L);                    // first record: unshifted
  EXPECT_NEAR(t.Next(At(30), -0.48L), 0.52L, 1e-18L);        // change -0.93 rounds to -1
  EXPECT_NEAR(t.Next(At(60), 0.02L), 0.02L, 1e-18L);         // change -0.5 rounds away from zero
  EXPECT_NEAR(t.Next(At(1860), -0.47L), -0.47L, 1e-18L);     // 1800 s keeps the pass
  EXPECT_EQ(t.Next(At(3661), 0.40L), 0.40L);                 // 1801 s opens a new one, unshifted
  ASSERT_EQ(t.Passes().size(), 2u);
  EXPECT_EQ(t.Passes()[0].n, 4);
  EXPECT_NEAR(t.Passes()[0].vMin, -0.47L, 1e-18L);
  EXPECT_NEAR(t.Passes()[0].vMax, 0.52L, 1e-18L);
  EXPECT_EQ(t.Passes()[1].start - At(3661), 0.0L);
}

TEST(TimeRuns, SeasonGapIsStrict) {
  // 10:00 to 10:30 every 30 s, then 900 s later (kept) and 930 s after that.
  TimeRuns r(900.0L);
  for (long double s = 36000; s <= 37800; s += 30) r.Add(At(s));
  r.Add(At(38700));
  r.Add(At(39630));
  ASSERT_EQ(r.Runs().size(), 2u);
  EXPECT_EQ(r.Runs()[0].end - At(38700), 0.0L);
  EXPECT_EQ(r.Runs()[1].n, 1);
  EXPECT_EQ(r.Count(), 63);
}

TEST(SatEclipse, FoldedAngleTable) {
  // Satellite at 26600 km on the x axis; the Sun 1 AU away in the x-y plane at
  // the angle a seen from the Earth's centre, so far that the angle at the
  // satellite between Sun and Earth is 180 - a (folded: min(a, 180 - a)).
  const xyz P(26.6e6L, 0, 0);
  const long double au = 1.496e11L;
  struct Row {
    long double a;         // deg, Sun direction from the Earth's centre
    long double expected;  // deg, folded angle at the satellite
  } rows[] = {{180.0L, 0.0L}, {0.0L, 0.0L}, {166.5L, 13.5L}, {90.0L, 90.0L}, {30.0L, 30.0L}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.a);
    const long double a = deg2rad(r.a);
    const xyz sun(au * std::cos(a), au * std::sin(a), 0);
    EXPECT_NEAR(rad2deg(SunSatEarthAngle(P, sun)), r.expected, 0.02L);
  }
  const xyz behind(-au, 0, 0);
  EXPECT_TRUE(IsEclipsing(P, behind, deg2rad(14.0L)));
  EXPECT_FALSE(IsEclipsing(P, xyz(0, au, 0), deg2rad(14.0L)));
}

TEST(WindUp, BlockIIRReversalIsHalfACycle) {
  // Reversing X and Y turns the satellite dipole by 180 degrees.
  const flh st(deg2rad(46.0L), deg2rad(14.5L), 300.0L);
  const ReceiverDipoles rec = ReceiverDipolesAt(st);
  const xyz R(4.2e6L, 1.1e6L, 4.6e6L);
  const xyz sun(1.2e11L, -8.0e10L, 3.0e10L);
  for (const xyzt& P : {xyzt(15e6L, 5e6L, 20e6L, 0), xyzt(-2e6L, 14e6L, 22e6L, 0)}) {
    const long double w = WindUpCycles(R, P, sun, rec, false);
    const long double wIIR = WindUpCycles(R, P, sun, rec, true);
    EXPECT_LE(std::fabs(w), 0.5L);
    EXPECT_NEAR(std::fabs(w - wIIR), 0.5L, 1e-12L);
  }
}

}  // namespace
