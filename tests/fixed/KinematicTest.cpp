// The kinematic solution on hand-built epochs: which epochs are solved (at
// least three double differences of a geometry that fixes three coordinates),
// zero redundancy without a made-up precision, the numbers of a redundant
// epoch against an independent generalised least-squares solution, and the
// report and plot file layout.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "FixedTestUtil.h"
#include "GNSS/g_lg.h"
#include "GNSS/xyz_flh.h"
#include "ProcKinematic.h"

namespace {

using fxtest::kDeg;

// Unit vectors from the rover to seven satellites.
const long double kU[8][3] = {{0, 0, 0},
                              {0.2L, 0.1L, 0.974679L},
                              {0.8L, 0.1L, 0.591608L},
                              {-0.5L, 0.7L, 0.509902L},
                              {-0.3L, -0.8L, 0.519615L},
                              {0.6L, -0.6L, 0.529150L},
                              {0.1L, 0.9L, 0.424264L},
                              {-0.9L, 0.1L, 0.424264L}};
const long double kX[3] = {0.0123L, -0.0456L, 0.0789L};  // m, the rover's offset in every epoch

struct KinCase {
  std::unique_ptr<fxtest::State> s = fxtest::NewState();

  // e0: 4 satellites (3 DD, zero redundancy)
  // e1: 3 satellites (2 DD)
  // e2: 5 satellites, misclosure noise on G05 (4 DD, redundancy 1)
  // e3: 2 satellites with C1 and L1: 4 single differences, 2 DD
  // e4: 3 satellites with C1 and L1: 4 DD whose directions span a plane
  // e5: G09 below the mask, then the satellites of e0
  KinCase() {
    s->SetRecords({{1, 2, 3, 4}, {1, 2, 3}, {1, 2, 3, 4, 5}, {1, 2}, {1, 2, 3}, {9, 1, 2, 3, 4}});
    TesvarC& gc = s->gc;
    PhsDiffData& d = s->d;
    const int32_t n = d.nobs;
    gc.ifEstKin = true;
    gc.ixX = 0;
    gc.ixY = 1;
    gc.ixZ = 2;
    gc.isGPS = true;
    gc.ifL1 = gc.ifC1 = true;
    s->h.iL1 = s->h.iC1 = true;
    gc.sig0 = 1e-6L;
    gc.sigL1G = 1e-6L;
    gc.sigC1G = 0.04L;
    d.L1.Resize(n, 1);
    d.C1.Resize(n, 1);
    gc.Bmat.Resize(n, 3, 0.0L);
    fxtest::State::SizeType(n, gc.fl1, gc.ifOl1, gc.ifXl1);
    fxtest::State::SizeType(n, gc.fc1, gc.ifOc1, gc.ifXc1);
    gc.nAmbL1 = gc.nAmbL2 = gc.nAmbL3 = 9;
    gc.AmbSat.Resize(9, 1);
    gc.AmbIndex.Resize(9, 4, 0);
    for (int32_t a = 0; a < 9; ++a) {
      gc.AmbSat(a) = static_cast<int16_t>(a + 1);
      gc.AmbIndex(a, 2) = d.neph - 1;
    }
    int32_t k = 0;
    for (int32_t i = 0; i < d.neph; ++i)
      for (int32_t j = 0; j < d.nsat(i); ++j, ++k) {
        const int32_t sat = d.sat(k);
        const long double* u = kU[sat <= 7 ? sat : 1];
        for (int c = 0; c < 3; ++c) gc.Bmat(k, c) = u[c];
        // Modelled minus observed of a rover kX away from the model's
        // position, plus a common term that the double differences remove.
        const long double f = u[0] * kX[0] + u[1] * kX[1] + u[2] * kX[2] + 0.37L;
        d.L1(k).SetObs(1000.0L + k);
        gc.fl1(k) = f;
        gc.ifOl1(k) = true;
        if (i == 3 || i == 4) {
          d.C1(k).SetObs(2.0e7L);
          gc.fc1(k) = f + 1.5L;
          gc.ifOc1(k) = true;
        }
        if (sat == 9) gc.ELV(k, 1) = 3 * kDeg;
      }
    // Noise on G05 of epoch 2 (record 11).
    gc.fl1(11) += 0.004L;
    gc.Delta_RecPosEst.Set(1000.0L, 2000.0L, 3000.0L);
    const xyz rover(4000000.0L, 1000000.0L, 4800000.0L);
    gc.RecPosFCG_ROVER = xyz2flh(rover, gc.eGPS);
    gc.RecPosEstG = gc.RecPosFCG_ROVER;
  }

  std::string Run() {
    std::cout << std::fixed;
    testing::internal::CaptureStdout();
    ProcKinematic(s->gc);
    return testing::internal::GetCapturedStdout();
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

std::vector<std::string> Rows(const std::string& out) {
  std::vector<std::string> rows;
  for (const std::string& l : Lines(out))
    if (l.compare(0, 8, "   55000") == 0) rows.push_back(l);
  return rows;
}

// Generalised least squares of the double differences of one group with
// unit single-difference cofactors: C = I + 1 1^T. Returns x and s0^2.
void IndependentGls(const std::vector<int>& sats, const std::vector<long double>& f, long double x[3],
                    long double& s0sq, long double Q[3][3]) {
  const std::size_t m = sats.size() - 1;  // reference: the first satellite
  // C^-1 = I - 1 1^T / (m + 1) (Sherman-Morrison).
  auto Ci = [&](std::size_t a, std::size_t b) { return (a == b ? 1.0L : 0.0L) - 1.0L / (m + 1); };
  std::vector<std::array<long double, 3>> A(m);
  std::vector<long double> y(m);
  for (std::size_t a = 0; a < m; ++a) {
    for (int c = 0; c < 3; ++c) A[a][c] = kU[sats[a + 1]][c] - kU[sats[0]][c];
    y[a] = f[a + 1] - f[0];
  }
  long double N[3][3] = {}, t[3] = {};
  for (std::size_t a = 0; a < m; ++a)
    for (std::size_t b = 0; b < m; ++b)
      for (int i = 0; i < 3; ++i) {
        t[i] += A[a][i] * Ci(a, b) * y[b];
        for (int j = 0; j < 3; ++j) N[i][j] += A[a][i] * Ci(a, b) * A[b][j];
      }
  // 3 x 3 inverse by cofactors.
  const long double det = N[0][0] * (N[1][1] * N[2][2] - N[1][2] * N[2][1]) -
                          N[0][1] * (N[1][0] * N[2][2] - N[1][2] * N[2][0]) +
                          N[0][2] * (N[1][0] * N[2][1] - N[1][1] * N[2][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      Q[i][j] = (N[r0][c0] * N[r1][c1] - N[r0][c1] * N[r1][c0]) / det;
    }
  for (int i = 0; i < 3; ++i) x[i] = Q[i][0] * t[0] + Q[i][1] * t[1] + Q[i][2] * t[2];
  long double vPv = 0.0L;
  std::vector<long double> v(m);
  for (std::size_t a = 0; a < m; ++a) v[a] = A[a][0] * x[0] + A[a][1] * x[1] + A[a][2] * x[2] - y[a];
  for (std::size_t a = 0; a < m; ++a)
    for (std::size_t b = 0; b < m; ++b) vPv += v[a] * Ci(a, b) * v[b];
  s0sq = vPv / static_cast<long double>(m - 3);
}

TEST(ProcKinematic, SolvesOnlyEpochsWithThreeIndependentDoubleDifferences) {
  KinCase c;
  const std::string out = c.Run();
  EXPECT_EQ(out.find("MATRIX"), std::string::npos) << out;
  EXPECT_EQ(out.find("nan"), std::string::npos) << out;
  const std::vector<std::string> rows = Rows(out);
  ASSERT_EQ(rows.size(), 3u) << out;
  // e0, e2 and e5 (epochs at 0, 60 and 150 s).
  EXPECT_EQ(rows[0].substr(0, 16), "   55000     0.0");
  EXPECT_EQ(rows[1].substr(0, 16), "   55000    60.0");
  EXPECT_EQ(rows[2].substr(0, 16), "   55000   150.0");
  for (const std::string& r : rows) EXPECT_EQ(r.size(), 137u) << r;
}

// Zero redundancy: the baseline is exact, s0 and the precisions are dashes.
TEST(ProcKinematic, ZeroRedundancyPrintsNoPrecision) {
  KinCase c;
  const std::vector<std::string> rows = Rows(c.Run());
  ASSERT_GE(rows.size(), 1u);
  std::ostringstream want;
  want << std::fixed << std::setprecision(4) << "   55000     0.0      4      4      0      0" << std::setw(16)
       << 1000.0L + kX[0] << std::setw(16) << 2000.0L + kX[1] << std::setw(16) << 3000.0L + kX[2]
       << "         ------    ------    ------    ------";
  EXPECT_EQ(rows[0], want.str());
  // The record below the mask takes a row but changes nothing.
  EXPECT_EQ(rows[2].substr(16), rows[0].substr(16));
}

TEST(ProcKinematic, RedundantEpochEqualsIndependentGls) {
  KinCase c;
  const std::vector<std::string> rows = Rows(c.Run());
  ASSERT_EQ(rows.size(), 3u);
  std::vector<long double> f;
  for (int32_t k = 7; k < 12; ++k) f.push_back(c.s->gc.fl1(k));
  long double x[3], s0sq, Q[3][3];
  // Reference: the satellite with the highest elevations; all are 45 deg,
  // so the first one. The result does not depend on that choice.
  IndependentGls({1, 2, 3, 4, 5}, f, x, s0sq, Q);
  std::istringstream in(rows[1]);
  long double day, sec, nobs, ng, nr, ne, X, Y, Z, s0, sX, sY, sZ;
  in >> day >> sec >> nobs >> ng >> nr >> ne >> X >> Y >> Z >> s0 >> sX >> sY >> sZ;
  ASSERT_FALSE(in.fail()) << rows[1];
  EXPECT_EQ(nobs, 5);
  EXPECT_NEAR(static_cast<double>(X), static_cast<double>(1000.0L + x[0]), 6e-5);
  EXPECT_NEAR(static_cast<double>(Y), static_cast<double>(2000.0L + x[1]), 6e-5);
  EXPECT_NEAR(static_cast<double>(Z), static_cast<double>(3000.0L + x[2]), 6e-5);
  // s0 in m: the cofactors are the variances over sig0, here 1.
  EXPECT_NEAR(static_cast<double>(s0), static_cast<double>(std::sqrt(s0sq)), 6e-5);
  EXPECT_GT(s0, 0.0L);
  EXPECT_NEAR(static_cast<double>(sX), static_cast<double>(std::sqrt(Q[0][0] * s0sq)), 6e-5);
  EXPECT_NEAR(static_cast<double>(sZ), static_cast<double>(std::sqrt(Q[2][2] * s0sq)), 6e-5);
}

TEST(ProcKinematic, PlotFileHasTheReportNumbersAndLocalCorrections) {
  KinCase c;
  TesvarC& gc = c.s->gc;
  gc.isGNUPlotKin = true;
  gc.gnuplotKin = fxtest::TempPath("kin.plt");
  const std::vector<std::string> rows = Rows(c.Run());
  std::ifstream in(gc.gnuplotKin);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "#   EPOCH[MJD]   NOBS   #GPS   #GLN   #GAL            X[m]            Y[m]            Z[m]          "
            "s0[m]     sX[m]     sY[m]     sZ[m]     dN[m]     dE[m]     dU[m]    sdN[m]    sdE[m]    sdU[m]");
  EXPECT_EQ(lines[0].size(), 195u);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(lines[i].size(), 195u) << lines[i];
    EXPECT_EQ(lines[i].substr(0, 135), rows[i - 1].substr(2)) << i;
  }
  const neu local = g2lg(xyz(kX[0], kX[1], kX[2]), gc.RecPosFCG_ROVER);
  std::ostringstream want;
  want << std::fixed << std::setprecision(4) << std::setw(10) << local.GetN() << std::setw(10) << local.GetE()
       << std::setw(10) << local.GetU() << "    ------    ------    ------";
  EXPECT_EQ(lines[1].substr(135), want.str());
  EXPECT_EQ(lines[2].find("------"), std::string::npos) << lines[2];
}

TEST(ProcKinematic, UnopenablePlotFileIsNamedAndTheReportStays) {
  KinCase c;
  TesvarC& gc = c.s->gc;
  gc.isGNUPlotKin = true;
  gc.gnuplotKin = "/nonexistent-folder-of-the-test/kin.plt";
  testing::internal::CaptureStderr();
  const std::vector<std::string> rows = Rows(c.Run());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rows.size(), 3u);
  EXPECT_NE(err.find("#### Tesvar: Warning -> KINEMATIC PLOT FILE CAN NOT BE OPENED "
                     "[/nonexistent-folder-of-the-test/kin.plt] - NO KINEMATIC COORDINATES WRITTEN! ####"),
            std::string::npos)
      << err;
}

TEST(ProcKinematic, NothingWithoutKinematicEstimation) {
  KinCase c;
  c.s->gc.ifEstKin = false;
  c.s->gc.isGNUPlotKin = true;
  c.s->gc.gnuplotKin = fxtest::TempPath("never.plt");
  EXPECT_EQ(c.Run(), "");
  EXPECT_FALSE(std::filesystem::exists(c.s->gc.gnuplotKin));
}

// The verbose log: the step line, then the progress in place (six epochs:
// 0, 16, 33, 50, 66 and 83 %, of which 0 and 50 are multiples of 5) and 100.
TEST(ProcKinematic, VerboseProgress) {
  KinCase c;
  c.s->gc.verbose = true;
  testing::internal::CaptureStderr();
  c.Run();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "Tesvar::ProcKinematic(): KINEMATIC PROCESSING OF CODE/PHASE DOUBLE-DIFFERENCE OBSERVATIONS!\n"
            "Tesvar::ProcKinematic():            Process:       \b\b\b\b\b\b   0 %\b\b\b\b\b\b  50 %"
            "\b\b\b\b\b\b 100 %\n");
}

}  // namespace
