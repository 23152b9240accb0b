// Arc kernels on plain values: the one-pass outlier mean, the two jump
// estimates, the integer slip decision and the merge of the arc table,
// checked against closed forms.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "GNSS/mGNSSc.h"
#include "GNSSf2/GNSS_ArcConnection.h"
#include "GNSSf2/GNSS_WeightedMeanOutliers.h"

namespace {

std::vector<WeightedValue> Equal(const std::vector<long double>& l) {
  std::vector<WeightedValue> v;
  for (long double x : l) v.push_back({x, 1.0L});
  return v;
}

TEST(WeightedMeanOutliers, OnePassAgainstHandComputedMeans) {
  // Ten values around 0.5 m and one at 1.5 m: the first mean 0.5909 m gives
  // 1.5 m a test value of 3.16 > 3; the rest average 0.5 m, deviation
  // sqrt(sum v^2 / 9 / 10) = 0.0047 m.
  const OutlierMean a =
      WeightedMeanOutliers(Equal({0.50L, 0.52L, 0.48L, 0.51L, 0.49L, 0.50L, 0.52L, 0.48L, 0.51L, 0.49L, 1.50L}), 3.0L);
  EXPECT_EQ(a.nAccepted, 10);
  EXPECT_EQ(a.nOutliers, 1);
  EXPECT_TRUE(a.outlier[10]);
  EXPECT_NEAR(a.mean, 0.5L, 1e-15L);
  EXPECT_NEAR(a.sigma, std::sqrt(0.002L / 90.0L), 1e-15L);
  EXPECT_NEAR(a.vv, 0.002L, 1e-15L);
  EXPECT_NEAR(a.RefSigma(), std::sqrt(0.002L / 9.0L), 1e-15L);

  // The test is on standardized residuals: 3.0 m among five values near
  // 0.5 m tests at only 2.23, and the mean keeps it.
  const OutlierMean b = WeightedMeanOutliers(Equal({0.5L, 0.6L, 0.4L, 0.5L, 0.5L, 3.0L}), 3.0L);
  EXPECT_EQ(b.nOutliers, 0);
  EXPECT_NEAR(b.mean, 5.5L / 6.0L, 1e-15L);
}

TEST(WeightedMeanOutliers, ThresholdIsStrictAndSmallArcs) {
  // Two values +-1 around 0 and a third at 0: residuals 1, -1, 0 with unit
  // variance 1, cofactor 1 - 1/3: the test value of +-1 is sqrt(3/2).
  const long double t = std::sqrt(1.5L);
  EXPECT_EQ(WeightedMeanOutliers(Equal({1.0L, -1.0L, 0.0L}), t * (1 + 1e-15L)).nOutliers, 0);
  EXPECT_EQ(WeightedMeanOutliers(Equal({1.0L, -1.0L, 0.0L}), t * (1 - 1e-15L)).nOutliers, 2);

  const OutlierMean one = WeightedMeanOutliers(Equal({7.25L}), 3.0L);
  EXPECT_EQ(one.nAccepted, 1);
  EXPECT_EQ(one.mean, 7.25L);
  EXPECT_TRUE(std::isnan(one.sigma));
  const OutlierMean none = WeightedMeanOutliers({}, 3.0L);
  EXPECT_EQ(none.nAccepted, 0);
  EXPECT_EQ(none.mean, 0.0L);
}

TEST(ArcConnection, MWJumpOfWeightedMeansFarApart) {
  // Levels 3e6 m apart: the jump is the difference of the weighted means
  // (weights 1 and 3: mean 0.75 of 0 and 1), the deviation from both scatters.
  const long double lWL = GPSc::lamWL;
  const std::vector<WeightedValue> a{{1.0L, 1.0L}, {2.0L, 1.0L}};
  const std::vector<WeightedValue> b{{3e6L, 1.0L}, {3e6L + 1.0L, 3.0L}};
  const ArcJump j = MWJump(a, b, lWL);
  EXPECT_NEAR(j.jump * lWL, 3e6L + 0.75L - 1.5L, 1e-9L);
  // (Sll/Sp - x^2) / (m - 1): 0.25 for a, 0.75 - 0.5625 = 0.1875 for b.
  EXPECT_NEAR(j.sd * lWL, std::sqrt(0.25L + 0.1875L), 1e-15L);
  EXPECT_TRUE(std::isnan(MWJump(a, {{5.0L, 1.0L}}, lWL).sd));
}

TEST(ArcConnection, L4FitRecoversJumpOfExactQuadratic) {
  // l = 0.01 tau^2 - 0.2 tau + 1e6 and 2.5e6 m higher in the later window,
  // with +-1 mm alternating noise (an exact fit leaves no scatter to take a
  // root of).
  L4Normals ne;
  const auto l = [](long double tau) {
    return 0.01L * tau * tau - 0.2L * tau + 1e6L + (static_cast<int>(2 * tau) % 2 ? 1e-3L : -1e-3L);
  };
  for (int e = 0; e < 10; ++e) ne.Add(0.5L * e, l(0.5L * e), 1.0L, false);
  for (int e = 12; e < 22; ++e) ne.Add(0.5L * e, l(0.5L * e) + 2.5e6L, e % 2 ? 0.7L : 1.0L, true);
  const L4Normals::Result r = ne.Solve();
  EXPECT_FALSE(r.singular);
  EXPECT_NEAR(r.jump, 2.5e6L, 3e-3L);
  EXPECT_GT(r.sd, 0.0L);
  EXPECT_LT(r.sd, 3e-3L);

  // One epoch per window cannot separate the quadratic from the jump.
  L4Normals few;
  few.Add(0.0L, 1.0L, 1.0L, false);
  few.Add(5.0L, 2.0L, 1.0L, true);
  EXPECT_TRUE(few.Solve().singular);
}

TEST(ArcConnection, SlipDecisionTable) {
  const Wavelengths w{GPSc::lamWL, GPSc::lamb1, GPSc::lamb2};
  const SlipThresholds th{0.125L, 0.15L, 0.1L, 0.15L};  // a limit exact in binary
  // dL4 that gives the float L2 jump dL2 for the rounded wide lane n:
  // dL2 = (lamb1 n - dL4) / (lamb2 - lamb1).
  const auto L4For = [&](long double n, long double dL2) { return w.l1 * n - dL2 * (w.l2 - w.l1); };
  const long double sdL4 = 0.06L * (w.l2 - w.l1);
  struct Row {
    long double dMW, sdMW, dL2;
    bool mw, l2, repair;
    long double dL1F;
  };
  const Row rows[] = {
      {2.08L, 0.05L, -2.95L, true, true, true, -1.0L},   // the published pair: L1 -1, L2 -3
      {0.02L, 0.05L, 0.03L, true, true, false, 0.0L},    // connected, no slip to remove
      {1.0L, 0.05L, -1.0L, true, true, true, 0.0L},      // dL1F 0 but an L2 slip
      {2.125L, 0.05L, -3.0L, false, false, false, 0.0L}, // wide lane exactly at its limit
      {2.0L, 0.15L, -3.0L, false, false, false, 0.0L},   // deviation exactly at its limit
      {2.0L, 0.05L, -2.85L, true, false, false, 0.0L},   // L2 too far from its integer
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dMW);
    const SlipFix f = FixSlip(r.dMW, r.sdMW, L4For(std::round(r.dMW), r.dL2), sdL4, w, th);
    EXPECT_EQ(f.isMWFixed, r.mw);
    EXPECT_EQ(f.isL2Fixed, r.l2);
    EXPECT_EQ(f.Connect(), r.mw && r.l2);
    EXPECT_EQ(f.NeedsRepair(), r.repair);
    EXPECT_NEAR(f.dL2, r.dL2, 1e-12L);
    if (f.Connect()) {
      EXPECT_EQ(f.dL1F, r.dL1F);
    }
  }
  const long double nan = std::nan("");
  EXPECT_FALSE(FixSlip(nan, nan, 0.0L, 0.0L, w, th).Connect());
}

TEST(ArcConnection, MergeJoinsFlaggedRuns) {
  // Five arcs; arcs 1 and 2 join arc 0, arc 4 joins arc 3.
  matrix<int32_t> idx(5, 4, 0);
  matrix<int16_t> sat(5, 1, 0);
  matrix<long double> x(5, 1, 0.0L);
  const int16_t sats[5] = {3, 3, 3, 5, 5};
  for (int32_t i = 0; i < 5; ++i) {
    idx(i, 0) = 10 * i;
    idx(i, 1) = 100 * i;
    idx(i, 2) = 10 * i + 8;
    idx(i, 3) = i + 1;
    sat(i) = sats[i];
    x(i) = 0.5L * i;
  }
  matrix<bool> flags(5, 1, false);
  flags(1) = flags(2) = flags(4) = true;
  ASSERT_EQ(MergeConnectedArcs(flags, idx, sat, {&x}), 2);
  ASSERT_EQ(idx.NRow(), 2);
  const int32_t want[2][4] = {{0, 0, 28, 6}, {30, 300, 48, 9}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(idx(r, c), want[r][c]);
  EXPECT_EQ(sat(1), 5);
  EXPECT_EQ(x(1), 1.5L);
}

}  // namespace
