#include <gtest/gtest.h>

#include <cmath>

#include "GNSS/TroposphereModel.h"
#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "troposphere/TropTestUtil.h"

using troptest::Deg;

namespace {

void ExpectMF(const gTropDelay& td, double dry, double wet, double tol) {
  EXPECT_NEAR(static_cast<double>(td.mfdry), dry, tol);
  EXPECT_NEAR(static_cast<double>(td.mfwet), wet, tol);
}

}  // namespace

// Expected values in this file: the formulas evaluated independently in
// 30-digit arithmetic (mpmath), unless a published test case is named.

// Chao keeps 0.0017 in the wet tangent term.
TEST(gMF_Chao, HandComputedElevations) {
  struct Row {
    double E, dry, wet;
  } rows[] = {{5, 10.205122289236705649, 10.979357804822450289},
              {30, 1.9908437554461526866, 1.9975851671410917699},
              {90, 1.0, 1.0}};
  gMF_Chao m;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.E);
    gTropDelay td;
    td.tdry = 2.3L;
    td.twet = 0.1L;
    m.GetMappFunction(td, Deg(r.E));
    ExpectMF(td, r.dry, r.wet, 1e-12);
    EXPECT_EQ(td.tdry, 2.3L);  // a mapping function leaves the zenith delays
    EXPECT_EQ(td.twet, 0.1L);
  }
}

TEST(gMF_Davis, OneValueForDryAndWetAtEveryStation) {
  struct Row {
    double E, mf;
  } rows[] = {{5, 10.134267222722863283}, {30, 1.9919217722393360655}, {90, 1.0}};
  gMF_Davis m;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.E);
    gTropDelay td;
    m.GetMappFunction(td, Deg(r.E));
    ExpectMF(td, r.mf, r.mf, 1e-12);
  }
}

// Marini uses 0.0028 per km in its gravity factor.
TEST(gMF_Marini, HeightDependentCoefficient) {
  struct Row {
    double lat, h, E, mf;
  } rows[] = {{45, 0, 90, 1.0010354618869307818},  // (1 + ksi) / (1 + (ksi/(1 + ksi))/1.015)
              {45, 0, 10, 3.3090365252930178302},
              {20, 3000, 10, 3.852167302248069068}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.h);
    gMF_Marini m;
    m.SetAtmParams(flh(Deg(r.lat), 0.0L, r.h));
    gTropDelay td;
    m.GetMappFunction(td, Deg(r.E));
    ExpectMF(td, r.mf, r.mf, 1e-12);
  }
}

TEST(gMF_UNB3, HandComputedStations) {
  struct Row {
    double lat, h, E, dry, wet;
  } rows[] = {{45, 0, 10, 5.5504691496179028706, 5.654506104202788357},
              {-30, 1500, 20, 2.8974040127372832552, 2.9120084833377616635},
              {10, 200, 90, 1.0, 1.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lat);
    gMF_UNB3 m;
    m.SetAtmParams(flh(Deg(r.lat), 0.0L, r.h));
    gTropDelay td;
    m.GetMappFunction(td, Deg(r.E));
    ExpectMF(td, r.dry, r.wet, 1e-12);
  }
}

// Niell here takes the mean of the two table rows of a 15-deg band (a step,
// not an interpolation), adds the seasonal term with one phase in both
// hemispheres, and holds the 15-deg row below 15 deg and the 75-deg row from
// 75 deg on.
TEST(gMF_Niell, StepMeansSeasonalSignAndClamps) {
  const long double fiNiell = 15.0L * (kotns::pi / 180.0L);
  // The latitude whose ratio to the 15-deg step is exactly 5.
  long double lat75 = 5.0L * fiNiell;
  while (lat75 / fiNiell > 5.0L) lat75 = std::nextafter(lat75, 0.0L);
  while (lat75 / fiNiell < 5.0L) lat75 = std::nextafter(lat75, 2.0L);
  ASSERT_EQ(lat75 / fiNiell, 5.0L);
  struct Row {
    const char* what;
    long double lat, h;
    uint32_t day;
    double E, dry, wet;  // mpmath, with the rows named in `what`
  } rows[] = {
      {"15.0 deg: mean of rows 15 and 30, dy = 0", fiNiell, 0, 44266, 10, 5.5465050083392472431,
       5.6583601002951420875},
      {"29.9 deg: the same step", Deg(29.9L), 0, 44266, 10, 5.5465050083392472431, 5.6583601002951420875},
      {"14.9 deg: row 15 alone", Deg(14.9L), 0, 44266, 10, 5.5467858573097989064, 5.6572219326570940671},
      {"-40 deg: mean of rows 30 and 45, seasonal sign as in the north", Deg(-40.0L), 500, 55055, 7,
       7.6553564570113522794, 7.9244860468951961593},
      {"40 deg", Deg(40.0L), 500, 55055, 7, 7.6553564570113522794, 7.9244860468951961593},
      {"exactly 75 deg: row 75 alone", lat75, 0, 55055, 10, 5.5642340587429564981,
       5.6516888788510732354},
      {"76 deg: row 75 alone", Deg(76.0L), 0, 55055, 10, 5.5642340587429564981, 5.6516888788510732354},
      {"-90 deg", Deg(-90.0L), 0, 55055, 10, 5.5642340587429564981, 5.6516888788510732354},
      {"50 deg, half a year later, 100 m", Deg(50.0L), 100, 44266 + 182, 15, 3.8024567513263665152,
       3.8328860854641538265},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    gMF_Niell m;
    const flh pos(r.lat, 0.3L, r.h);
    m.SetAtmParams(pos);
    gTropDelay td;
    m.GetMappFunction(td, pos, mjd(r.day, 0.0L), Deg(r.E));
    ExpectMF(td, r.dry, r.wet, 1e-12);
  }
  // Just below 75 deg the last band's mean applies; no row past the table.
  gMF_Niell m;
  const flh pos(std::nextafter(lat75, 0.0L), 0.0L, 0.0L);
  m.SetAtmParams(pos);
  gTropDelay td;
  m.GetMappFunction(td, pos, mjd(55055, 0.0L), Deg(10.0L));
  EXPECT_TRUE(std::isfinite(static_cast<double>(td.mfdry)));
  EXPECT_GT(td.mfdry, 5.5L);
  EXPECT_LT(td.mfdry, 5.6L);
}

// At the zenith the normalised fractions give exactly 1 and the height term
// vanishes.
TEST(MappingFunctions, ZenithGivesOne) {
  const long double E = kotns::pi / 2.0L;
  const flh pos(Deg(47.0L), 0.2L, 2500.0L);
  const mjd t(55055, 0.0L);
  gTropDelay td;
  gMF_Niell n;
  n.SetAtmParams(pos);
  n.GetMappFunction(td, pos, t, E);
  ExpectMF(td, 1.0, 1.0, 1e-15);
  gMF_VMF1 v;
  v.GetMappFunction(td, pos, t, E, 0.0012L, 0.0006L);
  ExpectMF(td, 1.0, 1.0, 1e-15);
}

// IERS Conventions 2010 software, vmf1_ht.f test case: ah 0.00127683,
// aw 0.00060955, MJD 55055, latitude 0.6708665767 rad, height 824.17 m,
// zenith distance 1.278564131 rad.
TEST(gMF_VMF1, IersTestCase) {
  gMF_VMF1 m;
  gTropDelay td;
  m.GetMappFunction(td, flh(0.6708665767L, 0.0L, 824.17L), mjd(55055, 0.0L), kotns::pi / 2.0L - 1.278564131L,
                    0.00127683L, 0.00060955L);
  ExpectMF(td, 3.425088087972572, 3.448299714692572, 1e-12);
}

// The hemisphere enters the hydrostatic coefficient c: at the equator its
// seasonal part vanishes (1 - cos 0 = 0), in the south the phase is shifted
// by half a year with larger amplitudes.
TEST(gMF_VMF1, HemisphereTerms) {
  const long double E = Deg(10.0L), ah = 0.00125L, aw = 0.0006L;
  auto dry = [&](long double lat, uint32_t day) {
    gMF_VMF1 m;
    gTropDelay td;
    m.GetMappFunction(td, flh(lat, 0.0L, 0.0L), mjd(day, 0.0L), E, ah, aw);
    return td.mfdry;
  };
  auto F = [&](long double c) {
    const long double s = std::sin(E);
    return (1 + ah / (1 + 0.0029L / (1 + c))) / (s + ah / (s + 0.0029L / (s + c)));
  };
  EXPECT_NEAR(static_cast<double>(dry(0.0L, 55055)), static_cast<double>(F(0.062L)), 1e-14);
  EXPECT_NEAR(static_cast<double>(dry(0.0L, 55155)), static_cast<double>(F(0.062L)), 1e-14);
  // dy = 0 (MJD 44266): cos(0) = 1 north, cos(pi) = -1 south.
  const long double k = 1 - std::cos(Deg(30.0L));
  EXPECT_NEAR(static_cast<double>(dry(Deg(30.0L), 44266)), static_cast<double>(F(0.062L + (0.005L + 0.001L) * k)),
              1e-14);
  EXPECT_NEAR(static_cast<double>(dry(Deg(-30.0L), 44266)), static_cast<double>(F(0.062L + 0.002L * k)), 1e-14);
}

// No signal comes from below the horizon; every function gives 0 there
// instead of a value of a formula outside its range (Chao divides by almost
// zero near -2.5 deg).
TEST(MappingFunctions, ZeroAtAndBelowTheHorizon) {
  const flh pos(Deg(46.0L), 0.25L, 300.0L);
  const mjd t(55055, 0.0L);
  gMF_Chao chao;
  gMF_Davis davis;
  gMF_Marini marini;
  marini.SetAtmParams(pos);
  gMF_UNB3 unb3;
  unb3.SetAtmParams(pos);
  gMF_Niell niell;
  niell.SetAtmParams(pos);
  gMF_VMF1 vmf1;
  for (long double E : {0.0L, -1e-12L, Deg(-2.5454L), Deg(-30.0L), -kotns::pi / 2.0L}) {
    SCOPED_TRACE(static_cast<double>(E));
    gTropDelay td[6];
    chao.GetMappFunction(td[0], E);
    davis.GetMappFunction(td[1], E);
    marini.GetMappFunction(td[2], E);
    unb3.GetMappFunction(td[3], E);
    niell.GetMappFunction(td[4], pos, t, E);
    vmf1.GetMappFunction(td[5], pos, t, E, 0.0012L, 0.0006L);
    for (const gTropDelay& d : td) {
      EXPECT_EQ(d.mfdry, 0.0L);
      EXPECT_EQ(d.mfwet, 0.0L);
      EXPECT_EQ(d.tdry, 0.0L);
    }
  }
}
