// The choices a caller makes in the record kernels (GLONASS code factors,
// the floor of a tiny L4, the Galileo wavelength of C1 - L1, the 10 % rule,
// the clock-jump correction) on a one-receiver record table.

#include <gtest/gtest.h>

#include "GNSS/mGNSSc.h"
#include "GNSSf2/ClockJumps.h"
#include "GNSSf2/LinearCombinations.h"
#include "GNSSf2/SystemPresence.h"
#include "reckernels/record_table.h"

namespace {

using rectest::Table;

// GLONASS ionosphere-free code: the 9:7 factors 81/32 and 49/32 either way;
// only the GLC row tells the two forms apart.
TEST(RecordCombinations, GlonassCodeFactorsFixedOrFromGLC) {
  for (lincombns::GlnP3 gln : {lincombns::GlnP3::Fixed, lincombns::GlnP3::GlcRow}) {
    SCOPED_TRACE(gln == lincombns::GlnP3::Fixed ? "Fixed" : "GlcRow");
    Table t(rectest::Repeat({107}, 1));
    t.P1(0) = 21000000.125L;
    t.P2(0) = 21000003.5L;
    GLC::LCion1 = GLC::LCion2 = -1.0L;
    lincombns::SetLC_PP3(t, gln);
    EXPECT_TRUE(t.rhead.iPP3);
    EXPECT_NEAR(t.PP3(0).GetObs(), 81.0L / 32.0L * 21000000.125L - 49.0L / 32.0L * 21000003.5L, 1e-6L);
    EXPECT_EQ(GLC::LCion1, gln == lincombns::GlnP3::Fixed ? -1.0L : GLONASSc::LCion1);
  }
}

// L1, L2 of one GPS record on the same range: L4 comes out below the null
// threshold and is stored as the floor or as missing.
TEST(RecordCombinations, TinyGeometryFreePhaseFlooredOnRequest) {
  for (bool floor : {true, false}) {
    SCOPED_TRACE(floor);
    Table t(rectest::Repeat({5}, 1));
    t.L2(0) = 110000000.0L;
    t.L1(0) = 110000000.0L * GPSc::lamb2 / GPSc::lamb1;
    t.rhead.iL7 = false;
    lincombns::SetLC_L4(t, floor);
    ASSERT_EQ(t.L4.NRow(), 1);
    if (floor)
      EXPECT_EQ(t.L4(0).GetObs(), lincombns::kTinyPhaseFloor);
    else
      EXPECT_TRUE(t.L4(0).IsNull());
  }
}

// Galileo C1 - L1 takes the Galileo E1 wavelength only when asked; otherwise
// the wavelength GLC holds.
TEST(RecordCombinations, GalileoWavelengthOfCodeMinusPhase) {
  for (bool gal : {true, false}) {
    SCOPED_TRACE(gal);
    Table t(rectest::Repeat({211}, 1));
    t.C1(0) = 23000000.0L;
    t.L1(0) = 120000000.0L;
    GLC::lamb1 = 0.25L;
    lincombns::SetLC_CL1(t, gal);
    const long double lam = gal ? GALILEOc::lamb1 : 0.25L;  // m
    EXPECT_NEAR(t.CL1(0).GetObs(), 23000000.0L - lam * 120000000.0L, 1e-6L);
  }
}

// More than 10 % of the records, strictly; a system absent from satList
// never counts.
TEST(RecordCombinations, SystemPresenceTenPercentRule) {
  struct Row {
    int32_t nGln;
    bool has;
  } rows[] = {{95, false}, {100, false}, {101, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nGln);
    std::vector<int16_t> sats(1000, 5);
    std::fill(sats.begin(), sats.begin() + r.nGln, 105);
    Table t(rectest::Repeat(sats, 1));
    EXPECT_EQ(sysobsns::HasSystemObs(t, t.nsatall, 101, 199), r.has);
    EXPECT_FALSE(sysobsns::HasSystemObs(t, t.nsatall, 201, 299));
  }
}

// A +1 ms receiver clock step at epoch 3: codes rise by 299792.458 m, phases
// do not; from epoch 3 on every GPS phase gets the step in cycles, Galileo
// phases never.
TEST(RecordClockJumps, OneMillisecondStepOnOneReceiver) {
  const std::vector<int16_t> sats = {3, 7, 12, 211};
  Table t(rectest::Repeat(sats, 6));
  constexpr long double kMs = 299792.458L;  // m
  for (int32_t k = 0; k < t.nsatall; ++k) {
    const int32_t i = k / 4;
    const long double rho = 20000000.0L + 1000.0L * (k % 4) + 50.0L * i;  // m
    const long double clk = i >= 3 ? kMs : 0.0L;
    t.C1(k) = rho + clk;
    t.P2(k) = rho + clk;
    t.L1(k) = rho / GPSc::lamb1;
    t.L2(k) = rho / GPSc::lamb2;
  }
  int32_t n = -1;
  clkjumpns::CorrMSJumps(t, n);
  EXPECT_EQ(n, 1);
  for (int32_t k = 0; k < t.nsatall; ++k) {
    SCOPED_TRACE(k);
    const int32_t i = k / 4;
    const long double rho = 20000000.0L + 1000.0L * (k % 4) + 50.0L * i;
    const bool shifted = i >= 3 && t.sat(k) < 100;
    EXPECT_NEAR(t.L1(k).GetObs(), (rho + (shifted ? kMs : 0.0L)) / GPSc::lamb1, 1e-6L);
    EXPECT_NEAR(t.L2(k).GetObs(), (rho + (shifted ? kMs : 0.0L)) / GPSc::lamb2, 1e-6L);
  }
}

}  // namespace
