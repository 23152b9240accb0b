// Kolmir's wind-up and eclipse steps on small fixtures: what the steps do
// beyond the kernels (one receiver, only L3, its scale and sign, the pass
// gap, the Block IIR flag from the ANTEX block name, the disabled systems;
// which phases an eclipsed record loses, the seasons and the counts).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSSf2/GNSS_PhaseWindUp.h"
#include "Kolmir_Eclipsing.h"
#include "common/ProgramRun.h"
#include "funkcije/KotnePretvorbe.h"
#include "kolmirarcs/ArcsState.h"

namespace {

using arcstest::Constant;
using progrun::Has;

constexpr long double kAU = 1.495978707e11L;  // m

// m per cycle of wind-up in L3: LCion1 lamb1 - LCion2 lamb2 of GPS.
const long double kL3PerCycle =
    2.54572778016316L * 0.19029367279836488099L - 1.54572778016316L * 0.24421021342456826394L;

// BJFS and satellites of GPS and GLONASS (not processed) at the same
// positions, every L3 10 m.
struct WindUpFixture : arcstest::State {
  const xyz R{-2148744.558L, 4426641.166L, 4044655.804L};
  const flh G{deg2rad(39.609L), deg2rad(115.892L), 87.0L};
  xyz sun;
  WindUpFixture(int n, float dt) : State(Constant(n, {1, 2, 105}), dt) {
    gc.ifL3 = true;
    gc.RecPosFC = R;
    gc.RecPosFCG = G;
    gc.SAT_POS.Resize(rnxd.GetNObs(), 1);
    gc.posSunUnit.Resize(n, 1);
    gc.SunMag.Resize(n, 1, kAU);
    sun = xyz(0.3L, -0.9L, 0.3L).GetUnitVector(1.0L);
    for (int i = 0; i < n; ++i) gc.posSunUnit(i) = sun;
    for (int16_t s : {1, 2, 105}) {
      const std::vector<int32_t> rec = Records(s);
      for (std::size_t i = 0; i < rec.size(); ++i) {
        // Across the sky above the station: a quarter turn of the line of
        // sight over the epochs.
        const long double a = 0.5L * static_cast<long double>(i);
        gc.SAT_POS(rec[i]) = xyzt(4.0L * R.GetX() + 2.0e7L * std::sin(a), 4.0L * R.GetY() + 2.0e7L * std::cos(a),
                                  4.0L * R.GetZ(), 0);
        rnxd.L3(rec[i]) = 10.0L;
      }
    }
  }
  long double Correction(int32_t k) const { return rnxd.L3(k).GetObs() - 10.0L; }  // m
};

TEST(PhaseWindUp, SubtractsTheL3ScaledWindUpOfOneReceiver) {
  WindUpFixture f(3, 30.0f);
  const int32_t noL3 = f.Records(1)[1];
  f.rnxd.L3(noL3) = 0.0L;
  f.Run(PhaseWindUp);
  const std::vector<int32_t> g01 = f.Records(1), g02 = f.Records(2);
  // First record: the unshifted wind-up (-0.5 to 0.5 cycles).
  const long double w0 =
      WindUpCycles(f.R, f.gc.SAT_POS(g01[0]), kAU * f.sun, ReceiverDipolesAt(f.G), false);
  EXPECT_NEAR(static_cast<double>(f.Correction(g01[0])), static_cast<double>(-w0 * kL3PerCycle), 1e-12);
  EXPECT_NE(w0, 0.0L);
  // A record without L3 keeps the pass going: G01 continues as G02 does.
  for (std::size_t i : {0u, 2u}) EXPECT_EQ(f.rnxd.L3(g01[i]).GetObs(), f.rnxd.L3(g02[i]).GetObs()) << i;
  EXPECT_TRUE(f.rnxd.L3(noL3).IsNull());
  // GLONASS is not processed: no correction and no line.
  for (int32_t k : f.Records(105)) EXPECT_EQ(f.rnxd.L3(k).GetObs(), 10.0L);
  EXPECT_TRUE(Has(f.out, "       1   G 1")) << f.out;
  EXPECT_TRUE(Has(f.out, "       2   G 2"));
  EXPECT_FALSE(Has(f.out, "R 5"));
}

TEST(PhaseWindUp, PassGapOf1800Seconds) {
  const struct {
    float dt;  // s
    int lines;
  } rows[] = {{1800.0f, 1}, {1830.0f, 3}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.dt);
    WindUpFixture f(3, r.dt);
    f.Run(PhaseWindUp);
    const std::string g01 = f.out.substr(f.out.find("       1   G 1"), f.out.find("       2   G 2") - f.out.find("       1   G 1"));
    int n = 0;
    for (std::size_t p = g01.find("    58849"); p != std::string::npos; p = g01.find("    58849", p + 1)) ++n;
    EXPECT_EQ(n, 2 * r.lines) << g01;  // start and end epoch per line
  }
}

TEST(PhaseWindUp, BlockIIRFromTheAntexBlockName) {
  const std::string atx = progrun::Shared("products-2013054/igs08_1719.atx");
  if (!progrun::Exists(atx)) GTEST_SKIP() << "shared data absent: " << atx;
  // 2020: G01 is a Block IIF, G02 a Block IIR-B satellite.
  WindUpFixture f(3, 30.0f);
  f.gc.atx.SetFile(atx);
  f.gc.atx.ReadFile();
  f.gc.isAtx = true;
  f.Run(PhaseWindUp);
  const std::vector<int32_t> g01 = f.Records(1), g02 = f.Records(2);
  for (std::size_t i = 0; i < g01.size(); ++i) {
    const long double d = (f.Correction(g02[i]) - f.Correction(g01[i])) / kL3PerCycle;  // cycles
    EXPECT_NEAR(static_cast<double>(std::fabs(d - std::round(d))), 0.5, 1e-9) << i;
  }
}

// Four epochs 900 s apart, the Sun along x. G01 at 5, 5, 40 and 175 degrees
// from x in the equator (noon side twice, then the shadow); E05 at 40, 40,
// 14.1 and 13.9 degrees.
struct EclipseFixture : arcstest::State {
  EclipseFixture(const xyz& sunDir) : State(Constant(4, {1, 205}), 900.0f) {
    gc.ifL3 = true;
    gc.isGAL = true;
    gc.satEclipsThres = deg2rad(14.0L);
    rnxh.iL7 = true;
    rnxd.L7.Resize(rnxd.GetNObs(), 1, gnssobs());
    gc.SAT_POS.Resize(rnxd.GetNObs(), 1);
    gc.posSunUnit.Resize(4, 1);
    gc.SunMag.Resize(4, 1, kAU);
    for (int i = 0; i < 4; ++i) gc.posSunUnit(i) = sunDir;
    const long double deg[2][4] = {{5, 5, 40, 175}, {40, 40, 14.1L, 13.9L}};
    for (int s = 0; s < 2; ++s) {
      const std::vector<int32_t> rec = Records(s == 0 ? 1 : 205);
      for (std::size_t i = 0; i < rec.size(); ++i) {
        const long double a = deg2rad(deg[s][i]);
        gc.SAT_POS(rec[i]) = xyzt(2.656e7L * std::cos(a), 2.656e7L * std::sin(a), 0, 0);
        for (matrix<gnssobs>* t : {&rnxd.C1, &rnxd.PC3, &rnxd.L1, &rnxd.L2, &rnxd.L7, &rnxd.L3, &rnxd.L4, &rnxd.MW})
          (*t)(rec[i]) = 20.0L;
      }
    }
    gc.EclipsSat.Resize(1, 1, 0);  // smaller than the satellites in eclipse
    gc.EclipsNObs.Resize(1, 1, 0);
  }
};

TEST(GetEclipsing, NoonTurnsAndShadowLoseTheirPhases) {
  EclipseFixture f(xyz(1, 0, 0));
  f.Run(GetEclipsing);
  const std::vector<int32_t> g01 = f.Records(1), e05 = f.Records(205);
  struct Row {
    const char* table;
    const matrix<gnssobs>& t;
    bool gps, gal;  // cleared in eclipse
  } rows[] = {{"L1", f.rnxd.L1, true, true}, {"L2", f.rnxd.L2, true, false}, {"L7", f.rnxd.L7, false, true},
              {"L3", f.rnxd.L3, true, true}, {"L4", f.rnxd.L4, true, true},  {"MW", f.rnxd.MW, true, true},
              {"C1", f.rnxd.C1, false, false}, {"PC3", f.rnxd.PC3, false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.table);
    for (int i : {0, 1, 3}) EXPECT_EQ(r.t(g01[static_cast<std::size_t>(i)]).IsNull(), r.gps) << i;
    EXPECT_FALSE(r.t(g01[2]).IsNull());
    EXPECT_EQ(r.t(e05[3]).IsNull(), r.gal);
    for (int i : {0, 1, 2}) EXPECT_FALSE(r.t(e05[static_cast<std::size_t>(i)]).IsNull()) << i;
  }
  // A gap of 900 s keeps the season, 1800 s starts another.
  EXPECT_TRUE(Has(f.out, "       1   G 1     58849     0.0     58849   900.0\n"
                         "                   58849  2700.0     58849  2700.0               3\n"
                         "       2   E 5     58849  2700.0     58849  2700.0               1\n"))
      << f.out;
  ASSERT_EQ(f.gc.NEclipsSat, 2);
  EXPECT_EQ(f.gc.EclipsSat(0), 1);
  EXPECT_EQ(f.gc.EclipsNObs(0), 3);
  EXPECT_EQ(f.gc.EclipsSat(1), 205);
  EXPECT_EQ(f.gc.EclipsNObs(1), 1);
  EXPECT_EQ(progrun::After(f.out, "  # satellites in eclipsing seasons   : "), "   2");
}

TEST(GetEclipsing, WithoutEclipsesNoTable) {
  EclipseFixture f(xyz(0, 0, 1));
  f.Run(GetEclipsing);
  EXPECT_FALSE(Has(f.out, "#ECLIPSING OBS"));
  EXPECT_FALSE(Has(f.out, "---------------------------------------------------------------"));
  EXPECT_EQ(progrun::After(f.out, "  # satellites in eclipsing seasons   : "), "   0");
  EXPECT_EQ(f.gc.NEclipsSat, 0);
}

}  // namespace
