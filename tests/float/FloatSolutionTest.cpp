// The unknowns and the float solution on the synthetic baseline: the
// solution equals an independent least-squares solve of the stacked double
// differences, recovers the baseline of noise-free data to 0.1 mm, and the
// mended faults (per-type variance factors, troposphere constraint, empty
// data set, tiny misclosures).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "ProcFloat.h"
#include "SetUnknowns.h"
#include "SyntheticBaseline.h"

using namespace fltest;

namespace {

// Runs f with the standard output captured; returns the text.
std::string Captured(const std::function<void()>& f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

void ExpectBaseline(const Synthetic& syn, long double tol) {
  const xyz est = syn.gc.Delta_RecPosEst;
  const xyz tru = syn.TrueBaseline();
  EXPECT_NEAR(static_cast<double>(est.GetX()), static_cast<double>(tru.GetX()), static_cast<double>(tol));
  EXPECT_NEAR(static_cast<double>(est.GetY()), static_cast<double>(tru.GetY()), static_cast<double>(tol));
  EXPECT_NEAR(static_cast<double>(est.GetZ()), static_cast<double>(tru.GetZ()), static_cast<double>(tol));
  // The rover position the iterations moved agrees with the total correction.
  const xyz rov = syn.gc.RecPosFC_ROVER;
  EXPECT_NEAR(static_cast<double>(rov.GetX() - syn.roverTrue.GetX()), 0.0, static_cast<double>(tol));
  EXPECT_NEAR(static_cast<double>(rov.GetY() - syn.roverTrue.GetY()), 0.0, static_cast<double>(tol));
  EXPECT_NEAR(static_cast<double>(rov.GetZ() - syn.roverTrue.GetZ()), 0.0, static_cast<double>(tol));
}

long double Rel(long double a, long double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-30L); }

}  // namespace

// Code only: the baseline of noise-free data to 0.1 mm in a few
// iterations; NObs counts single differences, the redundancy is NObs - 3.
TEST(FloatSolution, CodeOnlyRecoversBaseline) {
  Options o;
  Synthetic syn(o);
  ASSERT_GE(syn.NSat(), 6);
  TesvarC& gc = syn.gc;
  std::string out = Captured([&] {
    SetUnknowns(gc);
    ProcFloat(gc);
  });
  EXPECT_EQ(gc.NUnk, 3);
  ExpectBaseline(syn, 1e-4L);
  EXPECT_GE(gc.IterDone, 2);
  EXPECT_LE(gc.IterDone, 4);
  EXPECT_LT(gc.IterThresFin, gc.IterThres);
  EXPECT_EQ(gc.NObs, syn.sdd.nobs);
  EXPECT_EQ(gc.NObsG, gc.NObs);
  EXPECT_EQ(gc.NUnkUndef, 0);
  EXPECT_GE(gc.s0apost, 0.0L);
  EXPECT_LT(gc.s0apost, 1e-12L);
  for (int32_t k = 0; k < syn.sdd.nobs; ++k) ASSERT_TRUE(gc.ifOc1(k));
  EXPECT_NE(out.find("ESTIMATING GNSS UNKNOWNS WITH DOUBLE DIFFERENCES (FLOAT SOLUTION):"), std::string::npos);
  EXPECT_NE(out.find("  Processing iteration                :      1"), std::string::npos);
  // The correction is the a-priori error, back.
  EXPECT_NEAR(static_cast<double>(gc.RecPosCorr.GetX()), -0.8, 1e-4);
}

// One iteration of code and phase with noise, satellites rising and setting,
// equals the independent least-squares solve of the stacked double
// differences: corrections, cofactors, the weighted sum of squares and the
// per-type variance factors.
// The per-type factors hold each type's own residuals: the former form
// (each type's f^T P f less the whole solution term) is negative here.
TEST(FloatSolution, EqualsStackedLeastSquares) {
  Options o;
  o.L1 = true;
  o.codeNoise = 0.3L;
  o.phaseNoise = 0.003L;
  Synthetic syn(o);
  syn.CutArc(1, 0, 12);
  syn.CutArc(2, 9, 29);
  syn.CutArc(4, 20, 29);
  TesvarC& gc = syn.gc;
  gc.MaxIter = 1;
  Captured([&] { SetUnknowns(gc); });
  const DDSystem sys = BuildDD(syn);
  const std::vector<long double> x = Solve(sys);
  const std::vector<long double> x0(x.size(), 0.0L);
  Captured([&] { ProcFloat(gc); });

  ASSERT_EQ(gc.NUnk, 3 + syn.NSat() - 1);
  EXPECT_EQ(gc.IterDone, 1);
  for (int32_t c = 0; c < gc.NUnk; ++c) EXPECT_NEAR(static_cast<double>(gc.xtemp(c)), static_cast<double>(x[c]), 1e-9) << c;
  const Mat Q = Inverse(sys.N);
  for (int32_t a = 0; a < gc.NUnk; ++a)
    for (int32_t b = 0; b < gc.NUnk; ++b)
      EXPECT_LT(Rel(gc.QxxAll(a, b), Q[a][b]), 1e-8L) << a << "," << b;

  EXPECT_EQ(gc.NObs, sys.nSd);
  const long double r = gc.NObs - gc.NUnk;
  EXPECT_LT(Rel(gc.vtPv, Vtpv(sys, x, -1)), 1e-9L);
  EXPECT_LT(Rel(gc.s0apost, Vtpv(sys, x, -1) / r), 1e-9L);
  EXPECT_LT(Rel(gc.s0apost_C1, Vtpv(sys, x, 0) / r), 1e-9L);
  EXPECT_LT(Rel(gc.s0apost_L1, Vtpv(sys, x, 1) / r), 1e-9L);
  EXPECT_LT(Rel(gc.s0apost_C1 + gc.s0apost_L1, gc.s0apost), 1e-9L);

  const long double fTf = Vtpv(sys, x0, -1), xtc = fTf - Vtpv(sys, x, -1);
  EXPECT_LT(Vtpv(sys, x0, 1) - xtc, 0.0L);  // what each type's sum less the whole term would give
}

// Code and phase on two frequencies without noise: the baseline to 0.1 mm,
// ambiguities consistent with the truth up to the held cluster reference.
TEST(FloatSolution, CodeAndPhaseRecoverBaselineAndAmbiguities) {
  Options o;
  o.P2 = true;
  o.L1 = o.L2 = true;
  Synthetic syn(o);
  TesvarC& gc = syn.gc;
  const long double ref1 = gc.xAmbL1(0) - syn.ambTrue[0], ref2 = gc.xAmbL2(0) - syn.amb2True[0];
  Captured([&] {
    SetUnknowns(gc);
    ProcFloat(gc);
  });
  ExpectBaseline(syn, 1e-4L);
  for (int32_t j = 0; j < syn.NSat(); ++j) {
    EXPECT_NEAR(static_cast<double>(gc.xAmbL1(j) - syn.ambTrue[j]), static_cast<double>(ref1), 1e-4) << j;
    EXPECT_NEAR(static_cast<double>(gc.xAmbL2(j) - syn.amb2True[j]), static_cast<double>(ref2), 1e-4) << j;
  }
  // Converged misclosures are tiny but real: every observation kept its
  // place in the double differences.
  EXPECT_EQ(gc.NObs, 4 * syn.sdd.nobs);
  EXPECT_GE(gc.s0apost_L1, 0.0L);
  EXPECT_LT(gc.s0apost, 1e-12L);

  // A second call continues: the total correction stays the one found.
  const xyz corr = gc.RecPosCorr;
  Captured([&] { ProcFloat(gc); });
  EXPECT_EQ(gc.IterDone, 1);
  EXPECT_NEAR(static_cast<double>(gc.RecPosCorr.GetX() - corr.GetX()), 0.0, 1e-6);
  ExpectBaseline(syn, 1e-4L);
}

// Arcs that start and end inside the data: the buffers of the last epoch of
// one iteration must not leak into the first epoch of the next, so the
// iterations converge as fast as with full arcs (the second correction is
// the linearisation error only) and the baseline is exact.
TEST(FloatSolution, PartialArcsConvergeFast) {
  Options o;
  o.P2 = true;
  o.L1 = o.L2 = true;
  Synthetic syn(o);
  syn.CutArc(1, 0, 12);
  syn.CutArc(2, 9, 29);
  syn.CutArc(3, 25, 29);
  syn.CutArc(4, 0, 3);
  TesvarC& gc = syn.gc;
  gc.IterThres = 1e-9;
  const std::string out = Captured([&] {
    SetUnknowns(gc);
    ProcFloat(gc);
  });
  EXPECT_LE(gc.IterDone, 3) << out;
  ExpectBaseline(syn, 1e-4L);
  const std::size_t at = out.find("  Processing iteration                :      2");
  ASSERT_NE(at, std::string::npos);
  EXPECT_LT(std::stod(out.substr(at + 46, 15)), 1e-5) << out.substr(at, 62);
}

// Zero noise from the truth: every misclosure is below 0.1 mm from the
// start. Such misclosures still count as observations and take part in
// the double differences (the first correction is then exactly 0).
TEST(FloatSolution, MisclosuresNearZeroStillCount) {
  Options o;
  o.L1 = true;
  o.aprioriError = xyz(0, 0, 0);
  Synthetic syn(o);
  TesvarC& gc = syn.gc;
  for (int32_t j = 0; j < syn.NSat(); ++j) gc.xAmbL1(j) = syn.ambTrue[j];
  Captured([&] {
    SetUnknowns(gc);
    ProcFloat(gc);
  });
  EXPECT_EQ(gc.IterDone, 1);
  EXPECT_EQ(gc.NObs, 2 * syn.sdd.nobs);
  EXPECT_EQ(gc.NUnkUndef, 0);
  for (int32_t c = 0; c < gc.NUnk; ++c) EXPECT_NEAR(static_cast<double>(gc.xtemp(c)), 0.0, 1e-9);
}

// MaxIter 0 still runs one iteration; a solution that stops at MaxIter
// reports that many.
TEST(FloatSolution, IterationLimits) {
  for (int maxIter : {0, 1, 2}) {
    Options o;
    o.aprioriError = xyz(30, -20, 25);
    Synthetic syn(o);
    syn.gc.MaxIter = maxIter;
    Captured([&] {
      SetUnknowns(syn.gc);
      ProcFloat(syn.gc);
    });
    EXPECT_EQ(syn.gc.IterDone, std::max(1, maxIter));
  }
}

// The relative troposphere constraint: sig0 / TropoSigma^2 between
// neighbouring zenith-delay nodes of every estimated station.
TEST(FloatSolution, TroposphereConstraintOnEveryStation) {
  matrix<long double> N[2];
  long double sig0 = 0.0L;
  for (int with = 0; with < 2; ++with) {
    Options o;
    Synthetic syn(o);
    TesvarC& gc = syn.gc;
    gc.ifEstTropo = gc.ifEstTropoB = gc.ifEstTropoR = true;
    gc.TropoInterval = 900.0L;
    gc.ifTropoSigma = with == 1;
    gc.TropoSigma = 0.03L;
    gc.MaxIter = 1;
    sig0 = gc.sig0;
    Captured([&] {
      SetUnknowns(gc);
      ProcFloat(gc);
    });
    ASSERT_EQ(gc.nTropoUnkB, 3);
    ASSERT_EQ(gc.nTropoUnkR, 3);
    N[with] = gc.NAll;
  }
  const long double w = sig0 / (0.03L * 0.03L);
  // Columns 3-5 base nodes, 6-8 rover nodes.
  for (int a = 0; a < N[0].NRow(); ++a)
    for (int b = 0; b < N[0].NCol(); ++b) {
      long double e = 0.0L;
      for (int first : {3, 6}) {
        if (a >= first && a < first + 3 && b >= first && b < first + 3) {
          if (a == b) e = (a == first + 1) ? 2.0L * w : w;
          if (std::abs(a - b) == 1) e = -w;
        }
      }
      EXPECT_NEAR(static_cast<double>(N[1](a, b) - N[0](a, b)), static_cast<double>(e), 1e-6 * static_cast<double>(w))
          << a << "," << b;
    }
}

// Misclosure spread test: a 5 m blunder on one L1 phase is removed, its
// outlier flag set, the counts drop by one, and the baseline is exact.
TEST(FloatSolution, SpreadTestRemovesPhaseBlunder) {
  Options o;
  o.C1 = false;
  o.L1 = true;
  o.aprioriError = xyz(0.05L, -0.03L, 0.04L);
  Synthetic syn(o);
  TesvarC& gc = syn.gc;
  const int32_t k = syn.Rec(5, 2);
  syn.sdd.L1(k) = syn.sdd.L1(k).GetObs() + 5.0L / kLamb1;
  gc.isMaxfDiff = true;
  gc.MaxfDiff = 1.0L;
  std::string out = Captured([&] {
    SetUnknowns(gc);
    ProcFloat(gc);
  });
  for (int32_t q = 0; q < syn.sdd.nobs; ++q) EXPECT_EQ(gc.ifXl1(q), q == k) << q;
  EXPECT_EQ(gc.NObs, syn.sdd.nobs - 1);
  EXPECT_EQ(gc.NObsG, syn.sdd.nobs - 1);
  ExpectBaseline(syn, 1e-4L);
  EXPECT_NE(out.find("  # of O-C OUTLIERS   :          1    G:        1    R:        0    E:        0"),
            std::string::npos)
      << out;
}

// The unknown vector: base and rover zenith delays with 3 nodes, base
// gradients with one interval, L1 ambiguities with the cluster reference
// in row 0; L2 not selected keeps its columns but sizes its fixed flags.
TEST(Unknowns, ColumnLayoutAndReport) {
  Options o;
  o.L1 = true;
  Synthetic syn(o);
  TesvarC& gc = syn.gc;
  gc.ifEstTropo = gc.ifEstTropoB = gc.ifEstTropoR = true;
  gc.ifEstTropoGrad = gc.ifEstTropoGradB = true;
  gc.nTropoGradInt = 1;
  gc.TropoInterval = 900.0L;
  gc.ixAmbL2.Resize(1, 1, 77);
  std::string out = Captured([&] { SetUnknowns(gc); });
  const int32_t ns = syn.NSat();
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(gc.ixTropoB(j), 3 + j);
    EXPECT_EQ(gc.ixTropoR(j), 6 + j);
  }
  EXPECT_EQ(gc.TropoEpoch(1) - gc.TropoEpoch(0), 900.0L);
  for (int j = 0; j < 2; ++j) {
    EXPECT_EQ(gc.ixTropoGradEB(j), 9 + j);
    EXPECT_EQ(gc.ixTropoGradNB(j), 11 + j);
  }
  EXPECT_EQ(gc.TropoGradEpoch(1) - gc.TropoGradEpoch(0), 1800.0L);
  EXPECT_EQ(gc.ixAmbL1(0), -1);
  for (int32_t j = 1; j < ns; ++j) EXPECT_EQ(gc.ixAmbL1(j), 12 + j);
  EXPECT_EQ(gc.NUnk, 13 + ns - 1);
  EXPECT_EQ(gc.ixAmbL2.NRow(), 1);
  EXPECT_EQ(gc.ixAmbL2(0), 77);
  EXPECT_EQ(gc.AmbL2Fix.NRow(), ns);
  EXPECT_EQ(gc.fl1.NRow(), syn.sdd.nobs);
  EXPECT_EQ(gc.fl2.NRow(), 0);
  EXPECT_EQ(gc.NAll.NRow(), gc.NUnk);
  EXPECT_NE(out.find("  Troposphere zenit delays (wet)      :      6\n"), std::string::npos) << out;
  EXPECT_NE(out.find("                     BASE station E/N :      2 /     2\n"), std::string::npos);
  EXPECT_NE(out.find("  L1 ambiguity parameters             : " + std::string(6 - std::to_string(ns - 1).size(), ' ') +
                     std::to_string(ns - 1) + "\n"),
            std::string::npos);
  EXPECT_NE(out.find("      observation C/A             [cm] :       20.0       0.0\n"), std::string::npos) << out;
}

// An empty data set stops before the solution with a clear error instead
// of reaching epoch -1.
TEST(UnknownsDeath, EmptyDataSetRefused) {
  PhsDiffHeader sdh;
  PhsDiffData sdd(sdh);
  PhsDiff sd(sdh, sdd);
  IONEXHeader ih;
  IONEXData id(ih);
  IONEX ix(ih, id);
  TesvarC gc(sdh, sdd, sd, ih, id, ix);
  sdd.SetNRecords(0, 0);
  gc.ifEstTropo = gc.ifEstTropoR = true;
  gc.TropoInterval = 7200.0L;
  EXPECT_EXIT(SetUnknowns(gc), ::testing::ExitedWithCode(1),
              "NO EPOCH OF SINGLE-DIFFERENCE OBSERVATIONS LEFT FOR THE SOLUTION!");
  EXPECT_EXIT(ProcFloat(gc), ::testing::ExitedWithCode(1),
              "NO EPOCH OF SINGLE-DIFFERENCE OBSERVATIONS LEFT FOR THE SOLUTION!");
}
