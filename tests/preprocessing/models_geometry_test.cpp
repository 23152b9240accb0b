// Per-observation models on the example data set (two GEONET stations, one
// hour of 30 s GPS data, broadcast orbits; the geometry also on the 1 s set
// upc-2010077 when present): satellite positions, elevations, azimuths,
// relativistic range, weights, tide and troposphere terms of the records
// against an independent evaluation from the same orbit file.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GNSS/GPSbEph.h"
#include "GNSS/LuniSolarPosition.h"
#include "GNSS/OceanTideLoading.h"
#include "GNSS/PoleTide.h"
#include "GNSS/SolidEarthTide.h"
#include "GNSS/TroposphereModel.h"
#include "GNSS/xyz_flh.h"
#include "DDSolutionUtil.h"
#include "GNSSf2/SatelliteRange.h"
#include "RangesAhead.h"
#include "models_pipeline.h"
#include "models_reference.h"

using namespace pptest;

namespace {

std::vector<std::string> GeonetArgs() {
  return {"-r" + Example("3040_0759_2005092.sd"), "-eg" + Example("30400920.05n"), "-csG", "-lC1,P2,L1,L2"};
}

template <class T>
std::vector<T> Plus(std::vector<T> a, const std::vector<T>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// The satellite seen from both stations of one record, evaluated here.
struct Sighting {
  mjd t[2];          // reception epochs
  long double rho[2];  // m, geometric range
  xyzt S[2];         // satellite at emission
  Look look[2];
};

Sighting See(GPSbEph& nav, const TesvarC& gc, int32_t i, int32_t k) {
  Sighting s;
  s.t[0] = BaseEpoch(gc.sdd, i);
  s.t[1] = RoverEpoch(gc.sdd, i);
  const xyz* st[2] = {&gc.RecPosFC_BASE, &gc.RecPosFC_ROVER};
  for (int c = 0; c < 2; ++c) {
    s.rho[c] = nav.CalcSatPosition(static_cast<uint16_t>(gc.sdd.sat(k)), s.t[c], s.t[c], *st[c], s.S[c], nullptr,
                                   0, 0);
    s.look[c] = LookAngles(*st[c], s.S[c]);
  }
  return s;
}

long double Dot(const xyz& a, long double x, long double y, long double z) {
  return a.GetX() * x + a.GetY() * y + a.GetZ() * z;
}

}  // namespace

// Every record of the example set and of the 1 s set: the stored satellite
// position is the orbit file's light-time position, elevation and azimuth
// agree with the local frame formed here to 1e-6 rad, the relativistic range
// is 2GM/c^2 ln((r + R + rho)/(r + R - rho)) and the weight is the harmonic
// mean of sin^2 E of the two stations.
TEST(ModelsSampleSets, GeometryRelativityAndWeightsOfEveryRecord) {
  struct Set {
    std::string sd, nav;
    int32_t records;
  };
  const Set sets[] = {{Example("3040_0759_2005092.sd"), Example("30400920.05n"), 948},
                      {Shared("upc-2010077/UPC1_UPC2_2010077.sd"), Shared("upc-2010077/brdc0770.10n"), 33324}};
  for (const Set& set : sets) {
    SCOPED_TRACE(set.sd);
    if (!Exists(set.sd)) {
      std::printf("shared data set of %s not present: skipped\n", set.sd.c_str());
      continue;
    }
    auto p = Prepare({"-r" + set.sd, "-eg" + set.nav, "-csG", "-lC1,P2,L1,L2"});
    ASSERT_FALSE(p->stopped);
    p->Models();
    ASSERT_FALSE(p->stopped);
    const TesvarC& gc = p->gc;
    const PhsDiffData& d = p->sdd;
    ASSERT_EQ(d.GetNObs(), set.records);
    ASSERT_EQ(gc.ELV.NRow(), d.GetNObs());
    ASSERT_EQ(gc.MFGRAD.NCol(), 4);
    ASSERT_EQ(gc.posSunUnit.NRow(), d.GetNEpoch());

    GPSbEph nav;
    nav.SetFile(set.nav.c_str());
    nav.ReadFile();
    const long double R[2] = {gc.RecPos0_BASE.GetLength(), gc.RecPos0_ROVER.GetLength()};  // m
    const long double relFactor = 2.0L * kGM / (kC * kC);                                      // m
    const std::vector<int32_t> first = FirstRecords(d);
    int32_t failures = 0;
    for (int32_t i = 0; i < d.GetNEpoch() && failures < 10; ++i) {
      for (int32_t k = first[i]; k < first[i] + d.nsat(i); ++k) {
        SCOPED_TRACE("epoch " + std::to_string(i) + " record " + std::to_string(k));
        const int before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        ASSERT_TRUE(gc.OKSAT(k));
        const Sighting s = See(nav, gc, i, k);
        long double sin2[2];
        for (int c = 0; c < 2; ++c) {
          EXPECT_NEAR(gc.SAT_POS(k, c).GetX(), s.S[c].GetX(), 1e-6);
          EXPECT_NEAR(gc.SAT_POS(k, c).GetY(), s.S[c].GetY(), 1e-6);
          EXPECT_NEAR(gc.SAT_POS(k, c).GetZ(), s.S[c].GetZ(), 1e-6);
          const long double r = std::sqrt(s.S[c].GetX() * s.S[c].GetX() + s.S[c].GetY() * s.S[c].GetY() +
                                          s.S[c].GetZ() * s.S[c].GetZ());
          EXPECT_NEAR(gc.SAT_DIST(k, c), r, 1e-6);
          EXPECT_NEAR(gc.ELV(k, c), s.look[c].E, 1e-6);
          EXPECT_NEAR(AngleDiff(gc.AZM(k, c), s.look[c].A), 0.0L, 1e-6);
          EXPECT_GE(gc.AZM(k, c), 0.0L);
          EXPECT_LT(gc.AZM(k, c), 2.0L * kPi);
          const long double rel = relFactor * std::log((r + R[c] + s.rho[c]) / (r + R[c] - s.rho[c]));
          EXPECT_NEAR(gc.REL2(k, c), rel, 1e-9);
          EXPECT_GT(gc.REL2(k, c), 0.012);  // 13 to 19 mm between zenith and horizon
          EXPECT_LT(gc.REL2(k, c), 0.020);
          sin2[c] = std::sin(s.look[c].E) * std::sin(s.look[c].E);
          // No model was selected: every other term stays 0.
          EXPECT_EQ(gc.SETIDE(k, c), 0.0L);
          EXPECT_EQ(gc.TROP(k, c), 0.0L);
          EXPECT_EQ(gc.ION(k, c), 0.0L);
        }
        EXPECT_NEAR(gc.WGHT(k), 2.0L * sin2[0] * sin2[1] / (sin2[0] + sin2[1]), 1e-9);
        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > before)
          ++failures;
      }
      // The Sun: a unit vector and a distance within the Earth's orbit.
      EXPECT_NEAR(gc.posSunUnit(i).GetLength(), 1.0L, 1e-12);
      EXPECT_GT(gc.SunMag(i), 1.47e11);
      EXPECT_LT(gc.SunMag(i), 1.53e11);
    }
    EXPECT_EQ(p->out,
              "MODELING GNSS BIASES:\n=====================\n\n"
              "  Relativistic path range effect\n  Elevation dependent observation weighting\n\n\n");
  }
}

// The rover's ranges a solution takes ahead at a moved position are those of
// SatelliteRange, bit for bit, through several windows; another position,
// another epoch and the station not formed ahead are left to the caller.
TEST(ModelsGeonet, RangesAheadAreTheRangesOfTheLoop) {
  auto p = Prepare(GeonetArgs());
  ASSERT_FALSE(p->stopped);
  TesvarC& gc = p->gc;
  const PhsDiffData& d = p->sdd;
  const xyz moved = gc.RecPosFC_ROVER + xyz(0.3L, -0.2L, 0.1L);
  RangesAhead ahead(nullptr, &moved);
  const std::vector<int32_t> first = FirstRecords(d);
  int32_t taken = 0;
  for (int32_t i = 0; i < d.GetNEpoch(); ++i) {
    ahead.Epoch(gc, i, first[i]);
    mjd tB, tR;
    ddsol::ReceiveEpochs(d, i, tB, tR);
    for (int32_t k = first[i]; k < first[i] + d.nsat(i); ++k) {
      SCOPED_TRACE("record " + std::to_string(k));
      long double dist = 0, distLoop = 0;
      xyzt psat, psatLoop;
      ASSERT_TRUE(ahead.Take(1, k, tR, moved, dist, psat));
      ASSERT_TRUE(SatelliteRange(ddsol::Orbits(gc), d.sat(k), tR, moved, distLoop, psatLoop));
      EXPECT_EQ(dist, distLoop);
      EXPECT_EQ(psat.GetX(), psatLoop.GetX());
      EXPECT_EQ(psat.GetY(), psatLoop.GetY());
      EXPECT_EQ(psat.GetZ(), psatLoop.GetZ());
      EXPECT_EQ(psat.GetT(), psatLoop.GetT());
      mjd later = tR;
      later += 1e-9L;
      EXPECT_FALSE(ahead.Take(1, k, later, moved, dist, psat));
      EXPECT_FALSE(ahead.Take(1, k, tR, gc.RecPosFC_ROVER, dist, psat));
      EXPECT_FALSE(ahead.Take(0, k, tB, gc.RecPosFC_BASE, dist, psat));
      ++taken;
    }
  }
  EXPECT_EQ(taken, 948);
}

// The tide terms are the model displacements projected on the line of sight
// here, all three on the unit vector satellite -> station (Earth-fixed for the
// solid Earth tide, north, east, up for pole tide and ocean loading): a
// station moving away from the satellite lengthens the range.
TEST(ModelsGeonet, TideTermsAreTheDisplacementsAlongTheLineOfSight) {
  auto p = Prepare(Plus(GeonetArgs(), {"-st", "-bq" + Example("geonet_0759_3040.blq"), "-eo" + Fixture("pole_2005092.erp")}));
  ASSERT_FALSE(p->stopped);
  p->Models();
  ASSERT_FALSE(p->stopped);
  const TesvarC& gc = p->gc;
  const PhsDiffData& d = p->sdd;
  EXPECT_NE(p->out.find("  Solid Earth tide\n  Pole tide\n  Ocean tide loading\n  Relativistic path range effect\n"),
            std::string::npos)
      << p->out;

  GPSbEph nav;
  nav.SetFile(Example("30400920.05n").c_str());
  nav.ReadFile();
  OceanTideLoading otl;
  otl.SetFile(Example("geonet_0759_3040.blq").c_str());
  otl.ReadFile();
  PoleTide pole;
  pole.SetFile(Fixture("pole_2005092.erp").c_str());
  pole.ReadFile();
  LuniSolarPosition lsp;
  SolidEarthTide set;

  const xyz* ref[2] = {&gc.RecPosFC_BASE, &gc.RecPosFC_ROVER};
  const xyz* unit[2] = {&gc.RecPosUnit_BASE, &gc.RecPosUnit_ROVER};
  const long double mag[2] = {gc.RecMag_BASE, gc.RecMag_ROVER};
  const char* names[2] = {"3040", "0759"};
  const std::vector<int32_t> first = FirstRecords(d);
  long double largestSolid = 0, largestOcean = 0, largestPole = 0;  // m
  for (int32_t i = 0; i < d.GetNEpoch(); i += 7) {
    for (int32_t k = first[i]; k < first[i] + d.nsat(i); ++k) {
      SCOPED_TRACE("epoch " + std::to_string(i) + " record " + std::to_string(k));
      const Sighting s = See(nav, gc, i, k);
      xyz sun, moon;
      long double sunMag = 0, moonMag = 0;
      lsp.SunPosition(s.t[0], sun, sunMag);
      lsp.MoonPosition(s.t[0], moon, moonMag);
      set.SetSunPosition(sun, sunMag);
      set.SetMoonPosition(moon, moonMag);
      for (int c = 0; c < 2; ++c) {
        const long double E = s.look[c].E, A = s.look[c].A;
        // Unit vectors satellite -> station, Earth-fixed and local.
        const long double ux = (ref[c]->GetX() - s.S[c].GetX()) / s.rho[c];
        const long double uy = (ref[c]->GetY() - s.S[c].GetY()) / s.rho[c];
        const long double uz = (ref[c]->GetZ() - s.S[c].GetZ()) / s.rho[c];
        const long double ln = -std::cos(E) * std::cos(A), le = -std::cos(E) * std::sin(A), lu = -std::sin(E);

        xyz dSolid;
        set.SetStaPosition(*unit[c], mag[c]);
        set.GetDisplacement(s.t[c], dSolid);
        EXPECT_NEAR(gc.SETIDE(k, c), Dot(dSolid, ux, uy, uz), 1e-9);

        neu dOcean;
        otl.SetStation(names[c]);
        otl.GetDisplacement(s.t[c], dOcean);
        EXPECT_NEAR(gc.OTIDE(k, c), dOcean.GetN() * ln + dOcean.GetE() * le + dOcean.GetU() * lu, 1e-9);

        neu dPole;
        pole.SetCalcEpoch(s.t[c]);
        pole.SetMeanPole();
        pole.GetPoleTide(s.t[c], xyz2flh(*ref[c], gc.eGPS), dPole);
        EXPECT_NEAR(gc.PTIDE(k, c), dPole.GetN() * ln + dPole.GetE() * le + dPole.GetU() * lu, 1e-9);

        largestSolid = std::fmax(largestSolid, std::fabs(gc.SETIDE(k, c)));
        largestOcean = std::fmax(largestOcean, std::fabs(gc.OTIDE(k, c)));
        largestPole = std::fmax(largestPole, std::fabs(gc.PTIDE(k, c)));
      }
    }
  }
  // Sizes of the three effects: decimetres, centimetres, millimetres.
  EXPECT_GT(largestSolid, 0.02);
  EXPECT_LT(largestSolid, 0.4);
  EXPECT_GT(largestOcean, 0.001);
  EXPECT_LT(largestOcean, 0.1);
  EXPECT_GT(largestPole, 1e-4);
  EXPECT_LT(largestPole, 0.025);
}

// The troposphere terms with and without zenith-delay estimation: with it the
// a-priori slant delay is the hydrostatic part alone and the wet mapping
// function goes to MFTROP (and the gradient mapping functions to MFGRAD when
// asked for); without it the modelled wet delay is part of TROP.
TEST(ModelsGeonet, TroposphereTermsFollowTheEstimationSettings) {
  struct Case {
    std::vector<std::string> more;
    bool estimate, gradients, epochFile;
  };
  const Case cases[] = {
      {{"-tmSAAST,NIELL"}, false, false, false},
      {{"-tmSAAST,NIELL", "-ti01:00:00"}, true, false, false},
      {{"-tmGPT,NIELL", "-ti01:00:00", "-tg"}, true, true, false},
      {{"-tmSAAST,CHAO", "-oTepoch_trop.txt"}, false, false, true},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.more[0] + (cs.estimate ? " estimated" : "") + (cs.gradients ? " gradients" : ""));
    auto p = Prepare(Plus(GeonetArgs(), cs.more));
    ASSERT_FALSE(p->stopped);
    p->Models();
    ASSERT_FALSE(p->stopped);
    const TesvarC& gc = p->gc;
    const PhsDiffData& d = p->sdd;

    gTropModel model;
    model.SetTropModel(gc.TrpModel);
    model.SetMappFunction(gc.TrpMappFun);
    const flh* pos[2] = {&gc.RecPosFCG_BASE, &gc.RecPosFCG_ROVER};
    const char* names[2] = {"3040", "0759"};
    const std::vector<int32_t> first = FirstRecords(d);
    for (int32_t i = 0; i < d.GetNEpoch(); i += 11) {
      const mjd t[2] = {BaseEpoch(d, i), RoverEpoch(d, i)};
      for (int32_t k = first[i]; k < first[i] + d.nsat(i); ++k) {
        for (int c = 0; c < 2; ++c) {
          gTropDelay td;
          model.SetPoint(names[c]);
          model.SetAtmParams(*pos[c]);
          model.GetZenithDelay(td, *pos[c], t[c]);
          model.GetMappFunction(td, *pos[c], t[c], gc.ELV(k, c));
          const long double trop = td.tdry * td.mfdry + (cs.estimate ? 0.0L : td.twet * td.mfwet);
          EXPECT_NEAR(gc.TROP(k, c), trop, 1e-9);
          EXPECT_GT(gc.TROP(k, c), 2.0);  // above 10 deg: 2.3 to 13 m
          EXPECT_NEAR(gc.MFTROP(k, c), cs.estimate || cs.epochFile ? td.mfwet : 0.0L, 1e-12);
          const long double E = gc.ELV(k, c), A = gc.AZM(k, c);
          const long double m = std::tan(E) * std::sin(E) + 0.0032L;
          EXPECT_NEAR(gc.MFGRAD(k, 2 * c), cs.gradients ? std::cos(A) / m : 0.0L, 1e-12);
          EXPECT_NEAR(gc.MFGRAD(k, 2 * c + 1), cs.gradients ? std::sin(A) / m : 0.0L, 1e-12);
        }
      }
    }
  }
}

// A record below one station's horizon has a position, elevation and
// azimuth, but no troposphere term and no mapping function at that station:
// no signal crosses the atmosphere there.
TEST(ModelsSynthetic, NoTroposphereTermBelowTheHorizon) {
  // The rover moved to 10 S 20 E, where G03 is below the horizon and G01 and
  // G11 are not.
  std::string text = ReadText(Fixture("syn_2013054.sd"));
  const std::string rover = "1400089.9817  3924430.1971 -4812913.3719";
  ASSERT_NE(text.find(rover), std::string::npos);
  text.replace(text.find(rover), rover.size(), "5903122.0844  2148560.7279 -1100265.9125");
  const std::string sd = Scratch("rover_far.sd");
  WriteText(sd, text);
  auto p = Prepare({"-r" + sd, "-ep" + Fixture("igs17286_g01g03g11.sp3"), "-csG", "-lC1,P2,L1,L2",
                    "-tmSAAST,NIELL", "-ti01:00:00", "-tg"});
  ASSERT_FALSE(p->stopped);
  p->Models();
  ASSERT_FALSE(p->stopped);
  const TesvarC& gc = p->gc;
  int below = 0, above = 0;
  for (int32_t k = 0; k < p->sdd.GetNObs(); ++k) {
    ASSERT_TRUE(gc.OKSAT(k));
    EXPECT_GT(gc.ELV(k, 0), 0.0L);
    EXPECT_GT(gc.TROP(k, 0), 2.0L);
    EXPECT_GT(gc.MFTROP(k, 0), 1.0L);
    if (gc.ELV(k, 1) < 0.0L) {
      ++below;
      EXPECT_EQ(p->sdd.sat(k), 3);
      EXPECT_EQ(gc.TROP(k, 1), 0.0L);
      EXPECT_EQ(gc.MFTROP(k, 1), 0.0L);
      EXPECT_EQ(gc.MFGRAD(k, 2), 0.0L);
      EXPECT_EQ(gc.MFGRAD(k, 3), 0.0L);
      EXPECT_NE(gc.AZM(k, 1), 0.0L);
      EXPECT_GT(gc.REL2(k, 1), 0.0L);
    } else {
      ++above;
      EXPECT_GT(gc.TROP(k, 1), 2.0L);
      EXPECT_NE(gc.MFGRAD(k, 2), 0.0L);
    }
  }
  EXPECT_EQ(below, 3);
  EXPECT_EQ(above, 6);
  std::remove(sd.c_str());
}
