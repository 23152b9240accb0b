// The epoch solution of the kinematic step: a known offset and clock come
// back from exact misclosures, and epochs that cannot be solved (too few
// observations, more unknowns than observations, a singular geometry) print
// their empty line instead of a position.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/xyz_flh.h"
#include "Kolmir_ProcKinematic.h"
#include "kolmir/KolmirState.h"

namespace {

// Unit directions to satellites spread over the sky (not normalised: the
// solution does not need unit rows).
const long double kDir[6][3] = {{0.3L, 0.2L, 0.93L},  {-0.6L, 0.4L, 0.69L}, {0.7L, -0.5L, 0.5L},
                                {-0.2L, -0.8L, 0.56L}, {0.9L, 0.3L, 0.3L},  {-0.5L, -0.3L, 0.8L}};

// Misclosure of direction d for the correction (dx, clock): the design row
// times the correction, so that least squares returns it exactly.
long double Misclosure(const long double* d, const long double* dx, long double clk) {
  return d[0] * dx[0] + d[1] * dx[1] + d[2] * dx[2] - clk;
}

struct Obs {
  int dir;     // row of kDir
  int ixT;     // clock column
};

KinematicEpoch Solve(const std::vector<Obs>& obs, const long double* dx, const long double* clk) {
  matrix<long double> N(6, 6, 0.0L), t(6, 1, 0.0L);
  long double ff = 0.0L;
  for (const Obs& o : obs) {
    long double bx = kDir[o.dir][0], by = kDir[o.dir][1], bz = kDir[o.dir][2];
    long double f = Misclosure(kDir[o.dir], dx, clk[o.ixT - 3]);
    long double p = 1.0L;
    int ix = o.ixT;
    SetNormalSystem(N, t, bx, by, bz, f, p, ff, ix);
  }
  return SolveKinematicEpoch(N, t, ff, static_cast<int32_t>(obs.size()));
}

}  // namespace

TEST(KinematicEpochTest, ExactMisclosuresGiveTheCorrection) {
  const long double dx[3] = {0.12L, -0.34L, 0.56L};
  const long double clk[3] = {3.5L, -1.25L, 0.0L};
  // Five GPS and two GLONASS observations: 5 estimable unknowns, redundancy 2.
  const KinematicEpoch e = Solve({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 4}, {1, 4}}, dx, clk);
  ASSERT_TRUE(e.solved);
  EXPECT_EQ(e.nrReal, 5);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(static_cast<double>(e.x(k)), static_cast<double>(dx[k]), 1e-12);
  EXPECT_NEAR(static_cast<double>(e.x(3)), 3.5, 1e-12);
  EXPECT_NEAR(static_cast<double>(e.x(4)), -1.25, 1e-12);
  // The Galileo clock has no observation: held at 0 with cofactor 1.
  EXPECT_EQ(e.x(5), 0.0L);
  EXPECT_EQ(e.Qxx(5, 5), 1.0L);
  EXPECT_NEAR(static_cast<double>(e.vtPv), 0.0, 1e-12);
  EXPECT_GE(e.s0apost, 0.0L);
}

TEST(KinematicEpochTest, UnderDeterminedEpochsAreUnsolved) {
  const long double dx[3] = {0.1L, 0.2L, 0.3L};
  const long double clk[3] = {1.0L, 2.0L, 3.0L};
  const struct {
    const char* what;
    std::vector<Obs> obs;
    bool solved;
    int nrReal;
  } rows[] = {
      {"three observations", {{0, 3}, {1, 3}, {2, 3}}, false, 0},
      // Redundancy 0: solved, with s0apost 0.
      {"four of one system", {{0, 3}, {1, 3}, {2, 3}, {3, 3}}, true, 4},
      // Five unknowns for four observations: redundancy -1.
      {"four of two systems", {{0, 3}, {1, 3}, {2, 3}, {3, 4}}, false, 5},
      {"five of three systems", {{0, 3}, {1, 3}, {2, 4}, {3, 4}, {4, 5}}, false, 6},
      // Two directions, each twice (code and phase): rank 3 of 4 unknowns.
      {"two satellites twice", {{0, 3}, {0, 3}, {1, 3}, {1, 3}, {0, 3}}, false, 4},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const KinematicEpoch e = Solve(r.obs, dx, clk);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(e.solved, r.solved);
    if (r.obs.size() >= 4) {
      EXPECT_EQ(e.nrReal, r.nrReal);
    }
    if (e.solved) {
      EXPECT_EQ(e.s0apost, 0.0L);
      EXPECT_TRUE(std::isfinite(e.x(0)));
    }
  }
}

namespace {

// A state with one GPS/GLONASS receiver near BJFS and per-record tables of
// ncol records, Pc3 and L3 processed.
void MakeState(kolmirtest::State& st, const std::vector<std::vector<Obs>>& epochs, const std::vector<int>& nL3) {
  MurdelC& gc = st.gc;
  RINEXData& d = st.rnxd;
  int32_t nrec = 0;
  for (const auto& e : epochs) nrec += static_cast<int32_t>(e.size());
  gc.ifEstKin = true;
  gc.isGPS = gc.isGLN = true;
  gc.ifPc3 = gc.ifL3 = true;
  st.rnxh.iPC3 = st.rnxh.iL3 = true;
  gc.p0Pc3G = gc.p0Pc3R = 1.0L;
  gc.p0L3G = gc.p0L3R = 10000.0L;
  d.SetNRecords(epochs.size(), static_cast<unsigned long>(nrec));
  d.epoch.Resize(static_cast<int32_t>(epochs.size()), 1);
  d.nsat.Resize(static_cast<int32_t>(epochs.size()), 1);
  d.sat.Resize(nrec, 1);
  gc.mB.Resize(nrec, 12, 0.0L);
  gc.WGHT.Resize(nrec, 1, 1.0L);
  for (matrix<long double>* f : {&gc.fc3, &gc.fl3}) f->Resize(nrec, 1, 0.0L);
  for (matrix<bool>* b : {&gc.ifOc3, &gc.ifXc3, &gc.ifOl3, &gc.ifXl3}) b->Resize(nrec, 1, false);
  gc.RecPosEst = xyz(-2148744.558L, 4426641.166L, 4044655.804L);
  gc.RecPosEstG = xyz2flh(gc.RecPosEst, gc.eGPS);
  gc.RecPosFCG = gc.RecPosEstG;
  int32_t k = 0;
  for (std::size_t i = 0; i < epochs.size(); ++i) {
    d.epoch(static_cast<int32_t>(i)) = mjd(58849, 30.0L * static_cast<long double>(i));
    d.nsat(static_cast<int32_t>(i)) = static_cast<short>(epochs[i].size());
    for (std::size_t r = 0; r < epochs[i].size(); ++r, ++k) {
      const Obs& o = epochs[i][r];
      d.sat(k) = static_cast<short>((o.ixT == 3 ? 1 : 101) + o.dir);
      for (int c = 0; c < 3; ++c) gc.mB(k, c) = kDir[o.dir][c];
      gc.fc3(k) = 0.01L * static_cast<long double>(r);
      gc.ifOc3(k) = true;
      if (static_cast<int>(r) < nL3[i]) gc.ifOl3(k) = true;
    }
  }
}

std::vector<std::string> TableLines(const std::string& out) {
  std::vector<std::string> v;
  std::istringstream in(out.substr(out.find("     EPOCH[MJD]")));
  std::string l;
  std::getline(in, l);
  while (std::getline(in, l)) v.push_back(l);
  return v;
}

}  // namespace

TEST(KinematicEpochTest, UnsolvedEpochsPrintEmptyLines) {
  kolmirtest::State st;
  // Epoch 0: six GPS satellites, solved. Epoch 1: two GPS and two GLONASS
  // codes (redundancy -1). Epoch 2: one of four GLONASS codes rejected by the
  // outlier check leaves three. Epoch 3: two GPS satellites with code and
  // phase (singular: the inversion's warning frame, then the empty line).
  MakeState(st,
            {{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}},
             {{0, 3}, {1, 3}, {2, 4}, {3, 4}},
             {{0, 4}, {1, 4}, {2, 4}, {3, 4}},
             {{0, 3}, {1, 3}}},
            {0, 0, 0, 2});
  st.gc.ifXc3(13) = true;
  st.gc.isGNUPlotKin = true;
  st.gc.gnuplotKin = ::testing::TempDir() + "kolmirkinem_plot.txt";
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  ProcKinematic(st.gc);
  const std::string out = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  const std::vector<std::string> lines = TableLines(out);
  ASSERT_GE(lines.size(), 4u) << out;
  EXPECT_EQ(lines[0].substr(0, 44), "   58849     0.0      6      6      0      0");
  for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(lines[i], "") << "epoch " << i;
  EXPECT_NE(out.find("MATRIX::WARNING"), std::string::npos) << out;
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(out.find("nan"), std::string::npos) << out;
  // The plot file has its head and the solved epoch only.
  std::ifstream plot(st.gc.gnuplotKin);
  std::vector<std::string> p;
  for (std::string l; std::getline(plot, l);) p.push_back(l);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].substr(0, 14), " 58849     0.0");
  // Counters of the last epoch; s0apost of the last solved one (exact
  // misclosures of six codes would give 0, these do not).
  EXPECT_EQ(st.gc.NObs, 4);
  EXPECT_EQ(st.gc.NObsG, 4);
  EXPECT_GT(st.gc.s0apost, 0.0L);
}
