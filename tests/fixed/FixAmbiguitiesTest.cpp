// Ambiguity fixing by rounding: the conditional update against a batch
// solution with the fixed ambiguities held, the acceptance test, the step's
// gates and tables, and L3 fixing through the wide lanes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FixAmbiguities.h"
#include "FixedTestUtil.h"
#include "GNSS/mGNSSc.h"

namespace {

using Mat = std::vector<std::vector<long double>>;

// Deterministic pseudo-random numbers in [-1, 1].
struct Lcg {
  uint64_t s = 12345;
  long double Next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<long double>((s >> 11) & 0xFFFFF) / 524288.0L - 1.0L;
  }
};

// A well-conditioned normal matrix A^T A + 0.1 I of n unknowns.
Mat NormalMatrix(int n, Lcg& r) {
  Mat A(static_cast<std::size_t>(2 * n), std::vector<long double>(static_cast<std::size_t>(n)));
  for (auto& row : A)
    for (auto& a : row) a = r.Next();
  Mat N(static_cast<std::size_t>(n), std::vector<long double>(static_cast<std::size_t>(n), 0.0L));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      for (const auto& row : A) N[i][j] += row[i] * row[j];
      if (i == j) N[i][j] += 0.1L;
    }
  return N;
}

// Inverse of a symmetric positive definite matrix by Gauss-Jordan without
// pivoting (independent of the library's solvers).
Mat Inverse(Mat M) {
  const std::size_t n = M.size();
  Mat I(n, std::vector<long double>(n, 0.0L));
  for (std::size_t i = 0; i < n; ++i) I[i][i] = 1.0L;
  for (std::size_t p = 0; p < n; ++p) {
    const long double d = M[p][p];
    for (std::size_t j = 0; j < n; ++j) {
      M[p][j] /= d;
      I[p][j] /= d;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (i == p) continue;
      const long double f = M[i][p];
      for (std::size_t j = 0; j < n; ++j) {
        M[i][j] -= f * M[p][j];
        I[i][j] -= f * I[p][j];
      }
    }
  }
  return I;
}

// The least-squares solution of N x = t with the unknowns of held[] fixed at
// value[], and the cofactors of the free unknowns (held rows and columns 0).
void BatchHeld(const Mat& N, const std::vector<long double>& t, const std::vector<bool>& held,
               const std::vector<long double>& value, std::vector<long double>& x, Mat& Q) {
  const std::size_t n = N.size();
  std::vector<std::size_t> freeIx;
  for (std::size_t i = 0; i < n; ++i)
    if (!held[i]) freeIx.push_back(i);
  const std::size_t m = freeIx.size();
  Mat Nr(m, std::vector<long double>(m));
  std::vector<long double> tr(m);
  for (std::size_t a = 0; a < m; ++a) {
    tr[a] = t[freeIx[a]];
    for (std::size_t h = 0; h < n; ++h)
      if (held[h]) tr[a] -= N[freeIx[a]][h] * value[h];
    for (std::size_t b = 0; b < m; ++b) Nr[a][b] = N[freeIx[a]][freeIx[b]];
  }
  const Mat Qr = Inverse(Nr);
  x = value;
  Q.assign(n, std::vector<long double>(n, 0.0L));
  for (std::size_t a = 0; a < m; ++a) {
    long double s = 0.0L;
    for (std::size_t b = 0; b < m; ++b) {
      s += Qr[a][b] * tr[b];
      Q[freeIx[a]][freeIx[b]] = Qr[a][b];
    }
    x[freeIx[a]] = s;
  }
}

matrix<long double> ToMatrix(const Mat& M) {
  matrix<long double> R(static_cast<int32_t>(M.size()), static_cast<int32_t>(M.size()));
  for (std::size_t i = 0; i < M.size(); ++i)
    for (std::size_t j = 0; j < M.size(); ++j) R(static_cast<int32_t>(i), static_cast<int32_t>(j)) = M[i][j];
  return R;
}

// Fixing two unknowns one after the other by the conditional update gives the
// batch solution with both held, unknowns and cofactors alike.
TEST(ConditionOnAmbiguity, EqualsBatchSolveWithFixedHeld) {
  const int n = 7;
  Lcg r;
  const Mat N = NormalMatrix(n, r);
  std::vector<long double> t(n);
  for (auto& v : t) v = 3.0L * r.Next();
  const Mat Q0 = Inverse(N);
  matrix<long double> x(n, 1), Q = ToMatrix(Q0), dX(n, 1), col(n, 1);
  for (int i = 0; i < n; ++i) {
    long double s = 0.0L;
    for (int j = 0; j < n; ++j) s += Q0[i][j] * t[j];
    x(i) = s;
  }

  std::vector<bool> held(n, false);
  std::vector<long double> value(n, 0.0L);
  const int order[] = {4, 1, 6};
  for (int ix : order) {
    const long double target = std::round(x(ix)) + 0.25L;  // any value: the update is exact
    const long double before = x(ix);
    ConditionOnAmbiguity(x, Q, ix, target - before, dX, col);
    EXPECT_NEAR(static_cast<double>(dX(ix)), static_cast<double>(target - before), 1e-15);
    held[ix] = true;
    value[ix] = target;

    std::vector<long double> xb;
    Mat Qb;
    BatchHeld(N, t, held, value, xb, Qb);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(static_cast<double>(x(i)), static_cast<double>(xb[i]), 1e-12) << "unknown " << i << " after " << ix;
      for (int j = 0; j < n; ++j)
        EXPECT_NEAR(static_cast<double>(Q(i, j)), static_cast<double>(Qb[i][j]), 1e-12) << i << "," << j;
    }
  }
}

constexpr long double kL1 = GPSc::lamb1;

// A solution of 3 coordinates and nAmb L1 ambiguities with the normal matrix
// N; xAll solves N x = t, the a-priori ambiguities are apriori[i] m.
struct FixCase {
  std::unique_ptr<fxtest::State> s = fxtest::NewState();
  Mat N;
  std::vector<long double> t, apriori;

  FixCase(const std::vector<int16_t>& sats, const std::vector<bool>& ref, uint64_t seed, long double s0apost) {
    TesvarC& gc = s->gc;
    s->SetRecords({{1}, {1}, {1}});
    const int32_t na = static_cast<int32_t>(sats.size());
    gc.isFixAmb = true;
    gc.ifL1 = true;
    gc.isGPS = gc.isGLN = gc.isGAL = true;
    gc.nAmbL1 = gc.nAmbL2 = gc.nAmbL3 = na;
    gc.AmbSat.Resize(na, 1);
    gc.AmbIndex.Resize(na, 4, 0);
    gc.isRefSat.Resize(na, 1, false);
    gc.ixAmbL1.Resize(na, 1, -1);
    gc.xAmbL1.Resize(na, 1, 0.0L);
    gc.xAmbL2.Resize(na, 1, 0.0L);
    gc.xAmbL3.Resize(na, 1, 0.0L);
    gc.AmbL1Fix.Resize(na, 1, false);
    gc.AmbL2Fix.Resize(na, 1, false);
    gc.AmbL3Fix.Resize(na, 1, false);
    int32_t col = 3;
    for (int32_t i = 0; i < na; ++i) {
      gc.AmbSat(i) = sats[static_cast<std::size_t>(i)];
      gc.AmbIndex(i, 2) = 2;
      gc.AmbIndex(i, 3) = 100 + i;
      gc.isRefSat(i) = ref[static_cast<std::size_t>(i)];
      if (!gc.isRefSat(i)) gc.ixAmbL1(i) = col++;
      else ++gc.nRefSat;
    }
    gc.NUnk = col;
    Lcg r;
    r.s = seed;
    N = NormalMatrix(col, r);
    t.resize(static_cast<std::size_t>(col));
    for (auto& v : t) v = 0.5L * r.Next();
    const Mat Q = Inverse(N);
    gc.QxxAll = ToMatrix(Q);
    gc.xAll.Resize(col, 1, 0.0L);
    for (int32_t i = 0; i < col; ++i) {
      long double x = 0.0L;
      for (int32_t j = 0; j < col; ++j) x += Q[i][j] * t[j];
      gc.xAll(i) = x;
    }
    gc.IsUnkOK.Resize(col, 1, true);
    gc.s0apost = s0apost;
    apriori.assign(static_cast<std::size_t>(na), 0.0L);
    for (int32_t i = 0; i < na; ++i) {
      apriori[i] = (37 * i - 50) * kL1;
      if (gc.ixAmbL1(i) >= 0) gc.xAmbL1(i) = apriori[i] + gc.xAll(gc.ixAmbL1(i));
    }
    gc.RecPos0_ROVER.Set(4000000.0L, 1000000.0L, 4800000.0L);
    gc.RecPosFC_ROVER = gc.RecPos0_ROVER + xyz(gc.xAll(0), gc.xAll(1), gc.xAll(2));
    gc.Delta_RecPos0.Set(1000.0L, 2000.0L, 3000.0L);
  }
};

// The report is in fixed-point notation from its title block on.
std::string RunFix(TesvarC& gc) {
  std::cout << std::fixed;
  testing::internal::CaptureStdout();
  FixAmbiguities(gc);
  return testing::internal::GetCapturedStdout();
}

// The whole step against the batch solution that holds every ambiguity the
// step fixed at its integer: unknowns, the ambiguity tables (GLONASS too),
// the rover position and the cofactors.
TEST(FixAmbiguities, RoundingEqualsBatchWithFixedHeld) {
  // Small s0apost: every GPS and Galileo ambiguity whose fraction is small
  // enough passes the precision test.
  FixCase c({3, 12, 105, 7, 205, 9}, {true, false, false, false, false, false}, 99, 1e-7L);
  TesvarC& gc = c.s->gc;
  const int32_t na = gc.AmbSat.NRow();
  // Put the float ambiguities of G12, R05, G07, E05 near integers; G09 far.
  const long double frac[] = {0, 0.04L, 0.02L, -0.06L, 0.03L, 0.45L};
  for (int32_t i = 1; i < na; ++i) {
    const long double shift = (std::round(gc.xAmbL1(i) / kL1) + frac[i]) * kL1 - gc.xAmbL1(i);
    c.apriori[i] += shift;
    gc.xAmbL1(i) += shift;
  }
  const matrix<long double> x0 = gc.xAll;
  const xyz pos0 = gc.RecPosFC_ROVER;
  const long double glnBefore = gc.xAmbL1(2);

  const std::string out = RunFix(gc);
  EXPECT_NE(out.find("FIXING PHASE AMBIGUITIES TO INTEGER VALUES:"), std::string::npos);
  EXPECT_NE(out.find("FIXING L1 AND L2 AMBIGUITIES:"), std::string::npos);
  EXPECT_TRUE(gc.AmbL1Fix(1) && gc.AmbL1Fix(3) && gc.AmbL1Fix(4));
  EXPECT_FALSE(gc.AmbL1Fix(0));  // the cluster reference is never a candidate
  EXPECT_FALSE(gc.AmbL1Fix(2));  // GLONASS is never fixed
  EXPECT_FALSE(gc.AmbL1Fix(5));
  EXPECT_EQ(gc.nAmbL1Fix, 3);
  EXPECT_EQ(out.find("    R"), std::string::npos) << "GLONASS printed";

  std::vector<bool> held(static_cast<std::size_t>(gc.NUnk), false);
  std::vector<long double> value(static_cast<std::size_t>(gc.NUnk), 0.0L);
  for (int32_t i = 0; i < na; ++i)
    if (gc.AmbL1Fix(i)) {
      const int32_t ix = gc.ixAmbL1(i);
      held[ix] = true;
      // The integer in metres minus the a-priori value is the held unknown.
      value[ix] = std::round(gc.xAmbL1(i) / kL1) * kL1 - c.apriori[i];
      EXPECT_NEAR(static_cast<double>(gc.xAmbL1(i) / kL1 - std::round(gc.xAmbL1(i) / kL1)), 0.0, 1e-9);
      EXPECT_NEAR(static_cast<double>(gc.QxxAll(ix, ix)), 0.0, 1e-12);
    }
  std::vector<long double> xb;
  Mat Qb;
  BatchHeld(c.N, c.t, held, value, xb, Qb);
  for (int32_t i = 0; i < gc.NUnk; ++i) {
    EXPECT_NEAR(static_cast<double>(gc.xAll(i)), static_cast<double>(xb[i]), 1e-10) << i;
    for (int32_t j = 0; j < gc.NUnk; ++j)
      EXPECT_NEAR(static_cast<double>(gc.QxxAll(i, j)), static_cast<double>(Qb[i][j]), 1e-10) << i << "," << j;
  }
  // Every table and the position moved with the unknowns.
  for (int32_t i = 0; i < na; ++i) {
    if (gc.ixAmbL1(i) < 0) continue;
    EXPECT_NEAR(static_cast<double>(gc.xAmbL1(i)), static_cast<double>(c.apriori[i] + xb[gc.ixAmbL1(i)]), 1e-10) << i;
  }
  EXPECT_NE(gc.xAmbL1(2), glnBefore);
  EXPECT_NEAR(static_cast<double>(gc.RecPosFC_ROVER.GetX() - pos0.GetX()), static_cast<double>(xb[0] - x0(0)), 1e-9);
  EXPECT_NEAR(static_cast<double>(gc.RecPosFC_ROVER.GetZ() - pos0.GetZ()), static_cast<double>(xb[2] - x0(2)), 1e-9);
  EXPECT_NEAR(static_cast<double>(gc.RecPosCorr.GetY()), static_cast<double>(xb[1]), 1e-10);
  EXPECT_NEAR(static_cast<double>(gc.Delta_RecPosEst.GetY()), static_cast<double>(2000.0L + xb[1]), 1e-9);

  // Summary: 5 ambiguities that are not cluster references, 3 fixed; the
  // reference's observations count as fixed from the start.
  EXPECT_NE(out.find("  # of all L1  :      ambiguities:    5                  observations:        615"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  # of fixed L1:      ambiguities:    3  /   60.00%      observations:        408  /   66.34%"),
            std::string::npos)
      << out;
}

// The acceptance test on one GPS ambiguity: fraction and precision in cycles,
// both strictly below their thresholds.
TEST(FixAmbiguities, AcceptanceThresholds) {
  struct Row {
    long double frac, sig;
    bool fixed;
  } rows[] = {
      {0.0999L, 0.1499L, true}, {-0.0999L, 0.01L, true}, {0.1001L, 0.01L, false}, {-0.1001L, 0.01L, false},
      {0.01L, 0.1501L, false},  {0.01L, 0.3L, false},    {0.5L, 0.01L, false},
  };
  for (const Row& r : rows) {
    FixCase c({3, 5}, {true, false}, 7, 1.0L);
    TesvarC& gc = c.s->gc;
    const int32_t ix = gc.ixAmbL1(1);
    // A diagonal system: the precision is exactly sig.
    gc.QxxAll = 0.0L;
    for (int32_t i = 0; i < gc.NUnk; ++i) gc.QxxAll(i, i) = 1.0L;
    gc.QxxAll(ix, ix) = (r.sig * kL1) * (r.sig * kL1);
    gc.xAmbL1(1) = (1234 + r.frac) * kL1;
    RunFix(gc);
    EXPECT_EQ(gc.AmbL1Fix(1), r.fixed) << static_cast<double>(r.frac) << " " << static_cast<double>(r.sig);
    EXPECT_EQ(gc.nAmbL1Fix, r.fixed ? 1 : 0);
    if (r.fixed) {
      EXPECT_NEAR(static_cast<double>(gc.xAmbL1(1) / kL1), 1234.0, 1e-9);
    }
  }
}

TEST(FixAmbiguities, GatesPrintNothing) {
  {
    FixCase c({3, 5}, {true, false}, 7, 1e-7L);
    c.s->gc.isFixAmb = false;
    EXPECT_EQ(RunFix(c.s->gc), "");
    EXPECT_FALSE(c.s->gc.AmbL1Fix(1));
  }
  {
    FixCase c({3, 5}, {true, false}, 7, 1e-7L);
    c.s->gc.nAmbL1 = c.s->gc.nAmbL2 = c.s->gc.nAmbL3 = 0;
    EXPECT_EQ(RunFix(c.s->gc), "");
  }
}

// L3 selected without Melbourne-Wuebbena: the wide lanes are rounded first
// and the L3 ambiguities fixed on them, I1 = Nw + I2.
TEST(FixAmbiguities, L3WithoutMWRoundsWideLanesFirst) {
  FixCase c({3, 7, 205}, {true, false, false}, 5, 1e-8L);
  TesvarC& gc = c.s->gc;
  gc.ifL1 = false;
  gc.ifL3 = true;
  gc.ifMW = false;
  const int32_t na = 3;
  gc.ixAmbL3 = gc.ixAmbL1;
  gc.ixAmbL1.Resize(0, 0);
  gc.xAmbMW.Resize(na, 1, 0.0L);
  gc.sAmbMW.Resize(na, 1, 0.02L);
  // G07: Nw = 5 (float 5.04), I2 = -17; E05: Nw = -3, I2 = 40.
  struct Arc {
    int32_t i;
    long double nw, nwFloat, i2;
    long double l1, l2, c1, c2;
  } arcs[] = {{1, 5, 5.04L, -17, GPSc::lamb1, GPSc::lamb2, GPSc::LCion1, GPSc::LCion2},
              {2, -3, -2.97L, 40, GALILEOc::lamb1, GALILEOc::lamb2, GALILEOc::LCion1, GALILEOc::LCion2}};
  for (const Arc& a : arcs) {
    gc.xAmbMW(a.i) = a.nwFloat;
    const long double A = a.c1 * a.l1, B = a.c2 * a.l2;
    // The float L3 ambiguity 0.03 L2 cycles of the narrow lane off.
    gc.xAmbL3(a.i) = A * (a.nw + a.i2) - B * a.i2 + 0.03L * (A - B);
  }
  const std::string out = RunFix(gc);
  EXPECT_NE(out.find("FIXING MELBOURNE-WUEBBENA AMBIGUITIES:"), std::string::npos) << out;
  EXPECT_NE(out.find("FIXING L3 AMBIGUITIES ON A BASIS OF FIXED MELBOURNE-WUEBBENA AMBIGUITIES:"), std::string::npos);
  EXPECT_EQ(out.find("FIXING L1 AND L2 AMBIGUITIES:"), std::string::npos);
  EXPECT_EQ(gc.nAmbMWFix, 2);
  EXPECT_EQ(gc.nAmbL3Fix, 2);
  EXPECT_EQ(gc.nAmbL1Fix, 0);
  EXPECT_EQ(gc.nAmbL2Fix, 0);
  for (const Arc& a : arcs) {
    EXPECT_TRUE(gc.AmbL3Fix(a.i) && gc.AmbL1Fix(a.i) && gc.AmbL2Fix(a.i));
    EXPECT_EQ(gc.xAmbMW(a.i), a.nw);
    EXPECT_NEAR(static_cast<double>(gc.xAmbL1(a.i) / a.l1), static_cast<double>(a.nw + a.i2), 1e-9);
    EXPECT_NEAR(static_cast<double>(gc.xAmbL2(a.i) / a.l2), static_cast<double>(a.i2), 1e-9);
    const long double A = a.c1 * a.l1, B = a.c2 * a.l2;
    EXPECT_NEAR(static_cast<double>(gc.xAmbL3(a.i)), static_cast<double>(A * (a.nw + a.i2) - B * a.i2), 1e-9);
  }
  // The L3 row of G07: I2, then I1 = Nw + I2 = -12.
  std::istringstream in(out);
  bool seen = false;
  for (std::string line; std::getline(in, line);)
    if (line.find("     G 7      L2") != std::string::npos) {
      seen = true;
      EXPECT_NE(line.find("                 -17      L1                 -12      L3"), std::string::npos) << line;
    }
  EXPECT_TRUE(seen) << out;
  // The reference row of the wide-lane table.
  EXPECT_NE(out.find("** REFERENCE SATELLITE **"), std::string::npos);
}

// The precision of an L2 ambiguity derived from L3 is the L3 precision over
// lambda_w (a - b) lambda_2: for GPS the test passes only below 3.3769 mm.
TEST(FixAmbiguities, L3PrecisionBound) {
  for (long double sB : {0.0033L, 0.0034L}) {
    FixCase c({3, 7}, {true, false}, 5, 1.0L);
    TesvarC& gc = c.s->gc;
    gc.ifL1 = false;
    gc.ifL3 = true;
    gc.ixAmbL3 = gc.ixAmbL1;
    gc.xAmbMW.Resize(2, 1, 0.0L);
    gc.sAmbMW.Resize(2, 1, 0.01L);
    gc.xAmbMW(1) = 2.0L;
    const int32_t ix = gc.ixAmbL3(1);
    gc.QxxAll = 0.0L;
    for (int32_t i = 0; i < gc.NUnk; ++i) gc.QxxAll(i, i) = 1.0L;
    gc.QxxAll(ix, ix) = sB * sB;
    const long double A = GPSc::LCion1 * GPSc::lamb1, B = GPSc::LCion2 * GPSc::lamb2;
    gc.xAmbL3(1) = A * (2 + 9) - B * 9;
    RunFix(gc);
    EXPECT_EQ(gc.AmbL3Fix(1), sB < 0.0033769L) << static_cast<double>(sB);
  }
}

}  // namespace
