// GLONASS broadcast orbits: the worked example of the GLONASS ICD, the step
// control of the integration against a fine-step integration, the clock, the
// refusal of epochs beyond the reach of a record, and the light-time solution.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GNSS/GLNbEph.h"
#include "GNSS/gnssobs.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "nav_test_util.h"

namespace {

using navtest::Fixture;
using navtest::Literal;

// The ICD fixture holds one record of slot 1: the example's state at tb,
// -TauN = 1.23456789e-5 s, +GammaN = 1.818989403546e-12 and TauC = 2e-8 s.
class GlonassIcd : public ::testing::Test {
 protected:
  void SetUp() override {
    nav.SetFile(Fixture("glonass_icd.10g").c_str());
    nav.ReadFile();
    tb = nav.GetMJD(0);
    tb += nav.rhead.GetTauC();
  }
  mjd At(long double dt) const {
    mjd t = tb;
    t += dt;
    return t;
  }
  GLNbEph nav;
  mjd tb;  // reference epoch of the record, GPS time
};

const long double kTauN = 0.123456789000e-04L;
const long double kGammaN = 0.181898940355e-11L;
const long double kTauC = 0.2e-7L;
const std::array<long double, 6> kState0 = {7003.008789e3L, -12206.626953e3L, 21280.765625e3L,
                                            0.7835417e3L,   2.8042530e3L,     1.3525150e3L};
const std::array<long double, 3> kLuniSolar = {0.0L, 1.7e-9L * 1e3L, -5.41e-9L * 1e3L};

TEST_F(GlonassIcd, WorkedExampleOfTheIcd) {
  // GLONASS ICD, Edition 5.1, A.3.1.2: from tb = 11700 s to ti = 12300 s.
  xyzt pos, vel;
  const mjd t = At(600.0L);
  nav.CalcSatPosition(1, t, t, pos, vel, 0);
  ASSERT_TRUE(nav.PSisOK);
  EXPECT_NEAR(pos.GetX(), 7523.174819e3L, 1.0);
  EXPECT_NEAR(pos.GetY(), -10506.961965e3L, 1.0);
  EXPECT_NEAR(pos.GetZ(), 21999.239413e3L, 1.0);
  EXPECT_NEAR(vel.GetX(), 0.950126007e3L, 3.5e-3);
  EXPECT_NEAR(vel.GetY(), 2.855687825e3L, 3.5e-3);
  EXPECT_NEAR(vel.GetZ(), 1.040679862e3L, 3.5e-3);
  EXPECT_EQ(vel.GetT(), 0.0L);
}

TEST_F(GlonassIcd, AtTheReferenceEpochTheBroadcastStateAndClock) {
  xyzt pos, vel;
  nav.CalcSatPosition(1, tb, tb, pos, vel, 0);
  ASSERT_TRUE(nav.PSisOK);
  EXPECT_NEAR(pos.GetX(), kState0[0], 1e-6);
  EXPECT_NEAR(pos.GetY(), kState0[1], 1e-6);
  EXPECT_NEAR(pos.GetZ(), kState0[2], 1e-6);
  EXPECT_NEAR(vel.GetX(), kState0[3], 1e-9);
  EXPECT_NEAR(vel.GetY(), kState0[4], 1e-9);
  EXPECT_NEAR(vel.GetZ(), kState0[5], 1e-9);
  // The broadcast clock holds the relativistic effect already: nothing is
  // taken off it.
  EXPECT_NEAR(pos.GetT(), kTauN + kTauC, 1e-18);
  const long double c = 299792458.0L;
  const long double rv = kState0[0] * kState0[3] + kState0[1] * kState0[4] + kState0[2] * kState0[5];
  EXPECT_NEAR(nav.GetRelativity(), 2.0L * rv / (c * c), 1e-18);
}

TEST_F(GlonassIcd, ClockFollowsTheIcdSignOfTheFrequencyTerm) {
  // GLONASS ICD: t_sv - t_GLONASS = -TauN + GammaN (t - tb); the file holds
  // -TauN and +GammaN.
  for (long double dt : {600.0L, -900.0L}) {
    xyzt pos, vel;
    const mjd t = At(dt);
    nav.CalcSatPosition(1, t, t, pos, vel, 0);
    EXPECT_NEAR(pos.GetT(), kTauN + kGammaN * dt + kTauC, 1e-18) << static_cast<double>(dt);
  }
}

// GLONASS ICD, A.3.1.2: equations of motion in the rotating PZ-90 frame,
// integrated here with 0.25 s steps as the reference for the 30 s steps.
std::array<long double, 6> Derivative(const std::array<long double, 6>& s) {
  const long double mu = 3.9860044e14L, ae = 6378136.0L, J2 = 1.08263e-3L, w = 7.292115e-5L;
  const long double r = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  const long double q = 1.5L * J2 * mu * ae * ae / std::pow(r, 5);
  const long double z2 = 5.0L * s[2] * s[2] / (r * r);
  return {s[3], s[4], s[5],
          -mu * s[0] / (r * r * r) - q * s[0] * (1 - z2) + w * w * s[0] + 2 * w * s[4] + kLuniSolar[0],
          -mu * s[1] / (r * r * r) - q * s[1] * (1 - z2) + w * w * s[1] - 2 * w * s[3] + kLuniSolar[1],
          -mu * s[2] / (r * r * r) - q * s[2] * (3 - z2) + kLuniSolar[2]};
}

std::array<long double, 6> FineIntegration(long double dt) {
  std::array<long double, 6> s = kState0;
  const int n = static_cast<int>(std::lround(std::fabs(dt) / 0.25L));
  const long double h = dt / n;
  for (int i = 0; i < n; ++i) {
    auto add = [&](const std::array<long double, 6>& k, long double f) {
      std::array<long double, 6> o;
      for (int j = 0; j < 6; ++j) o[j] = s[j] + k[j] * f;
      return o;
    };
    const auto k1 = Derivative(s);
    const auto k2 = Derivative(add(k1, h / 2));
    const auto k3 = Derivative(add(k2, h / 2));
    const auto k4 = Derivative(add(k3, h));
    for (int j = 0; j < 6; ++j) s[j] += h * (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]) / 6;
  }
  return s;
}

TEST_F(GlonassIcd, StepsForwardAndBackwardWithAShortenedLastStep) {
  // 45 s: one step of 30 s and one of 15 s; the same backwards; and the
  // longest span a record serves, of whole and partial steps.
  for (long double dt : {45.0L, -45.0L, 1.0L, -900.0L, 959.5L}) {
    xyzt pos, vel;
    const mjd t = At(dt);
    nav.CalcSatPosition(1, t, t, pos, vel, 0);
    ASSERT_TRUE(nav.PSisOK);
    const auto ref = FineIntegration(dt);
    SCOPED_TRACE(static_cast<double>(dt));
    EXPECT_NEAR(pos.GetX(), ref[0], 1e-3);
    EXPECT_NEAR(pos.GetY(), ref[1], 1e-3);
    EXPECT_NEAR(pos.GetZ(), ref[2], 1e-3);
    EXPECT_NEAR(vel.GetX(), ref[3], 1e-6);
    EXPECT_NEAR(vel.GetY(), ref[4], 1e-6);
    EXPECT_NEAR(vel.GetZ(), ref[5], 1e-6);
  }
}

TEST_F(GlonassIcd, EpochMoreThanSixteenMinutesFromTheRecordIsRefused) {
  xyzt pos(1, 2, 3, 4), vel(5, 6, 7, 8);
  const mjd inside = At(960.0L);
  nav.CalcSatPosition(1, inside, inside, pos, vel, 0);
  EXPECT_TRUE(nav.PSisOK);

  // Records come every 30 min: farther than 16 min from the nearest one (a
  // missing record, a file that ends early) no position, reported once per
  // slot, never a position integrated for hours.
  const xyzt before = pos;
  testing::internal::CaptureStdout();
  for (long double dt : {961.0L, -3600.0L, 30031.0L}) {
    const mjd t = At(dt);
    nav.CalcSatPosition(1, t, t, pos, vel, 0);
    EXPECT_FALSE(nav.PSisOK);
    EXPECT_TRUE(pos == before);
    xyzt psat;
    EXPECT_EQ(nav.CalcSatPosition(1, t, t, xyz(6378136, 0, 0), psat, vel, 0), -1.0L);
    EXPECT_FALSE(nav.PSisOK);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n#### GLNbEph: Warning -> SAT: R01 [2010-03-18 00:31:16.0] -> DT = 0.27 h: MORE THAN 16 min FROM THE "
            "NEAREST RECORD - POSITION NOT FORMED! ####\n     Continuing GLNbEph ... \n");

  // The next evaluation inside the span is valid again.
  nav.CalcSatPosition(1, tb, tb, pos, vel, 0);
  EXPECT_TRUE(nav.PSisOK);
}

TEST_F(GlonassIcd, ClassWarningBeyondSixteenMinutesWhenAsked) {
  xyzt pos, vel;
  testing::internal::CaptureStdout();
  const mjd t = At(1000.0L);
  nav.CalcSatPosition(1, t, t, pos, vel, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n#### GLNbEph: Warning -> SAT: R01 [2010-03-18 00:31:55.0] -> DT =  16.67 min PARAMETER TO BIG "
            "[>16 min] ####\n     Continuing GLNbEph ... \n\n#### GLNbEph: Warning -> SAT: R01 [2010-03-18 00:31:55.0] "
            "-> DT = 0.28 h: MORE THAN 16 min FROM THE NEAREST RECORD - POSITION NOT FORMED! ####\n     Continuing "
            "GLNbEph ... \n");
  testing::internal::CaptureStdout();
  nav.CalcSatPosition(1, t, t, pos, vel, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(GlonassIcd, LightTimeSolutionIsItsOwnFixedPoint) {
  // The range returned must be the distance from the receiver, turned by the
  // Earth's rotation over range / c, to the satellite evaluated at
  // reception - range / c.
  const long double c = 299792458.0L, w = 7.292115e-5L;
  const mjd tr = At(421.0L);
  for (const xyz& rec : {xyz(4194424.0L, 1162702.0L, 4647245.0L), xyz(-2148744.0L, -3717040.0L, 4670000.0L)}) {
    xyzt psat, vsat;
    const long double rho = nav.CalcSatPosition(1, tr, tr, rec, psat, vsat, 0);
    ASSERT_TRUE(nav.PSisOK);
    const long double tau = rho / c;
    mjd te = tr;
    te += -tau;
    xyzt p, v;
    nav.CalcSatPosition(1, te, tr, p, v, 0);
    EXPECT_NEAR(psat.GetX(), p.GetX(), 1e-3);
    EXPECT_NEAR(psat.GetY(), p.GetY(), 1e-3);
    EXPECT_NEAR(psat.GetZ(), p.GetZ(), 1e-3);
    EXPECT_NEAR(vsat.GetX(), v.GetX(), 1e-6);
    EXPECT_NEAR((rec.RotateZ(w * tau) - p).GetLength(), rho, 1e-3);
    // Without the Earth's rotation the distance differs by metres.
    EXPECT_GT(std::fabs((rec - p).GetLength() - rho), 1.0L);

    gnssobs P;
    P = rho;
    xyzt ps2, vs2;
    EXPECT_NEAR(nav.CalcSatPosition(1, tr, tr, rec, ps2, vs2, P, 0), rho, 1e-3);
  }
}

TEST_F(GlonassIcd, SlotWithoutRecordGivesNoPosition) {
  xyzt pos, vel;
  testing::internal::CaptureStdout();
  EXPECT_EQ(nav.CalcSatPosition(5, tb, tb, xyz(6378136, 0, 0), pos, vel, 0), -1.0L);
  EXPECT_FALSE(nav.PSisOK);
  nav.CalcSatPosition(5, tb, tb, pos, vel, 0);
  EXPECT_FALSE(nav.PSisOK);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n#### GLNbEph: Warning -> SAT: R05 IS NOT LISTED IN GLONASS NAVIGATION FILE!!! ####\n"
            "     Continuing GLNbEph ... \n");
}

TEST(GlonassOrbit, RecordWithoutOrbitGivesNoPosition) {
  const std::vector<std::string> lines = {
      navtest::HeaderLine("     2.01           G: GLONASS NAV DATA", "RINEX VERSION / TYPE"),
      navtest::HeaderLine("", "END OF HEADER"),
      " 7 17  1  1  0 15  0.0 0.123456789000D-04 0.181898940355D-11 0.840000000000D+03",
      "    0.000000000000D+00 0.000000000000D+00 0.000000000000D+00 0.100000000000D+01",
      "    0.000000000000D+00 0.000000000000D+00 0.000000000000D+00 0.100000000000D+01",
      "    0.000000000000D+00 0.000000000000D+00 0.000000000000D+00 0.000000000000D+00"};
  GLNbEph nav;
  nav.SetFile(navtest::WriteTemp("zero_orbit.g", lines).c_str());
  nav.ReadFile();
  // Without "CORR TO SYSTEM TIME" the reference epoch is the record epoch.
  EXPECT_EQ(nav.rhead.GetTauC(), 0.0L);
  testing::internal::CaptureStdout();
  xyzt psat, vsat;
  const mjd t = nav.GetMJD(0);
  EXPECT_EQ(nav.CalcSatPosition(7, t, t, xyz(6378136, 0, 0), psat, vsat, 0), -1.0L);
  EXPECT_FALSE(nav.PSisOK);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("SAT: R07 [2017-01-01 00:15:17.9] -> DT = -0.00 h: RECORD HOLDS NO ORBIT - POSITION NOT FORMED!"),
            std::string::npos);
}

}  // namespace
