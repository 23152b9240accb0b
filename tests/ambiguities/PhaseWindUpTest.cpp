// Phase wind-up against an independent evaluation of the crossed-dipole
// formula of Wu, Wu, Hajj, Bertiger and Lichten (1993) on a hand-built
// geometry: a satellite passing over two stations while the Sun turns round
// it (so that the wind-up runs over several cycles), with the continuity
// rule, the gap restart, the Block IIR axes and the per-type corrections.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "AmbTestUtil.h"
#include "GNSS/elipsoid.h"
#include "GNSS/flh.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/xyz_flh.h"
#include "GNSSf2/sign.h"
#include "PhaseWindUp.h"

using namespace ambtest;

namespace {

using V3 = std::array<long double, 3>;

V3 Sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 Add(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V3 Mul(long double k, const V3& a) { return {k * a[0], k * a[1], k * a[2]}; }
long double Dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 Cross(const V3& a, const V3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
V3 Unit(const V3& a) { return Mul(1.0L / std::sqrt(Dot(a, a)), a); }
V3 FromXyz(const xyz& p) { return {p.GetX(), p.GetY(), p.GetZ()}; }

// Wind-up in cycles (-0.5 .. 0.5) of a station at R (latitude f, longitude l)
// for a satellite at P with the Sun at S; iir turns the satellite's x and y
// axes round.
long double RawWindUp(const V3& R, long double f, long double l, const V3& P, const V3& S, bool iir) {
  const V3 north = {-std::sin(f) * std::cos(l), -std::sin(f) * std::sin(l), std::cos(f)};
  const V3 west = {std::sin(l), -std::cos(l), 0.0L};
  const V3 k = Unit(Sub(R, P));
  const V3 ez = Mul(-1.0L, Unit(P));
  const V3 ey = Unit(Cross(ez, Unit(Sub(S, P))));
  V3 ex = Unit(Cross(ey, ez));
  V3 eyy = ey;
  if (iir) {
    ex = Mul(-1.0L, ex);
    eyy = Mul(-1.0L, eyy);
  }
  const V3 Ds = Sub(Sub(ex, Mul(Dot(k, ex), k)), Cross(k, eyy));
  const V3 Dr = Add(Sub(north, Mul(Dot(k, north), k)), Cross(k, west));
  const long double zeta = Dot(k, Cross(Ds, Dr));
  const long double c = Dot(Ds, Dr) / std::sqrt(Dot(Ds, Ds) * Dot(Dr, Dr));
  const long double s = zeta > 0 ? 1.0L : (zeta < 0 ? -1.0L : 0.0L);
  return s * std::acos(c) / (2.0L * kPi);
}

// The wind-up made continuous along the series: whole cycles removed against
// the previous value, restarted after a break of more than 1800 s.
std::vector<long double> Continuous(const std::vector<long double>& raw, const std::vector<long double>& t) {
  std::vector<long double> w(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    w[i] = raw[i];
    if (i > 0 && !(t[i] - t[i - 1] > 1800.0L)) w[i] -= std::round(raw[i] - w[i - 1]);
  }
  return w;
}

const elipsoid& Grs80() {
  static elipsoid e;
  static bool set = false;
  if (!set) {
    e.Set(0);
    set = true;
  }
  return e;
}

// Two stations, one GPS (3) and one Galileo (211) satellite on the same
// path, at the given times. Every record holds L1, L2, L7 and L3 of 1000.
struct WindScene : Scene {
  flh gB, gR;
  std::vector<V3> P, S;  // m, satellite and Sun per epoch
  std::vector<long double> t;

  WindScene(const std::vector<long double>& times, long double roverLon = 15.02L) : t(times) {
    Build(times, std::vector<std::vector<int16_t>>(times.size(), std::vector<int16_t>{3, 211}));
    gB = flh(Deg(45.0L), Deg(15.0L), 100.0L);
    gR = flh(Deg(45.01L), Deg(roverLon), 120.0L);
    TesvarC& g = gc();
    g.RecPosFCG_BASE = gB;
    g.RecPosFCG_ROVER = gR;
    g.RecPosFC_BASE = flh2xyz(gB, Grs80());
    g.RecPosFC_ROVER = flh2xyz(gR, Grs80());
    const V3 up = FromXyz(flh2xyz(flh(Deg(45.0L), Deg(15.0L), 0.0L), Grs80()));
    const V3 r1 = Unit(up);
    const V3 r2 = Unit(Cross({0, 0, 1}, r1));  // east at the base
    for (std::size_t e = 0; e < times.size(); ++e) {
      // The satellite climbs from 40 degrees before the zenith to 40 after.
      const long double th = Deg(-40.0L + (times.size() > 1 ? 80.0L * e / (times.size() - 1) : 0.0L));
      const V3 p = Mul(26.56e6L, Add(Mul(std::cos(th), r1), Mul(std::sin(th), Unit(Cross(r1, r2)))));
      // The Sun turns round the satellite's radial axis, 23 degrees per epoch.
      const V3 z = Unit(p);
      const V3 a = Unit(Cross(z, {0, 0, 1}));
      const V3 b = Cross(z, a);
      const long double ph = Deg(23.0L * e);
      const V3 sun = Add(p, Mul(1.496e11L, Unit(Add(Add(Mul(std::cos(ph), a), Mul(std::sin(ph), b)), Mul(0.3L, z)))));
      P.push_back(p);
      S.push_back(sun);
      const long double mag = std::sqrt(Dot(sun, sun));
      g.SunMag(static_cast<int32_t>(e)) = mag;
      g.posSunUnit(static_cast<int32_t>(e)) = xyz(sun[0] / mag, sun[1] / mag, sun[2] / mag);
      for (int16_t sat : {3, 211}) {
        const int32_t k = Rec(static_cast<int32_t>(e), sat);
        for (int c = 0; c < 2; ++c) g.SAT_POS(k, c) = xyzt(p[0], p[1], p[2], 0.0L);
        d.L1(k) = d.L2(k) = d.L7(k) = d.L3(k) = 1000.0L;
      }
    }
    g.isPhaseWindUp = true;
    g.ifL1 = g.ifL2 = g.ifL3 = true;
    std::snprintf(h.mname[0], sizeof h.mname[0], "%s", "BASE");
    std::snprintf(h.mname[1], sizeof h.mname[1], "%s", "ROVR");
  }

  // Single-difference correction (cycles) per epoch from the independent
  // evaluation: base wind-up minus rover wind-up.
  std::vector<long double> Expected(bool iir = false) const {
    std::vector<long double> rb, rr;
    const V3 RB = FromXyz(gc_const().RecPosFC_BASE), RR = FromXyz(gc_const().RecPosFC_ROVER);
    for (std::size_t e = 0; e < P.size(); ++e) {
      rb.push_back(RawWindUp(RB, gB.GetF(), gB.GetL(), P[e], S[e], iir));
      rr.push_back(RawWindUp(RR, gR.GetF(), gR.GetL(), P[e], S[e], iir));
    }
    const std::vector<long double> wb = Continuous(rb, t), wr = Continuous(rr, t);
    std::vector<long double> sd;
    for (std::size_t e = 0; e < wb.size(); ++e) sd.push_back(wb[e] - wr[e]);
    return sd;
  }
  const TesvarC& gc_const() const { return *gcp; }

  std::string Run() {
    testing::internal::CaptureStdout();
    PhaseWindUp(gc());
    return testing::internal::GetCapturedStdout();
  }
};

}  // namespace

TEST(PhaseWindUp, SignOfZeroIsZero) {
  EXPECT_EQ(sign(0.0L), 0.0L);
  EXPECT_EQ(sign(-0.0L), 0.0L);
  EXPECT_EQ(sign(2.5L), 1.0L);
  EXPECT_EQ(sign(-1e-300L), -1.0L);
}

TEST(PhaseWindUp, MatchesIndependentFormulaOverSeveralCycles) {
  std::vector<long double> times;
  for (int e = 0; e < 40; ++e) times.push_back(30.0L * e);
  WindScene s(times);
  const std::vector<long double> exp = s.Expected();
  const std::string out = s.Run();
  // The Sun's turn carries the wind-up of each station over more than one
  // cycle, so the continuity rule is exercised.
  std::vector<long double> rb;
  const V3 RB = FromXyz(s.gc().RecPosFC_BASE);
  for (std::size_t e = 0; e < s.P.size(); ++e)
    rb.push_back(RawWindUp(RB, s.gB.GetF(), s.gB.GetL(), s.P[e], s.S[e], false));
  const std::vector<long double> wb = Continuous(rb, times);
  EXPECT_GT(std::fabs(static_cast<double>(wb.back() - wb.front())), 1.5);

  const long double l3 = GPSc::LCion1 * GPSc::lamb1 - GPSc::LCion2 * GPSc::lamb2;  // m per cycle
  const long double l3e = GALILEOc::LCion1 * GALILEOc::lamb1 - GALILEOc::LCion2 * GALILEOc::lamb2;
  EXPECT_NEAR(static_cast<double>(l3), 0.10695, 1e-5);  // c / (f1 + f2)
  for (int32_t e = 0; e < 40; ++e) {
    SCOPED_TRACE(e);
    const int32_t kg = s.Rec(e, 3), ke = s.Rec(e, 211);
    const double w = static_cast<double>(exp[static_cast<std::size_t>(e)]);
    EXPECT_NEAR(static_cast<double>(s.d.L1(kg).GetObs() - 1000.0L), w, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.d.L2(kg).GetObs() - 1000.0L), w, 1e-9);
    EXPECT_EQ(s.d.L7(kg).GetObs(), 1000.0L);
    EXPECT_NEAR(static_cast<double>(s.d.L3(kg).GetObs() - 1000.0L), w * static_cast<double>(l3), 1e-9);
    // Galileo: E5b corrected, L2 untouched.
    EXPECT_NEAR(static_cast<double>(s.d.L1(ke).GetObs() - 1000.0L), w, 1e-9);
    EXPECT_EQ(s.d.L2(ke).GetObs(), 1000.0L);
    EXPECT_NEAR(static_cast<double>(s.d.L7(ke).GetObs() - 1000.0L), w, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.d.L3(ke).GetObs() - 1000.0L), w * static_cast<double>(l3e), 1e-9);
  }
  EXPECT_TRUE(Has(out, "APPLYING PHASE WIND-UP BIAS:\n"));
  EXPECT_TRUE(Has(out, "  PHASE WIND-UP BIAS FOR BASE STATION: BASE\n"));
  EXPECT_TRUE(Has(out, "  PHASE WIND-UP BIAS FOR ROVER STATION: ROVR\n"));
  EXPECT_TRUE(Has(out, "      ID   PRN       START EPOCH         END EPOCH     MIN[cy]   MAX[cy]\n   " +
                           std::string(69, '-') + "\n"));
  EXPECT_TRUE(Has(out, "       1   G 3     53462 36000.0     53462 37170.0"));
  EXPECT_TRUE(Has(out, "\n\n       2   E11     53462 36000.0     53462 37170.0"));
  // The coefficients stay with the last satellite of the rover pass.
  EXPECT_EQ(GLC::lamb2, GALILEOc::lamb2);
}

TEST(PhaseWindUp, BreakOfMoreThan1800sRestarts) {
  for (const long double gap : {1800.0L, 1801.0L}) {
    SCOPED_TRACE(static_cast<double>(gap));
    std::vector<long double> times;
    for (int e = 0; e < 40; ++e) times.push_back(30.0L * e + (e >= 20 ? gap - 30.0L : 0.0L));
    WindScene s(times);
    const std::vector<long double> exp = s.Expected();
    const std::string out = s.Run();
    for (int32_t e = 0; e < 40; ++e)
      EXPECT_NEAR(static_cast<double>(s.d.L1(s.Rec(e, 3)).GetObs() - 1000.0L),
                  static_cast<double>(exp[static_cast<std::size_t>(e)]), 1e-9)
          << e;
    // A restart opens a second line for the satellite.
    const bool restarted = Has(out, "\n" + std::string(14, ' ') + "     53462 ");
    EXPECT_EQ(restarted, gap > 1800.0L) << out;
  }
}

TEST(PhaseWindUp, BlockIIRAxesTurnedRound) {
  // Turning the satellite's axes round changes each station's wind-up by half
  // a cycle, with the sign of its own zeta; the single difference shows it
  // only when the two stations' wind-ups lie on either side of a sign change.
  // The Sun direction is searched for such a geometry.
  const flh gB(Deg(45.0L), Deg(15.0L), 100.0L), gR(Deg(40.0L), Deg(60.0L), 100.0L);
  const V3 RB = FromXyz(flh2xyz(gB, Grs80())), RR = FromXyz(flh2xyz(gR, Grs80()));
  const V3 P = Mul(26.56e6L, Unit(Add(Unit(RB), Unit(RR))));
  const V3 z = Unit(P), a = Unit(Cross(z, {0, 0, 1})), b = Cross(z, a);
  V3 S{};
  bool found = false;
  for (int deg = 0; deg < 360 && !found; ++deg) {
    S = Add(P, Mul(1.496e11L, Unit(Add(Add(Mul(std::cos(Deg(deg)), a), Mul(std::sin(Deg(deg)), b)), Mul(0.3L, z)))));
    const long double wb = RawWindUp(RB, gB.GetF(), gB.GetL(), P, S, false);
    const long double wr = RawWindUp(RR, gR.GetF(), gR.GetL(), P, S, false);
    found = (wb > 0) != (wr > 0);
  }
  ASSERT_TRUE(found);

  std::vector<long double> sd;
  for (const bool iir : {true, false}) {
    SCOPED_TRACE(iir);
    Scene s;
    // G01 is a Block IIR-M satellite in 2010 and a Block IIF one in 2012.
    s.day0 = iir ? 55197 : 55927;
    s.Build({0.0L}, {{1}});
    TesvarC& g = s.gc();
    g.RecPosFCG_BASE = gB;
    g.RecPosFCG_ROVER = gR;
    g.RecPosFC_BASE = flh2xyz(gB, Grs80());
    g.RecPosFC_ROVER = flh2xyz(gR, Grs80());
    for (int c = 0; c < 2; ++c) g.SAT_POS(0, c) = xyzt(P[0], P[1], P[2], 0.0L);
    g.SunMag(0) = std::sqrt(Dot(S, S));
    g.posSunUnit(0) = xyz(S[0] / g.SunMag(0), S[1] / g.SunMag(0), S[2] / g.SunMag(0));
    s.d.L1(0) = 1000.0L;
    g.ifL1 = g.isPhaseWindUp = true;
    g.atx.SetFile(std::string(TEST_DATA_DIR) + "/antex/igs08_excerpt.atx");
    g.atx.ReadFile();
    g.isAtx = true;
    testing::internal::CaptureStdout();
    PhaseWindUp(g);
    testing::internal::GetCapturedStdout();
    const long double wb = RawWindUp(RB, gB.GetF(), gB.GetL(), P, S, iir);
    const long double wr = RawWindUp(RR, gR.GetF(), gR.GetL(), P, S, iir);
    EXPECT_NEAR(static_cast<double>(s.d.L1(0).GetObs() - 1000.0L), static_cast<double>(wb - wr), 1e-9);
    sd.push_back(s.d.L1(0).GetObs());
  }
  EXPECT_NEAR(std::fabs(static_cast<double>(sd[0] - sd[1])), 1.0, 1e-9);
}

TEST(PhaseWindUp, GatesAndUnselectedSystems) {
  std::vector<long double> times = {0.0L, 30.0L};
  {
    WindScene s(times);
    s.gc().isPhaseWindUp = false;
    EXPECT_EQ(s.Run(), "");
    EXPECT_EQ(s.d.L1(0).GetObs(), 1000.0L);
  }
  {
    WindScene s(times);
    s.gc().ifL1 = s.gc().ifL2 = s.gc().ifL3 = false;
    s.gc().ifMW = true;
    EXPECT_EQ(s.Run(), "");
  }
  {
    // Galileo not selected: its records keep their phases and the
    // coefficients stay with GPS; L3 alone selected changes only L3.
    WindScene s(times);
    s.gc().isGAL = false;
    s.gc().ifL1 = s.gc().ifL2 = false;
    GLC::lamb2 = 0.0L;
    s.Run();
    EXPECT_EQ(s.d.L1(s.Rec(1, 211)).GetObs(), 1000.0L);
    EXPECT_EQ(s.d.L3(s.Rec(1, 211)).GetObs(), 1000.0L);
    EXPECT_EQ(s.d.L1(s.Rec(1, 3)).GetObs(), 1000.0L);
    EXPECT_NE(s.d.L3(s.Rec(1, 3)).GetObs(), 1000.0L);
    EXPECT_EQ(GLC::lamb2, GPSc::lamb2);
  }
  {
    // A record without a satellite position is neither used nor changed.
    WindScene s(times);
    s.gc().OKSAT(s.Rec(1, 3)) = false;
    s.Run();
    EXPECT_EQ(s.d.L1(s.Rec(1, 3)).GetObs(), 1000.0L);
    EXPECT_NE(s.d.L1(s.Rec(0, 3)).GetObs(), 1000.0L);
  }
}
