// The residual outlier check: a hand-set epoch state for the epoch
// screening and the double-difference test (counting only the records
// tested, skipping observations already flagged), and the whole loop of
// float solution, check and second float solution on the synthetic
// baseline.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ProcFloat.h"
#include "ResCheck.h"
#include "SetUnknowns.h"
#include "SyntheticBaseline.h"

using namespace fltest;

namespace {

std::string Captured(const std::function<void()>& f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

// The record of epoch i with the lowest rover elevation: never the
// reference of its group.
int32_t LowestRecord(const Synthetic& syn, int32_t i) {
  int32_t best = syn.Rec(i, 0);
  for (int32_t j = 1; j < syn.NSat(); ++j)
    if (syn.gc.ELV(syn.Rec(i, j), 1) < syn.gc.ELV(best, 1)) best = syn.Rec(i, j);
  return best;
}

}  // namespace

TEST(ResCheck, WithoutOptionNothingHappens) {
  Options o;
  Synthetic syn(o);
  Captured([&] { SetUnknowns(syn.gc); });
  syn.gc.fc1(3) = 100.0L;
  syn.gc.ifOc1(3) = true;
  const std::string out = Captured([&] { ResCheck(syn.gc); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(syn.gc.NObsOutl, 0);
  EXPECT_FALSE(syn.gc.GetNOutl());
  for (int32_t k = 0; k < syn.sdd.nobs; ++k) EXPECT_FALSE(syn.gc.ifXc1(k));
}

// Epoch 3 holds a 0.2 m L1 blunder among four tested L1 observations: a
// record without L1, one below the mask and a GLONASS record without any
// observation are in the epoch too. The screening rejects L1 of the four
// tested records and counts four. A 5 m code blunder in epoch 7 is flagged
// by the double-difference test; an observation flagged before the check
// is neither tested nor counted again.
TEST(ResCheck, CountsOnlyTestedAndSkipsFlagged) {
  Options o;
  o.L1 = true;
  Synthetic syn(o);
  TesvarC& gc = syn.gc;
  ASSERT_EQ(syn.NSat(), 7);
  Captured([&] { SetUnknowns(gc); });
  const int32_t nobs = syn.sdd.nobs;
  for (int32_t k = 0; k < nobs; ++k) {
    const long double sgn = (k % 2 == 0) ? 1.0L : -1.0L;
    gc.fl1(k) = 0.0005L * sgn;
    gc.fc1(k) = 0.02L * sgn;
    gc.ifOl1(k) = gc.ifOc1(k) = true;
  }
  gc.isGLN = true;
  // Epoch 3.
  const int32_t e3 = 3;
  gc.fl1(syn.Rec(e3, 3)) = 0.2L;
  gc.ifOl1(syn.Rec(e3, 5)) = false;                   // no L1 entered
  gc.ELV(syn.Rec(e3, 4), 1) = 5.0L * kPi / 180.0L;    // below the 10 deg mask at the rover
  syn.sdd.sat(syn.Rec(e3, 6)) = 105;                   // GLONASS, nothing entered
  gc.ifOl1(syn.Rec(e3, 6)) = gc.ifOc1(syn.Rec(e3, 6)) = false;
  // Epoch 7: code blunder. Epoch 9: an observation flagged before.
  const int32_t kc = LowestRecord(syn, 7);
  gc.fc1(kc) = 5.0L;
  const int32_t kf = LowestRecord(syn, 9);
  gc.fc1(kf) = 7.0L;
  gc.ifXc1(kf) = true;

  gc.isThresBlunder = true;
  gc.ThresBlunder = 1.6L;
  gc.s0apost_L1 = 1.0L;      // m^2: no L1 double difference exceeds 1.6 m
  gc.s0apost_C1 = 0.0025L;   // m^2: limit 0.08 m / sqrt(weight)
  gc.NObs = gc.NObsG = 2 * nobs;

  const std::string out = Captured([&] { ResCheck(gc); });
  for (int32_t k = 0; k < nobs; ++k) {
    const bool l1 = k >= syn.Rec(e3, 0) && k <= syn.Rec(e3, 3);
    EXPECT_EQ(gc.ifXl1(k), l1) << k;
    EXPECT_EQ(gc.ifXc1(k), k == kc || k == kf) << k;
  }
  EXPECT_EQ(gc.NObsOutlGPh, 4);
  EXPECT_EQ(gc.NObsOutlRPh, 0);
  EXPECT_EQ(gc.NObsOutlGCd, 1);
  EXPECT_EQ(gc.NObsOutl, 5);
  EXPECT_EQ(gc.NObsOutlG, 5);
  EXPECT_TRUE(gc.GetNOutl());

  EXPECT_NE(out.find("OUTLIER DETECTION AND ELIMINATION - OBSERVATION CORRECTIONS CHECK:"), std::string::npos);
  EXPECT_NE(out.find("   Phase/code residual threshold      :  1.600 * STD_V\n\n"), std::string::npos) << out;
  EXPECT_NE(out.find("   # of Code residual outliers        :          1     G:        1     R:        0     E:        0\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("   # of Phase residual outliers       :          4     G:        4     R:        0     E:        0\n"),
            std::string::npos);
  const double p = 5 * 100.0 / (2 * nobs);
  char line[128];
  std::snprintf(line, sizeof line, "%40s%10.2f%%    G: %8.2f%%    R: %8.2f%%    E: %8.2f%%\n", "", p, p, 0.0, 0.0);
  EXPECT_NE(out.find(line), std::string::npos) << out;
}

// Float solution, check, second float solution: a 5 m code blunder on
// noise-free data is flagged alone, and the second solution gives the
// baseline to 0.1 mm.
TEST(ResCheck, SecondFloatSolutionWithoutBlunder) {
  Options o;
  Synthetic syn(o);
  TesvarC& gc = syn.gc;
  const int32_t kc = LowestRecord(syn, 12);
  syn.sdd.C1(kc) = syn.sdd.C1(kc).GetObs() + 5.0L;
  gc.isThresBlunder = true;
  gc.ThresBlunder = 4.0L;
  Captured([&] {
    SetUnknowns(gc);
    ProcFloat(gc);
    ResCheck(gc);
  });
  const xyz err = gc.Delta_RecPosEst - syn.TrueBaseline();
  EXPECT_GT(err.GetLength(), 1e-3L);  // the blunder moved the first solution
  ASSERT_TRUE(gc.GetNOutl());
  EXPECT_EQ(gc.NObsOutl, 1);
  EXPECT_TRUE(gc.ifXc1(kc));
  Captured([&] { ProcFloat(gc); });
  EXPECT_EQ(gc.NObs, syn.sdd.nobs - 1);
  const xyz err2 = gc.Delta_RecPosEst - syn.TrueBaseline();
  EXPECT_LT(err2.GetLength(), 1e-4L);
}
