// Millisecond-jump repair and the linear combinations of the single
// differences: closed forms from a generated range, ionosphere and integer
// ambiguities, the null rules, and the report of the step.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SetLinearCombinations.h"
#include "arcs_fixture.h"

using namespace arctest;

namespace {

// m, one millisecond of light travel
constexpr long double kMs = 299792.458L;

// Types of the mixed-system data: GPS and GLONASS use C1 P2 L1 L2, Galileo
// C1 C7 L1 L7.
const std::vector<int16_t> kTypes = {H::C1, H::P2, H::L1, H::L2, H::C7, H::L7};

Rec GpsLike(int16_t sat, const Obs2& o) { return {sat, {o.C1, o.P2, o.L1, o.L2, 0, 0}}; }
Rec GalLike(int16_t sat, const Obs2& o) { return {sat, {o.C1, 0, o.L1, 0, o.P2, o.L2}}; }

class Combinations : public ::testing::Test {
 protected:
  void TearDown() override { ClearGlonass(); }
};

}  // namespace

// Ionosphere-free code and phase, geometry-free phase and Melbourne-Wuebbena
// of GPS, GLONASS (channel -4) and Galileo records against their closed
// forms: P3 = rho, L3 = rho + c (f1 N1 - f2 N2) / (f1^2 - f2^2),
// L4 = (gamma - 1) I + lam1 N1 - lam2 N2, MW = c (N1 - N2) / (f1 - f2).
TEST_F(Combinations, ClosedFormsOfEverySystem) {
  GLONASSc::SetFrequency(-4, 2);  // slot 3 = satellite 103
  struct Sys {
    int16_t sat;
    Band band;
    bool galileo;
  };
  const Sys sys[] = {{5, GpsBand(), false}, {103, GlnBand(-4), false}, {211, GalBand(), true}};
  const long double rho = 21345.678L, I = 3.25L, N1 = 123456.0L, N2 = -98765.0L;
  std::vector<Rec> recs;
  for (const Sys& s : sys) {
    Obs2 o = Make(s.band, rho, I, N1, N2);
    recs.push_back(s.galileo ? GalLike(s.sat, o) : GpsLike(s.sat, o));
  }
  Data t(kTypes, {{0, recs}, {30, recs}});
  t.d.SetLC_PC3();
  t.d.SetLC_L3();
  t.d.SetLC_L4();
  t.d.SetLC_MW(true);
  EXPECT_TRUE(t.h.iPC3 && t.h.iL3 && t.h.iL4 && t.h.iMW);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(sys[k].sat);
    const Band& b = sys[k].band;
    const long double f1 = b.f1, f2 = b.f2;
    EXPECT_NEAR(static_cast<double>(t.d.PC3(k).GetObs()), static_cast<double>(rho), 1e-6);
    EXPECT_NEAR(static_cast<double>(t.d.L3(k).GetObs()),
                static_cast<double>(rho + GPSc::c * (f1 * N1 - f2 * N2) / (f1 * f1 - f2 * f2)), 1e-6);
    EXPECT_NEAR(static_cast<double>(t.d.L4(k).GetObs()),
                static_cast<double>((b.gamma() - 1) * I + b.lam1() * N1 - b.lam2() * N2), 1e-6);
    EXPECT_NEAR(static_cast<double>(t.d.MW(k).GetObs()), static_cast<double>(GPSc::c * (N1 - N2) / (f1 - f2)), 1e-6);
  }
}

// The null rules: a missing input gives a missing combination; a GPS
// geometry-free value of exactly 0 becomes 0.0005 m while the Galileo one
// stays missing; a GLONASS slot without a known channel has zero
// wavelengths (L3 = 0, L4 = 0.0005 m).
TEST_F(Combinations, NullRules) {
  const long double lg = GpsBand().lam2() / GpsBand().lam1(), le = GalBand().lam2() / GalBand().lam1();
  const Obs2 zeroL4Gps{100, 101, 1000 * lg, 1000};
  const Obs2 zeroL4Gal{100, 101, 1000 * le, 1000};
  Obs2 noL2 = Make(GpsBand(), 20000, 2, 10, 20);
  noL2.L2 = 0;
  Obs2 unknownSlot = Make(GlnBand(0), 20000, 2, 10, 20);
  Data t(kTypes, {{0, {GpsLike(1, zeroL4Gps), GalLike(201, zeroL4Gal), GpsLike(2, noL2), GpsLike(109, unknownSlot)}}});
  t.d.SetLC_PC3();
  t.d.SetLC_L3();
  t.d.SetLC_L4();
  t.d.SetLC_MW(true);
  EXPECT_EQ(t.d.L4(0).GetObs(), 0.0005L);
  EXPECT_TRUE(t.d.L4(1).IsNull());
  EXPECT_TRUE(t.d.L3(2).IsNull());
  EXPECT_TRUE(t.d.L4(2).IsNull());
  EXPECT_TRUE(t.d.MW(2).IsNull());
  EXPECT_NEAR(static_cast<double>(t.d.PC3(2).GetObs()), 20000.0, 1e-6);  // codes are complete
  EXPECT_EQ(t.d.L3(3).GetObs(), 0.0L);
  EXPECT_EQ(t.d.L4(3).GetObs(), 0.0005L);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(t.d.L3(k).GetLli() + t.d.L3(k).GetSs(), 0);
}

// The Melbourne-Wuebbena code: P1 when asked for, and nothing (flag
// cleared) when the header lacks the code; a file without L2 and L7 has no
// phase combinations at all, and its missing tables are never indexed.
TEST_F(Combinations, MelbourneWuebbenaCodeChoiceAndMissingTables) {
  const Obs2 o = Make(GpsBand(), 20000, 2, 1000, 800);
  {
    Data t({H::P1, H::P2, H::L1, H::L2}, {{0, {{4, {o.C1, o.P2, o.L1, o.L2}}}}});
    t.h.iMW = true;
    t.d.SetLC_MW(true);
    EXPECT_FALSE(t.h.iMW);
    EXPECT_EQ(t.d.MW.NRow(), 0);
    t.d.SetLC_MW(false);
    ASSERT_TRUE(t.h.iMW);
    EXPECT_NEAR(static_cast<double>(t.d.MW(0).GetObs()), static_cast<double>(GPSc::lamWL * 200), 1e-6);
  }
  {
    Data t({H::C1, H::P2, H::L1}, {{0, {{4, {o.C1, o.P2, o.L1}}}}, {30, {{4, {o.C1, o.P2, o.L1}}}}});
    t.d.SetLC_L3();
    t.d.SetLC_L4();
    t.d.SetLC_MW(true);
    int32_t n = -1;
    t.d.CorrMSJumps(n);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(t.h.iL3 || t.h.iL4 || t.h.iMW);
  }
}

// The two combinations no step forms: code minus phase and wide-lane phase.
TEST_F(Combinations, CodeMinusPhaseAndWideLane) {
  const Band b = GpsBand();
  const Obs2 o = Make(b, 20000, 2, 1000, 800);
  Data t({H::C1, H::P2, H::L1, H::L2}, {{0, {{4, {o.C1, o.P2, o.L1, o.L2}}}}});
  GLC::LCwl1 = GPSc::LCwl1;
  GLC::LCwl2 = GPSc::LCwl2;
  t.d.SetLC_CL1();
  t.d.SetLC_L5();
  ASSERT_TRUE(t.h.iCL1 && t.h.iLC5);
  EXPECT_NEAR(static_cast<double>(t.d.CL1(0).GetObs()), static_cast<double>(2 * 2 - b.lam1() * 1000), 1e-6);
  // Wide-lane phase: rho + I f1/f2 + c (N1 - N2) / (f1 - f2).
  EXPECT_NEAR(static_cast<double>(t.d.LC5(0).GetObs()),
              static_cast<double>(20000 + 2 * b.f1 / b.f2 + GPSc::c * 200 / (b.f1 - b.f2)), 1e-6);
}

namespace {

// Thirty epochs at 30 s of three GPS satellites and one GLONASS satellite
// (slot 4, channel 2); jump(i) milliseconds are added to both codes of every
// record of epoch i, slipL1(i) cycles to every L1 and extraP2 (m) to every
// P2 of the jump epochs.
struct JumpCase {
  const char* name;
  std::vector<int> jumpEpochs;  // epochs where the clock steps
  std::vector<int> jumpMs;      // step at each, ms
  long double slipL1;           // cycles added to L1 from the first jump on
  long double extraP2;          // m added to P2 from the first jump on
  int32_t found;                // jumps the repair must count
};

long double MsAt(const JumpCase& c, int i) {
  long double ms = 0;
  for (std::size_t j = 0; j < c.jumpEpochs.size(); ++j)
    if (i >= c.jumpEpochs[j]) ms += c.jumpMs[j];
  return ms;
}

}  // namespace

// A step of whole milliseconds in code minus phase is counted once per
// epoch and the phases of every later epoch follow the running total; the
// GLONASS phases of the jump epoch itself keep their values. Pairs whose
// phases or codes disagree do not count.
TEST_F(Combinations, MillisecondJumps) {
  GLONASSc::SetFrequency(2, 3);
  const std::vector<JumpCase> cases = {
      {"one jump", {10}, {1}, 0, 0, 1},
      {"two opposite jumps", {10, 20}, {1, -1}, 0, 0, 2},
      {"two milliseconds", {10}, {2}, 0, 0, 1},
      {"phases disagree", {10}, {1}, 10, 0, 0},
      {"codes disagree", {10}, {1}, 0, 15, 0},
  };
  const int16_t sats[] = {3, 7, 12, 104};
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Ep> eps;
    std::vector<std::vector<Obs2>> clean;
    for (int i = 0; i < 30; ++i) {
      Ep e{30.0L * i, {}};
      clean.emplace_back();
      for (int16_t s : sats) {
        const Band b = s > 100 ? GlnBand(2) : GpsBand();
        Obs2 o = Make(b, 20000 + 100 * i + 10 * s, 2 + 0.01L * i, 1000 + s, 700 + s);
        clean.back().push_back(o);
        const long double ms = MsAt(c, i);
        if (i >= c.jumpEpochs.front()) {
          o.L1 += c.slipL1;
          o.P2 += c.extraP2;
        }
        e.recs.push_back({s, {o.C1 + ms * kMs, o.P2 + ms * kMs, o.L1, o.L2}});
      }
      eps.push_back(e);
    }
    Data t({H::C1, H::P2, H::L1, H::L2}, eps);
    int32_t n = -1;
    t.d.CorrMSJumps(n);
    EXPECT_EQ(n, c.found);
    for (int i = 0; i < 30; ++i) {
      for (std::size_t j = 0; j < 4; ++j) {
        const int16_t s = sats[j];
        const int32_t k = t.Row(i, s);
        const Band b = s > 100 ? GlnBand(2) : GpsBand();
        long double ms = c.found > 0 ? MsAt(c, i) : 0;
        bool atJump = false;
        for (int je : c.jumpEpochs) atJump = atJump || je == i;
        if (s > 100 && atJump) ms = 0;  // the GLONASS phases of a jump epoch stay
        const long double slip = i >= c.jumpEpochs.front() ? c.slipL1 : 0;
        const long double L1 = clean[static_cast<std::size_t>(i)][j].L1 + slip + ms * kMs / b.lam1();
        const long double L2 = clean[static_cast<std::size_t>(i)][j].L2 + ms * kMs / b.lam2();
        ASSERT_NEAR(static_cast<double>(t.d.L1(k).GetObs()), static_cast<double>(L1), 1e-6) << i << " " << s;
        ASSERT_NEAR(static_cast<double>(t.d.L2(k).GetObs()), static_cast<double>(L2), 1e-6) << i << " " << s;
      }
    }
  }
}

// The step's report: with phases the jump count and every combination line,
// the Melbourne-Wuebbena line naming P1 when neither C1 nor Pc3 is
// selected; without phases no jump repair and no L4 or Melbourne-Wuebbena.
TEST_F(Combinations, StepReport) {
  const Obs2 o = Make(GpsBand(), 20000, 2, 1000, 800);
  const std::vector<Ep> eps = {{0, {{4, {o.C1, o.C1, o.P2, o.L1, o.L2}}}}, {30, {{4, {o.C1, o.C1, o.P2, o.L1, o.L2}}}}};
  {
    Data t({H::C1, H::P1, H::P2, H::L1, H::L2}, eps);
    t.gc.ifP1 = t.gc.ifP2 = t.gc.ifPp3 = t.gc.ifL1 = t.gc.ifL2 = t.gc.ifL3 = true;
    const std::string out = CaptureOut([&] { SetLinearCombinations(t.gc); });
    EXPECT_EQ(out,
              "SETTING LINEAR COMBINATION OF OBSERVATIONS:\n"
              "===========================================\n\n"
              "  Correcting observations for MS jumps: 0\n"
              "  Observations linear combinations    :\n"
              "     P3[P1,P2/C7] Linear combination!\n"
              "     L3[L1,L2/L7] Linear combination!\n"
              "     L4[L1,L2/L7] Linear combination - cycle slip detection!\n"
              "     Melbourne-Wuebbena[L1,L2/L7,P1,P2/C7] Linear combination!\n\n\n");
    // Formed from C1 all the same.
    EXPECT_NEAR(static_cast<double>(t.d.MW(0).GetObs()), static_cast<double>(GPSc::lamWL * 200), 1e-6);
    EXPECT_TRUE(t.h.iPP3 && !t.h.iPC3);
  }
  {
    Data t({H::C1, H::P1, H::P2, H::L1, H::L2}, eps);
    t.gc.ifC1 = t.gc.ifPc3 = true;
    const std::string out = CaptureOut([&] { SetLinearCombinations(t.gc); });
    EXPECT_EQ(out,
              "SETTING LINEAR COMBINATION OF OBSERVATIONS:\n"
              "===========================================\n\n"
              "  Observations linear combinations    :\n"
              "     P3[C1,P2/C7] Linear combination!\n\n\n");
    EXPECT_FALSE(t.h.iL4 || t.h.iMW || t.h.iL3);
  }
}

// More satellite pairs than a fixed table of 100 would hold: 99 GPS and 21
// GLONASS satellites; the first 100 pairs disagree in their phases, only
// the last 20 show the clock jump, and the jump is found from them.
TEST_F(Combinations, MillisecondJumpFromPairsBeyondTheHundredth) {
  for (int16_t row = 0; row < 32; ++row) GLONASSc::SetFrequency(row % 14 - 7, row);
  std::vector<int16_t> sats;
  for (int16_t s = 1; s <= 99; ++s) sats.push_back(s);
  for (int16_t s = 101; s <= 121; ++s) sats.push_back(s);
  std::vector<Ep> eps;
  for (int i = 0; i < 3; ++i) {
    Ep e{30.0L * i, {}};
    for (std::size_t j = 0; j < sats.size(); ++j) {
      const int16_t s = sats[j];
      const Band b = s > 100 ? GlnBand((s - 101) % 14 - 7) : GpsBand();
      Obs2 o = Make(b, 20000 + 50 * i, 2, 1000, 900);
      const long double ms = i == 2 ? kMs : 0;
      if (i == 2 && j < 100) o.L1 += 20;  // 3.8 m: this pair does not count
      e.recs.push_back({s, {o.C1 + ms, o.P2 + ms, o.L1, o.L2}});
    }
    eps.push_back(e);
  }
  Data t({H::C1, H::P2, H::L1, H::L2}, eps);
  int32_t n = -1;
  t.d.CorrMSJumps(n);
  EXPECT_EQ(n, 1);
  const int32_t k = t.Row(2, 5);
  EXPECT_NEAR(static_cast<double>(t.d.L1(k).GetObs() - t.d.L1(t.Row(1, 5)).GetObs()),
              static_cast<double>(20 + (50 + kMs) / GpsBand().lam1()), 1e-5);
}
