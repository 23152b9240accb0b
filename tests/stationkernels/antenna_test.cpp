// Antenna corrections without ANTEX calibrations: the carriers of each
// system, the projection of an offset on the line of sight, and which
// observations a correction enters.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GNSS/mGNSSc.h"
#include "GNSSf2/AntennaCorrections.h"
#include "reckernels/record_table.h"

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

TEST(AntennaCorrections, CarriersBySystem) {
  struct Row {
    int32_t sat;
    bool ok, galileo;
    int16_t slot1, slot2;
  } rows[] = {
      {1, true, false, antexns::FREQ1G, antexns::FREQ2G},
      {99, true, false, antexns::FREQ1G, antexns::FREQ2G},
      {101, true, false, antexns::FREQ1R, antexns::FREQ2R},
      {132, true, false, antexns::FREQ1R, antexns::FREQ2R},
      {133, false, false, 0, 0},  // beyond the 32 slots of the wavelength tables
      {211, true, true, antexns::FREQ1E, antexns::FREQ7E},
      {300, false, false, 0, 0},
      {0, false, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sat);
    AntennaCarriers cr;
    ASSERT_EQ(AntennaCarriersOf(r.sat, true, true, true, cr), r.ok);
    if (!r.ok) continue;
    EXPECT_EQ(cr.galileo, r.galileo);
    EXPECT_EQ(cr.slot1, r.slot1);
    EXPECT_EQ(cr.slot2, r.slot2);
  }
  AntennaCarriers cr;
  ASSERT_TRUE(AntennaCarriersOf(211, true, true, true, cr));
  EXPECT_EQ(cr.lamb2, GALILEOc::lamb2);
  // A system switched off has no carriers.
  EXPECT_FALSE(AntennaCarriersOf(5, false, true, true, cr));
  EXPECT_FALSE(AntennaCarriersOf(105, true, false, true, cr));
  EXPECT_FALSE(AntennaCarriersOf(205, true, true, false, cr));
}

TEST(AntennaCorrections, OffsetAlongTheLineOfSight) {
  const neu off(0.001L, 0.002L, 0.1L);  // m, north, east, up
  struct Row {
    const char* what;
    long double E, A, want;  // rad, rad, m
  } rows[] = {
      {"zenith", kPi / 2, 0, 0.1L},
      {"north horizon", 0, 0, 0.001L},
      {"east horizon", 0, kPi / 2, 0.002L},
      {"south horizon", 0, kPi, -0.001L},
      {"north-east at 30 deg", kPi / 6, kPi / 4,
       0.001L * std::cos(kPi / 6) * std::sqrt(0.5L) + 0.002L * std::cos(kPi / 6) * std::sqrt(0.5L) + 0.05L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The calibrations are held in double precision.
    EXPECT_NEAR(static_cast<double>(LineOfSightOffset(off, r.E, r.A)), static_cast<double>(r.want), 1e-15);
  }
}

TEST(AntennaCorrections, CorrectionEntersItsSystemsObservations) {
  rectest::Table d({{5, 211}});
  for (int32_t k = 0; k < 2; ++k) {
    d.L1(k) = 1000.0L;
    d.P1(k) = 2e7L;
    d.L2(k) = 1000.0L;
    d.P2(k) = 2e7L;
    d.L7(k) = 1000.0L;
    d.C7(k) = 2e7L;
  }
  d.C1(0) = 2e7L;  // C1 of the Galileo record stays missing
  AntennaCarriers gps, gal;
  ASSERT_TRUE(AntennaCarriersOf(5, true, true, true, gps));
  ASSERT_TRUE(AntennaCarriersOf(211, true, true, true, gal));
  AddAntennaCorrection(d.hdr, d, 0, gps, 0.01L, 0.02L);
  AddAntennaCorrection(d.hdr, d, 1, gal, 0.01L, 0.02L);

  // GPS: L1, C1, P1 on the first frequency, L2 and P2 on the second; phases
  // in cycles of their own wavelength.
  EXPECT_NEAR(static_cast<double>(d.L1(0).GetObs()), static_cast<double>(1000 + 0.01L / GPSc::lamb1), 1e-9);
  EXPECT_NEAR(static_cast<double>(d.C1(0).GetObs()), 2e7 + 0.01, 1e-6);
  EXPECT_NEAR(static_cast<double>(d.P1(0).GetObs()), 2e7 + 0.01, 1e-6);
  EXPECT_NEAR(static_cast<double>(d.L2(0).GetObs()), static_cast<double>(1000 + 0.02L / GPSc::lamb2), 1e-9);
  EXPECT_NEAR(static_cast<double>(d.P2(0).GetObs()), 2e7 + 0.02, 1e-6);
  EXPECT_EQ(d.C7(0).GetObs(), 2e7L);
  EXPECT_EQ(d.L7(0).GetObs(), 1000.0L);
  // Galileo: the second frequency is E5b (C7, L7); P2 and L2 stay.
  EXPECT_NEAR(static_cast<double>(d.L7(1).GetObs()), static_cast<double>(1000 + 0.02L / GALILEOc::lamb2), 1e-9);
  EXPECT_NEAR(static_cast<double>(d.C7(1).GetObs()), 2e7 + 0.02, 1e-6);
  EXPECT_EQ(d.P2(1).GetObs(), 2e7L);
  EXPECT_EQ(d.L2(1).GetObs(), 1000.0L);
  EXPECT_TRUE(d.C1(1).IsNull());
  EXPECT_NEAR(static_cast<double>(d.P1(1).GetObs()), 2e7 + 0.01, 1e-6);

  // A type the header does not list is not touched; a phase without a known
  // wavelength stays.
  d.hdr.iP1 = false;
  AntennaCarriers noLamb = gps;
  noLamb.lamb1 = 0;
  AddAntennaCorrection(d.hdr, d, 0, noLamb, 0.01L, 0.0L);
  EXPECT_NEAR(static_cast<double>(d.P1(0).GetObs()), 2e7 + 0.01, 1e-6);
  EXPECT_NEAR(static_cast<double>(d.L1(0).GetObs()), static_cast<double>(1000 + 0.01L / GPSc::lamb1), 1e-9);
  EXPECT_NEAR(static_cast<double>(d.C1(0).GetObs()), 2e7 + 0.02, 1e-6);
}

// The hand-made ANTEX file; its receiver antenna TEST2 has an azimuth grid (0, 120, 240, 360 deg)
// on G01: at zenith angle 5 deg the variations are 1, 3, 5, 1 mm.
struct HandmadeAntex : testing::Test {
  antex atx;
  neu off[antexns::NFREQ];
  AntennaCarriers gps;
  void SetUp() override {
    testing::internal::CaptureStderr();
    atx.SetFile(std::string(TEST_DATA_DIR) + "/antex/handmade.atx");
    atx.ReadFile();
    testing::internal::GetCapturedStderr();
    atx.SetAntenna("TEST2           NONE");
    ASSERT_NE(atx.GetAtxIndex(), -1);
    for (int16_t f = 0; f < antexns::NFREQ; ++f) atx.GetAntennaOffset(off[f], f);
    ASSERT_TRUE(AntennaCarriersOf(5, true, true, true, gps));
  }
  // m, the variation part of the first-frequency correction.
  long double Pcv1(long double A, double azmOffsetDeg) {
    long double c1 = 0, c2 = 0;
    ReceiverAntennaCorrection(atx, off, gps, kE, A, azmOffsetDeg, c1, c2);
    return LineOfSightOffset(off[gps.slot1], kE, A) - c1;
  }
  static constexpr long double kE = 85.0L * kPi / 180;  // zenith angle 5 deg
};

TEST_F(HandmadeAntex, CorrectionIsOffsetAlongSightMinusVariation) {
  long double c1 = 0, c2 = 0;
  ReceiverAntennaCorrection(atx, off, gps, kE, 0.0L, 0.0, c1, c2);
  // North 0.5 mm, east -0.5 mm, up 50 mm; at azimuth 0 the variation is 1 mm.
  const long double los = 0.0005L * std::cos(kE) + 0.05L * std::sin(kE);
  EXPECT_NEAR(static_cast<double>(c1), static_cast<double>(los - 0.001L), 1e-9);
  EXPECT_NEAR(static_cast<double>(Pcv1(kPi * 2 / 3, 0.0)), 0.003, 1e-9);
}

TEST_F(HandmadeAntex, SatelliteOffsetAlongTheNadir) {
  // R09 (hand-made GLONASS-K2): body offset x -500 mm, z 2000 mm; at nadir 0
  // the variations are 1.0 mm (R01) and 1.5 mm (R02). The station lies
  // straight below the satellite, where the body z axis points.
  const long double kR = 6371000.0L, rs = 25500000.0L;  // m
  const xyz station(kR, 0, 0), sun(0, 1.5e11L, 0);
  const xyzt sat(rs, 0, 0, 0);
  const mjd now(58849, 0.0L);  // 2020-01-01
  AntennaCarriers gln;
  ASSERT_TRUE(AntennaCarriersOf(109, true, true, true, gln));
  long double c1 = 0, c2 = 0;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(SatelliteAntennaCorrection(atx, 109, now, gln, kPi / 2, kR, rs, sat, sun, station, true, c1, c2));
  EXPECT_NEAR(static_cast<double>(c1), 2.0 - 0.0010, 1e-9);
  EXPECT_NEAR(static_cast<double>(c2), 2.0 - 0.0015, 1e-9);
  // Broadcast orbits refer to the phase centre: the variations only.
  ASSERT_TRUE(SatelliteAntennaCorrection(atx, 109, now, gln, kPi / 2, kR, rs, sat, sun, station, false, c1, c2));
  EXPECT_NEAR(static_cast<double>(c1), -0.0010, 1e-12);
  // A satellite the file lacks: not found, no correction.
  EXPECT_FALSE(SatelliteAntennaCorrection(atx, 120, now, gln, kPi / 2, kR, rs, sat, sun, station, true, c1, c2));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(c1, 0.0L);
  EXPECT_EQ(c2, 0.0L);
}

TEST_F(HandmadeAntex, AzimuthOffsetFoldsIntoTheGrid) {
  const long double deg = kPi / 180;
  // An antenna turned by +10 deg sees 355 deg at 5 deg, and by -10 deg
  // sees 5 deg at 355 deg.
  EXPECT_NEAR(static_cast<double>(Pcv1(355 * deg, 10.0)), static_cast<double>(Pcv1(5 * deg, 0.0)), 1e-12);
  EXPECT_NEAR(static_cast<double>(Pcv1(5 * deg, -10.0)), static_cast<double>(Pcv1(355 * deg, 0.0)), 1e-12);
  EXPECT_NEAR(static_cast<double>(Pcv1(100 * deg, 20.0)), 0.003, 1e-9);
  // The grid differs at 5 and 355 deg (linear in azimuth: 1 + 2 * 5 / 120
  // and 1 + 4 * 5 / 120 mm), so the shift is seen.
  EXPECT_NEAR(static_cast<double>(Pcv1(5 * deg, 0.0)), (1 + 2 * 5 / 120.0) / 1000, 1e-9);
  EXPECT_NEAR(static_cast<double>(Pcv1(355 * deg, 0.0)), (1 + 4 * 5 / 120.0) / 1000, 1e-9);
}

}  // namespace
