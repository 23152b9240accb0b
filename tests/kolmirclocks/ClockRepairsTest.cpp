// The receiver clock repairs of RINEXData that the point positioning does
// not call: single-frequency steps, epochs off their grid, repeated epochs.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/mGNSSc.h"
#include "kolmirclocks/RecordFixture.h"

namespace {

constexpr long double kMs = 299792.458L;  // m

// Only C1 and L1: a step of whole ms in C1 that two satellites agree on
// shifts the phases of that epoch alone; one satellite alone is no step.
TEST(ClockRepairs, SingleFrequencySteps) {
  for (int32_t nStepped : {2, 1}) {
    SCOPED_TRACE(nStepped);
    RINEXHeader h;
    RINEXData d(h);
    clocktest::Build(h, d, std::vector<std::vector<short>>(3, {3, 5, 7}));
    for (int32_t k = 0; k < 9; ++k) {
      const long double rho = 22000000.0L + 300.0L * k;  // m
      const bool stepped = k / 3 >= 1 && k % 3 < nStepped;
      d.C1(k) = rho + (stepped ? kMs : 0.0L);
      d.L1(k) = rho / GPSc::lamb1;
      d.L2(k) = rho / GPSc::lamb2;
    }
    long n = -1;
    d.CorrMSJumpsSF(n);
    EXPECT_EQ(n, nStepped == 2 ? 1 : 0);
    for (int32_t k = 0; k < 9; ++k) {
      const long double rho = 22000000.0L + 300.0L * k;
      const long double shift = nStepped == 2 && k / 3 == 1 ? kMs : 0.0L;
      EXPECT_NEAR(d.L1(k).GetObs(), (rho + shift) / GPSc::lamb1, 1e-6L) << k;
      EXPECT_NEAR(d.L2(k).GetObs(), (rho + shift) / GPSc::lamb2, 1e-6L) << k;
    }
  }
}

// An epoch 0.25 ms late on the 30 s grid moves back by 0.25 ms and its
// codes by the light travel of that time.
TEST(ClockRepairs, EpochsOntoTheGrid) {
  RINEXHeader h;
  RINEXData d(h);
  clocktest::Build(h, d, {{3}, {3}});
  h.SetInterval(30.0f);
  d.epoch(1) += 0.00025L;
  d.C1(0) = d.C1(1) = d.P2(1) = 2.0e7L;
  d.Corr4ClockError();
  EXPECT_NEAR(static_cast<double>(d.epoch(1).GetSecond()), 30.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(d.C1(1).GetObs() - 2.0e7L), -0.00025 * 299792458.0, 1e-3);
  EXPECT_NEAR(static_cast<double>(d.P2(1).GetObs() - 2.0e7L), -0.00025 * 299792458.0, 1e-3);
  EXPECT_EQ(d.C1(0).GetObs(), 2.0e7L);
  EXPECT_TRUE(d.P1(1).IsNull());
}

// Epochs 1 and 2 repeat one time: one epoch with both records remains.
TEST(ClockRepairs, RepeatedEpochsMerged) {
  RINEXHeader h;
  RINEXData d(h);
  clocktest::Build(h, d, {{3, 5}, {7}, {9, 11}, {3}});
  d.epoch(2) = d.epoch(1);
  d.epoch(3) = clocktest::EpochTime(2);
  d.CorrRNX_Leap0Red();
  ASSERT_EQ(d.nepochall, 3);
  EXPECT_EQ(d.iend, 3);
  EXPECT_EQ(d.nsat.NRow(), 3);
  EXPECT_EQ(d.nsat(1), 3);
  EXPECT_EQ(d.nsat(2), 1);
  EXPECT_TRUE(d.epoch(2) == clocktest::EpochTime(2));
  EXPECT_EQ(d.nsatall, 6);
}

}  // namespace
