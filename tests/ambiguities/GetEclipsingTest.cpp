// Eclipsing satellites on constructed Sun/satellite geometry: the angle test
// and its threshold, what is removed per system, the seasons of the report.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "AmbTestUtil.h"
#include "GetEclipsing.h"

using namespace ambtest;

namespace {

// Puts the satellite of record k (epoch e) at P = (0, 26560 km, 0) and the
// Sun where the Sun-satellite-Earth angle is theta (deg).
void Geometry(Scene& s, int32_t e, int32_t k, long double theta) {
  TesvarC& g = s.gc();
  const long double P[3] = {0.0L, 26.56e6L, 0.0L};
  const long double D = 1.496e11L;  // m
  // Unit vector towards the Earth's centre is (0, -1, 0).
  const long double sun[3] = {P[0] + D * std::sin(Deg(theta)), P[1] - D * std::cos(Deg(theta)), P[2]};
  const long double mag = std::sqrt(sun[0] * sun[0] + sun[1] * sun[1] + sun[2] * sun[2]);
  g.SunMag(e) = mag;
  g.posSunUnit(e) = xyz(sun[0] / mag, sun[1] / mag, sun[2] / mag);
  g.SAT_POS(k, 0) = xyzt(P[0], P[1], P[2], 0.0L);
  g.SAT_POS(k, 1) = xyzt(1.0L, 2.0L, 3.0L, 0.0L);  // the rover column is not used
}

void FillPhases(Scene& s) {
  for (int32_t k = 0; k < s.d.nobs; ++k)
    for (matrix<gnssobs>* t : {&s.d.L1, &s.d.L2, &s.d.L7, &s.d.L3, &s.d.L4, &s.d.MW}) (*t)(k) = 5.0L;
}

std::string RunEclipsing(Scene& s) {
  testing::internal::CaptureStdout();
  GetEclipsing(s.gc());
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(GetEclipsing, AngleThresholdFoldedAngleAndRemovedTypes) {
  struct Case {
    long double theta;  // deg
    bool eclipsing;
  };
  const std::vector<Case> cases = {{13.9L, true},   {14.0L - 1e-7L, true}, {14.0L + 1e-7L, false},
                                   {166.5L, true},  {0.0L, true},          {180.0L, true},
                                   {90.0L, false},  {100.0L, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.theta));
    Scene s;
    s.Uniform(1, 30.0L, {3, 211});
    FillPhases(s);
    Geometry(s, 0, 0, c.theta);
    Geometry(s, 0, 1, c.theta);
    s.h.iL4 = false;  // a type the file does not hold is not touched
    s.gc().isEcclipsing = s.gc().ifL1 = true;
    RunEclipsing(s);
    const long double v = c.eclipsing ? 0.0L : 5.0L;
    // GPS: L1, L2, L3, MW; L7 is not a GPS phase.
    EXPECT_EQ(s.d.L1(0).GetObs(), v);
    EXPECT_EQ(s.d.L2(0).GetObs(), v);
    EXPECT_EQ(s.d.L7(0).GetObs(), 5.0L);
    EXPECT_EQ(s.d.L3(0).GetObs(), v);
    EXPECT_EQ(s.d.L4(0).GetObs(), 5.0L);
    EXPECT_EQ(s.d.MW(0).GetObs(), v);
    // Galileo: L1, E5b, L3, MW; L2 stays.
    EXPECT_EQ(s.d.L1(1).GetObs(), v);
    EXPECT_EQ(s.d.L2(1).GetObs(), 5.0L);
    EXPECT_EQ(s.d.L7(1).GetObs(), v);
    EXPECT_EQ(s.d.MW(1).GetObs(), v);
    EXPECT_EQ(s.gc().NEclipsSat, c.eclipsing ? 2 : 0);
  }
}

TEST(GetEclipsing, SeasonsSplitByBreaksOfMoreThan900s) {
  // Eclipsing 10:00:00-10:30:00 every 30 s and again from the second start
  // to 10:50:00; a break of 930 s opens a second season, one of exactly
  // 900 s does not.
  for (const long double secondStart : {2730.0L, 2700.0L}) {
    SCOPED_TRACE(static_cast<double>(secondStart));
    Scene s;
    s.Uniform(101, 30.0L, {3});
    FillPhases(s);
    int32_t n = 0;
    for (int32_t e = 0; e < 101; ++e) {
      const bool ecl = e * 30.0L <= 1800.0L || e * 30.0L >= secondStart;
      n += ecl ? 1 : 0;
      Geometry(s, e, e, ecl ? 5.0L : 60.0L);
    }
    s.gc().OKSAT(5) = false;  // no position: neither tested nor removed
    --n;
    s.gc().isEcclipsing = s.gc().ifL3 = true;
    const std::string out = RunEclipsing(s);
    EXPECT_EQ(s.d.L1(5).GetObs(), 5.0L);
    EXPECT_EQ(s.d.L1(4).GetObs(), 0.0L);
    EXPECT_EQ(s.d.L1(70).GetObs(), 5.0L);
    ASSERT_EQ(s.gc().NEclipsSat, 1);
    EXPECT_EQ(s.gc().EclipsSat(0), 3);
    EXPECT_EQ(s.gc().EclipsNObs(0), n);

    std::ostringstream exp;
    exp << "      ID   PRN       START EPOCH         END EPOCH  #ECLIPSING OBS\n   " << std::string(63, '-') << "\n"
        << "       1   G 3     53462 36000.0";
    if (secondStart > 2700.0L)
      exp << "     53462 37800.0\n" << std::string(14, ' ') << "     53462 38730.0";
    exp << "     53462 39000.0" << std::setw(16) << n << "\n   " << std::string(63, '-') << "\n\n\n";
    EXPECT_TRUE(Has(out, exp.str())) << out << "\nexpected:\n" << exp.str();
    EXPECT_TRUE(Has(out, "SETTING ECLIPSING SEASONS FOR SATELLITES:\n" + std::string(41, '=') +
                             "\n\n  Minimum Sun-Earth angle at satellite:   14.0\n\n  ECLIPSING SATELLITE AND ECLIPSING "
                             "SEASONS:\n"));
  }
}

TEST(GetEclipsing, NothingEclipsingAndGates) {
  {
    Scene s;
    s.Uniform(2, 30.0L, {3});
    FillPhases(s);
    Geometry(s, 0, 0, 60.0L);
    Geometry(s, 1, 1, 60.0L);
    s.gc().isEcclipsing = s.gc().ifL2 = true;
    const std::string out = RunEclipsing(s);
    EXPECT_TRUE(Has(out, "ECLIPSING SATELLITE AND ECLIPSING SEASONS:\n  " + std::string(42, '-') + "\n\n"));
    EXPECT_FALSE(Has(out, "#ECLIPSING OBS"));
    EXPECT_EQ(s.gc().NEclipsSat, 0);
  }
  {
    // Melbourne-Wuebbena alone, or the switch off: nothing at all.
    Scene s;
    s.Uniform(1, 30.0L, {3});
    FillPhases(s);
    Geometry(s, 0, 0, 5.0L);
    s.gc().isEcclipsing = s.gc().ifMW = true;
    EXPECT_EQ(RunEclipsing(s), "");
    s.gc().isEcclipsing = false;
    s.gc().ifL1 = true;
    EXPECT_EQ(RunEclipsing(s), "");
    EXPECT_EQ(s.d.L1(0).GetObs(), 5.0L);
  }
}

TEST(GetEclipsing, MoreThanHundredEclipsingSatellites) {
  // Mended: the tables grow to the number of satellites instead of stopping
  // the run at the 101st eclipsing one.
  std::vector<int16_t> sats;
  for (int16_t p = 1; p <= 99; ++p) sats.push_back(p);
  sats.push_back(101);
  sats.push_back(102);
  Scene s;
  s.Uniform(1, 30.0L, sats);
  FillPhases(s);
  for (int32_t k = 0; k < s.d.nobs; ++k) Geometry(s, 0, k, 3.0L);
  s.gc().isEcclipsing = s.gc().ifL1 = true;
  RunEclipsing(s);
  ASSERT_EQ(s.gc().NEclipsSat, 101);
  EXPECT_EQ(s.gc().EclipsSat(100), 102);
  EXPECT_EQ(s.gc().EclipsNObs(100), 1);
}
