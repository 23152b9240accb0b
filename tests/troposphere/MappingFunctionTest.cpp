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

// Marini and Murray (1973) on the standard atmosphere: every published
// mapping function gives about 10.0, 5.55 and 3.80 at 5, 10 and 15 deg; the
// fraction keeps within 2 % of Niell's hydrostatic function from 5 deg to the
// zenith, at sea level and at 2 km, and gives 1 at the zenith.
TEST(gMF_Marini, WithinTwoPercentOfNiell) {
  const mjd days[] = {mjd(58849, 0.0L), mjd(59031, 0.0L)};  // 2020-01-01, 2020-07-01
  for (long double lat : {0.0L, 40.0L, -40.0L, 70.0L}) {
    for (long double h : {0.0L, 2000.0L}) {
      const flh pos(Deg(lat), 0.3L, h);
      gMF_Marini m;
      m.SetAtmParams(pos);
      gMF_Niell n;
      n.SetAtmParams(pos);
      for (const mjd& t : days) {
        for (long double E = 5.0L; E <= 90.0L; E += 1.0L) {
          SCOPED_TRACE(::testing::Message() << "lat " << static_cast<double>(lat) << " h " << static_cast<double>(h)
                                            << " day " << t.GetMJDay() << " E " << static_cast<double>(E));
          gTropDelay tm, tn;
          m.GetMappFunction(tm, Deg(E));
          n.GetMappFunction(tn, pos, t, Deg(E));
          EXPECT_EQ(tm.mfdry, tm.mfwet);
          EXPECT_NEAR(static_cast<double>(tm.mfdry / tn.mfdry), 1.0, 0.02);
        }
      }
      gTropDelay td;
      m.GetMappFunction(td, Deg(90.0L));
      EXPECT_NEAR(static_cast<double>(td.mfdry), 1.0, 1e-15);
    }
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

// Niell (1996) as an independent implementation evaluates it: RTKLIB
// 2.4.3 b34 (Debian's source package rtklib 2.4.3.b34+dfsg-1, tropmapf of
// rtkcmn.c in its NMF branch), run by bench/niell-peer.sh at these rows
// (longitude 0.3 rad, 00:00 of the 2020 date whose MJD is given) and printed
// with 15 decimals (bench/niell-peer.md). Rows between and on the table's
// latitudes, beyond its first and last, both hemispheres, winter and summer.
TEST(gMF_Niell, PeerValuesNorthSouthWinterSummer) {
  struct Row {
    long double lat, h;  // deg, m
    uint32_t mjdDay;
    double E;  // deg
    double dry, wet;
  } rows[] = {
      {40.0L, 50, 58849, 7, 7.652608455432093, 7.923378418554981},        // 2020-01-01: northern winter
      {40.0L, 50, 59031, 7, 7.637310435224748, 7.923378418554981},        // 2020-07-01
      {55.0L, 100, 59011, 10, 5.551554510198063, 5.655354171014494},      // 2020-06-11
      {-40.0L, 50, 58849, 7, 7.637268838981640, 7.923378418554981},       // south: summer in January
      {-40.0L, 50, 59031, 7, 7.652566535289243, 7.923378418554981},
      {45.0L, 0, 58849, 15, 3.801354321048140, 3.833295371656128},        // on a row
      {-30.0L, 1500, 59031, 5, 10.150560446373209, 10.767598476567757},   // on a row, south
      {15.0L, 0, 58900, 10, 5.546785857309800, 5.657221932657094},        // first row: no seasonal amplitude
      {10.0L, 0, 58900, 10, 5.546785857309800, 5.657221932657094},        // below the table: the 15-deg row
      {80.0L, 200, 58900, 10, 5.564683427077964, 5.651688878851075},      // above the table: the 75-deg row
      {75.0L, 200, 59100, 10, 5.554342837261490, 5.651688878851075},
      {-62.5L, 3000, 59100, 20, 2.899963840036537, 2.910787610804193},
      {0.0L, 0, 59100, 90, 1.0, 1.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "lat " << static_cast<double>(r.lat) << " MJD " << r.mjdDay << " E " << r.E);
    gMF_Niell m;
    const flh pos(Deg(r.lat), 0.3L, r.h);
    m.SetAtmParams(pos);
    gTropDelay td;
    m.GetMappFunction(td, pos, mjd(r.mjdDay, 0.0L), Deg(r.E));
    ExpectMF(td, r.dry, r.wet, 1e-12);
  }
}

// The coefficients are continuous in latitude: no step at the table's rows.
TEST(gMF_Niell, NoStepAtTheRows) {
  const mjd t(58849, 0.0L);
  for (long double row : {15.0L, 30.0L, 45.0L, 60.0L, 75.0L}) {
    SCOPED_TRACE(static_cast<double>(row));
    long double v[2];
    for (int k = 0; k < 2; ++k) {
      const flh pos(Deg(row + (k == 0 ? -1e-6L : 1e-6L)), 0.0L, 0.0L);
      gMF_Niell m;
      m.SetAtmParams(pos);
      gTropDelay td;
      m.GetMappFunction(td, pos, t, Deg(5.0L));
      v[k] = td.mfdry;
    }
    EXPECT_NEAR(static_cast<double>(v[0]), static_cast<double>(v[1]), 1e-7);
  }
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
