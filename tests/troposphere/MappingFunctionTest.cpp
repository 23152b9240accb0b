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

// Niell (1996), computed here from its published coefficient table (Table 3):
// linear in latitude between the 15-deg rows, held beyond 15 and 75 deg;
// a = a_avg - a_amp cos(2 pi (doy - 28) / 365.25), half a year added in the
// south; the height term with a_ht, b_ht, c_ht. In 2020 the day of the year
// equals MJD - 44239 + 1 counted in years of 365.25 days.
namespace {

struct NiellRef {
  long double dry, wet;
};

NiellRef NiellTable(long double latDeg, long double h, long double doy, long double E) {
  static const long double lat[5] = {15, 30, 45, 60, 75};
  static const long double avg[3][5] = {{1.2769934e-3L, 1.2683230e-3L, 1.2465397e-3L, 1.2196049e-3L, 1.2045996e-3L},
                                        {2.9153695e-3L, 2.9152299e-3L, 2.9288445e-3L, 2.9022565e-3L, 2.9024912e-3L},
                                        {62.610505e-3L, 62.837393e-3L, 63.721774e-3L, 63.824265e-3L, 64.258455e-3L}};
  static const long double amp[3][5] = {{0.0L, 1.2709626e-5L, 2.6523662e-5L, 3.4000452e-5L, 4.1202191e-5L},
                                        {0.0L, 2.1414979e-5L, 3.0160779e-5L, 7.2562722e-5L, 11.723375e-5L},
                                        {0.0L, 9.0128400e-5L, 4.3497037e-5L, 84.795348e-5L, 170.37206e-5L}};
  static const long double wet[3][5] = {{5.8021897e-4L, 5.6794847e-4L, 5.8118019e-4L, 5.9727542e-4L, 6.1641693e-4L},
                                        {1.4275268e-3L, 1.5138625e-3L, 1.4572752e-3L, 1.5007428e-3L, 1.7599082e-3L},
                                        {4.3472961e-2L, 4.6729510e-2L, 4.3908931e-2L, 4.4626982e-2L, 5.4736038e-2L}};
  const long double A = std::fabs(latDeg);
  auto interp = [&](const long double (&t)[5]) {
    if (A <= lat[0]) return t[0];
    if (A >= lat[4]) return t[4];
    int i = 0;
    while (A > lat[i + 1]) ++i;
    return t[i] + (t[i + 1] - t[i]) * (A - lat[i]) / (lat[i + 1] - lat[i]);
  };
  const long double season = std::cos(2 * kotns::pi * (doy - 28 + (latDeg < 0 ? 365.25L / 2 : 0)) / 365.25L);
  long double c[3], w[3];
  for (int k = 0; k < 3; ++k) {
    c[k] = interp(avg[k]) - interp(amp[k]) * season;
    w[k] = interp(wet[k]);
  }
  const long double s = std::sin(Deg(E));
  auto F = [&](long double a, long double b, long double cc) {
    return (1 + a / (1 + b / (1 + cc))) / (s + a / (s + b / (s + cc)));
  };
  return {F(c[0], c[1], c[2]) + (1 / s - F(2.53e-5L, 5.49e-3L, 1.14e-3L)) * h / 1000, F(w[0], w[1], w[2])};
}

}  // namespace

TEST(gMF_Niell, PublishedTableNorthSouthWinterSummer) {
  struct Row {
    long double lat, h;
    uint32_t mjdDay, doy;
    double E;
  } rows[] = {
      {40.0L, 50, 58849, 1, 7},      // BJFS-like latitude, 1 January: northern winter, between rows
      {40.0L, 50, 59031, 183, 7},    // the same on 1 July
      {55.0L, 100, 59011, 163, 10},  // a day in June at 55 deg
      {-40.0L, 50, 58849, 1, 7},     // south: summer in January
      {-40.0L, 50, 59031, 183, 7},
      {45.0L, 0, 58849, 1, 15},      // on a row
      {-30.0L, 1500, 59031, 183, 5}, // on a row, south
      {15.0L, 0, 58900, 52, 10},     // first row: no seasonal amplitude
      {10.0L, 0, 58900, 52, 10},     // below the table: the 15-deg row
      {80.0L, 200, 58900, 52, 10},   // above the table: the 75-deg row
      {75.0L, 200, 59100, 252, 10},
      {-62.5L, 3000, 59100, 252, 20},
      {0.0L, 0, 59100, 252, 90},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "lat " << static_cast<double>(r.lat) << " doy " << r.doy << " E " << r.E);
    gMF_Niell m;
    const flh pos(Deg(r.lat), 0.3L, r.h);
    m.SetAtmParams(pos);
    gTropDelay td;
    m.GetMappFunction(td, pos, mjd(r.mjdDay, 0.0L), Deg(r.E));
    const NiellRef ref = NiellTable(r.lat, r.h, r.doy, r.E);
    ExpectMF(td, static_cast<double>(ref.dry), static_cast<double>(ref.wet), 1e-12);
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
