#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "GNSS/TroposphereModel.h"
#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "troposphere/TropTestUtil.h"

using troptest::Deg;

TEST(gTropDelay, StartsAtZeroDelayAndUnitMappingAndPrintsFixedColumns) {
  gTropDelay td;
  EXPECT_EQ(td.DelayDry(), 0.0L);
  EXPECT_EQ(td.DelayWet(), 0.0L);
  EXPECT_EQ(td.MappFunWet(), 1.0L);
  EXPECT_EQ(td.MappFunDry(), 1.0L);

  td.tdry = 2.3L;
  td.twet = 0.1L;
  td.mfdry = 3.5L;
  td.mfwet = 3.6L;
  EXPECT_NEAR(static_cast<double>(td.DelayDry()), 8.05, 1e-15);
  EXPECT_NEAR(static_cast<double>(td.DelayWet()), 0.36, 1e-15);
  EXPECT_NEAR(static_cast<double>(td.Delay()), 8.41, 1e-15);

  std::ostringstream os;
  os << td;
  EXPECT_EQ(os.str(), "  3.500000000000 x 2.30000  3.600000000000 x 0.10000");
}

// The Saastamoinen model on the standard atmosphere keeps its own humidity
// constants (0.0006369 per metre, 37.2456 in the vapour-pressure exponent).
// Expected values: the same formulas evaluated independently in 30-digit
// arithmetic (mpmath).
TEST(gTM_Saastamoinen, StandardAtmosphereAtStationHeight) {
  struct Row {
    double latDeg, h, tdry, twet;
  } rows[] = {
      {45, 0, 2.30717025, 0.1038470467062857009},  // g = 1, p = p0: tdry = 0.002277 * 1013.25
      {30, 1000, 2.0506631142500443571, 0.036815014409812655258},
      {-60, 2500, 1.7015534483921450803, 0.0074343736736897011477},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.h);
    gTM_Saastamoinen s;
    s.SetAtmParams(flh(Deg(r.latDeg), 0.3L, r.h));
    gTropDelay td;
    td.mfdry = 7;
    td.mfwet = 8;
    s.GetZenithDelay(td);
    EXPECT_NEAR(static_cast<double>(td.tdry), r.tdry, 1e-12);
    EXPECT_NEAR(static_cast<double>(td.twet), r.twet, 1e-13);
    EXPECT_EQ(td.mfdry, 7.0L);  // a zenith model writes the zenith delays only
    EXPECT_EQ(td.mfwet, 8.0L);
  }
}

// Hopfield takes pressure, temperature and vapour pressure at sea level; only
// the dry-layer height and the gravity factor follow the station.
// Expected values: independent evaluation of the formulas (mpmath).
TEST(gTM_Hopfield, SeaLevelAtmosphereWithStationLayerHeight) {
  struct Row {
    double latDeg, h, tdry, twet;
  } rows[] = {
      {45, 0, 2.3124601610103585657, 0.082470060871955281611},
      {45, 2000, 2.2092706094137816779, 0.082516269983145843283},
      {10, 500, 2.2922748815659687756, 0.082683649342244242816},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.h);
    gTM_Hopfield m;
    const flh pos(Deg(r.latDeg), 0.0L, r.h);
    m.SetAtmParams(pos);
    gTropDelay td;
    m.GetZenithDelay(td, pos);
    EXPECT_NEAR(static_cast<double>(td.tdry), r.tdry, 1e-12);
    EXPECT_NEAR(static_cast<double>(td.twet), r.twet, 1e-14);
  }
}

namespace {

// The test point of the IERS Conventions 2010 software (gpt.f).
const flh kIersPoint(0.6708665767L, -1.393397187L, 812.546L);

}  // namespace

// IERS Conventions 2010 software, gpt.f test case: MJD 55055.
TEST(gTM_GPT, IersTestCasePressureAndUndulation) {
  gTM_GPT m;
  m.SetAtmParams(kIersPoint);
  const mjd t(55055, 0.0L);
  gTropDelay td;
  m.GetZenithDelay(td, kIersPoint, t);
  EXPECT_NEAR(static_cast<double>(m.GetUndulation()), -42.19185643717771, 1e-10);
  EXPECT_NEAR(static_cast<double>(m.GetPressure()), 918.0710638757364, 1e-9);
  // The delays follow from the pressure and temperature by the
  // Saastamoinen-type formulas.
  const long double g = TropGravityFactor(kIersPoint.GetF(), kIersPoint.GetH());
  EXPECT_NEAR(static_cast<double>(td.tdry), static_cast<double>(0.002277L * m.GetPressure() / g), 1e-15);
  EXPECT_GT(td.twet, 0.0L);
}

// Temperature of the same test case; it depends on every temperature table,
// the annual amplitudes included.
TEST(gTM_GPT, IersTestCaseTemperature) {
  gTM_GPT m;
  m.SetAtmParams(kIersPoint);
  gTropDelay td;
  m.GetZenithDelay(td, kIersPoint, mjd(55055, 0.0L));
  EXPECT_NEAR(static_cast<double>(m.GetTemperature() - 273.16L), 19.31914181012883, 1e-9);
}

TEST(gTM_GPT, CoefficientTablesStartAsPublished) {
  const long double aG[] = {-0.56195L, -0.060794L, -0.20125L, -0.06418L, -0.036997L};
  const long double bG[] = {0, 0, -0.065993L, 0, 0.065364L};
  const long double apM[] = {1010.8L, 8.4886L, 1.4799L, -13.897L};
  const long double apA[] = {-0.10444L, 0.16618L, -0.063974L, 1.0922L};
  const long double atM[] = {16.257L, 2.1224L, 0.92569L, -25.974L};
  const long double atA[] = {-1.8654L, -9.0041L, -0.12974L, -3.6053L};
  const long double btA[] = {0, 0, -0.89895L, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(gTM_GPT::aG[k], aG[k]) << k;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(gTM_GPT::bG[k], bG[k]) << k;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(gTM_GPT::apM[k], apM[k]) << k;
    EXPECT_EQ(gTM_GPT::apA[k], apA[k]) << k;
    EXPECT_EQ(gTM_GPT::atM[k], atM[k]) << k;
    EXPECT_EQ(gTM_GPT::atA[k], atA[k]) << k;
    EXPECT_EQ(gTM_GPT::btA[k], btA[k]) << k;
  }
  EXPECT_EQ(gTM_GPT::aG[54], -2.4185e-08L);
  // Order 0 has no sine term.
  for (int k : {0, 1, 3, 6, 10, 15, 21, 28, 36, 45}) {
    EXPECT_EQ(gTM_GPT::bG[k], 0.0L) << k;
    EXPECT_EQ(gTM_GPT::bpM[k], 0.0L) << k;
    EXPECT_EQ(gTM_GPT::bpA[k], 0.0L) << k;
    EXPECT_EQ(gTM_GPT::btM[k], 0.0L) << k;
    EXPECT_EQ(gTM_GPT::btA[k], 0.0L) << k;
  }
}

// The annual terms peak on MJD day 44266 (28 January 1980): days the same
// distance before and after it give the same values, and at a pole every
// term of non-zero order vanishes, so the longitude does not matter.
TEST(gTM_GPT, AnnualPhaseAndPoles) {
  gTM_GPT m;
  const flh pos(Deg(46.0L), Deg(14.5L), 300.0L);
  m.SetAtmParams(pos);
  gTropDelay before, after, peak;
  m.GetZenithDelay(before, pos, mjd(44266 - 40, 0.0L));
  m.GetZenithDelay(after, pos, mjd(44266 + 40, 0.0L));
  m.GetZenithDelay(peak, pos, mjd(44266, 0.0L));
  EXPECT_NEAR(static_cast<double>(before.tdry), static_cast<double>(after.tdry), 1e-14);
  EXPECT_NE(peak.tdry, before.tdry);

  for (long double lat : {Deg(90.0L), Deg(-90.0L)}) {
    gTM_GPT a, b;
    const flh pa(lat, 0.0L, 0.0L), pb(lat, 2.0L, 0.0L);
    a.SetAtmParams(pa);
    b.SetAtmParams(pb);
    gTropDelay ta, tb;
    a.GetZenithDelay(ta, pa, mjd(55000, 0.0L));
    b.GetZenithDelay(tb, pb, mjd(55000, 0.0L));
    EXPECT_NEAR(static_cast<double>(a.GetUndulation()), static_cast<double>(b.GetUndulation()), 1e-12);
    EXPECT_NEAR(static_cast<double>(ta.tdry), static_cast<double>(tb.tdry), 1e-14);
  }
}

// Report lines without a precision of their own rely on the setting that GPT
// leaves on the standard output stream.
TEST(gTM_GPT, SetsReportStreamToTwelveDecimals) {
  const std::streamsize oldPrec = std::cout.precision();
  const std::ios::fmtflags oldFlags = std::cout.flags();
  std::cout.precision(3);
  std::cout.unsetf(std::ios::floatfield);
  gTM_GPT m;
  m.SetAtmParams(kIersPoint);
  EXPECT_EQ(std::cout.precision(), 12);
  EXPECT_EQ(std::cout.flags() & std::ios::floatfield, std::ios::fixed);
  std::cout.precision(oldPrec);
  std::cout.flags(oldFlags);
}
