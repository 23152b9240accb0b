// The double-difference routines against closed forms: cofactors and design
// rows equal D diag(s) D^T and D B for a hand-built epoch; the normal
// equations equal B^T P B and B^T P f; the spread and robust tests; the
// troposphere node grid and its look-up.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "GNSSf2/GetTropoIndex.h"
#include "GNSSf2/NodeInterpolation.h"
#include "GNSSf2/SetTropoIntervals.h"
#include "DDSolutionUtil.h"
#include "ProcFloat.h"
#include "ResCheck.h"
#include "matrix/inv.h"

namespace {

matrix<bool> Present(std::initializer_list<int> v) {
  matrix<bool> p(static_cast<int32_t>(v.size()), 1, false);
  int32_t i = 0;
  for (int x : v) p(i++) = x != 0;
  return p;
}

// The explicit difference operator of the present rows other than ir: one
// row per double difference, +1 at the row and -1 at the reference.
std::vector<std::vector<long double>> DOperator(const matrix<bool>& isP, int32_t n, int32_t ir) {
  std::vector<std::vector<long double>> D;
  for (int32_t i = 0; i < n; ++i) {
    if (i == ir || !isP(i)) continue;
    std::vector<long double> r(static_cast<size_t>(n), 0.0L);
    r[i] = 1.0L;
    r[ir] = -1.0L;
    D.push_back(r);
  }
  return D;
}

mjd At(uint32_t day, long double sec) {
  mjd t;
  t.Set(day, sec);
  return t;
}

}  // namespace

// A hand-built epoch of five rows, one without observation (row 2), the
// reference in row 3: every element of the double-difference cofactor
// matrix equals (D diag(s) D^T) of the present rows; rows 2 and 3 are
// decoupled with a unit diagonal.
TEST(DDRoutines, CofactorsEqualDdiagsDT) {
  const long double s[5] = {1.5L, 2.25L, 0.0L, 0.75L, 3.0L};
  const matrix<bool> isP = Present({1, 1, 0, 1, 1});
  matrix<long double> S(6, 6, 0.0L);  // larger than the epoch, like the solution's buffers
  for (int i = 0; i < 5; ++i) S(i, i) = s[i];
  SetDDiffS(S, isP, 5, 3);

  const auto D = DOperator(isP, 5, 3);
  const int rows[3] = {0, 1, 4};  // the double differences, in row order
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      long double q = 0.0L;
      for (int k = 0; k < 5; ++k) q += D[a][k] * s[k] * D[b][k];
      EXPECT_EQ(S(rows[a], rows[b]), q) << a << "," << b;
    }
  for (int i : {2, 3}) {
    for (int j = 0; j < 5; ++j) EXPECT_EQ(S(i, j), i == j ? 1.0L : 0.0L) << i << "," << j;
  }
  EXPECT_EQ(S(5, 5), 0.0L);  // beyond n: not touched
}

// The example of the edge-case list: s = (1, 2, 0, 4), ir = 1.
TEST(DDRoutines, CofactorExampleFromTheList) {
  matrix<long double> S(4, 4, 0.0L);
  const long double s[4] = {1, 2, 0, 4};
  for (int i = 0; i < 4; ++i) S(i, i) = s[i];
  SetDDiffS(S, Present({1, 1, 0, 1}), 4, 1);
  EXPECT_EQ(S(0, 0), 3.0L);
  EXPECT_EQ(S(1, 1), 1.0L);
  EXPECT_EQ(S(2, 2), 1.0L);
  EXPECT_EQ(S(3, 3), 6.0L);
  EXPECT_EQ(S(0, 3), 2.0L);
  EXPECT_EQ(S(3, 0), 2.0L);
  for (int j = 0; j < 4; ++j) {
    if (j != 1) {
      EXPECT_EQ(S(1, j), 0.0L);
    }
    if (j != 2) {
      EXPECT_EQ(S(2, j), 0.0L);
    }
  }
}

// Design rows and misclosures equal D B and D f, for the full-width and
// the active-column forms; rows without observation and columns outside the
// list stay as they were, the reference row becomes zero.
TEST(DDRoutines, DesignRowsEqualDB) {
  const long double b[5][4] = {{0.3L, -0.2L, 0.9L, -1.0L},
                               {0.1L, 0.6L, 0.7L, 0.0L},
                               {0.0L, 0.0L, 0.0L, 0.0L},
                               {-0.4L, 0.5L, 0.8L, 0.0L},
                               {0.2L, 0.2L, 0.95L, 0.0L}};
  const long double f0[5] = {0.51L, -0.27L, 0.0L, 0.00003L, 1.25L};  // row 3: a real 0.03 mm misclosure
  const matrix<bool> isP = Present({1, 1, 0, 1, 1});
  const int32_t ir = 1;
  const auto D = DOperator(isP, 5, ir);
  const int rows[3] = {0, 3, 4};

  for (int form = 0; form < 2; ++form) {
    matrix<long double> B(5, 4, 0.0L), f(5, 1, 0.0L);
    for (int i = 0; i < 5; ++i) {
      f(i) = f0[i];
      for (int j = 0; j < 4; ++j) B(i, j) = b[i][j];
    }
    if (form == 0)
      SetDDiff(B, f, isP, 0, 5, ir);
    else
      SetDDiff(B, f, isP, 0, 5, ir, std::vector<int32_t>{0, 1, 2, 3});
    for (int a = 0; a < 3; ++a) {
      long double fd = 0.0L;
      for (int k = 0; k < 5; ++k) fd += D[a][k] * f0[k];
      EXPECT_EQ(f(rows[a]), fd) << form << " row " << rows[a];
      for (int j = 0; j < 4; ++j) {
        long double bd = 0.0L;
        for (int k = 0; k < 5; ++k) bd += D[a][k] * b[k][j];
        EXPECT_EQ(B(rows[a], j), bd) << form << " row " << rows[a] << " col " << j;
      }
    }
    EXPECT_EQ(f(ir), 0.0L);
    EXPECT_EQ(f(2), 0.0L);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(B(ir, j), 0.0L);
  }

  // Only the listed columns are differenced.
  matrix<long double> B(5, 4, 0.0L), f(5, 1, 0.0L);
  for (int i = 0; i < 5; ++i) {
    f(i) = f0[i];
    for (int j = 0; j < 4; ++j) B(i, j) = b[i][j];
  }
  SetDDiff(B, f, isP, 0, 5, ir, std::vector<int32_t>{0, 2});
  EXPECT_EQ(B(0, 1), b[0][1]);
  EXPECT_EQ(B(0, 2), b[0][2] - b[1][2]);
}

// The example of the edge-case list, f = (0.5, 0.2, 0, 0.00005), ir = 1:
// with rows 2 and 3 absent, f becomes (0.3, 0, 0, 0.00005); when row 3
// holds a real observation its tiny misclosure is differenced like any
// other (the presence is told, not guessed from the value).
TEST(DDRoutines, TinyMisclosureIsDifferencedWhenPresent) {
  for (int present3 = 0; present3 < 2; ++present3) {
    matrix<long double> B(4, 3, 1.0L), f(4, 1, 0.0L);
    f(0) = 0.5L;
    f(1) = 0.2L;
    f(3) = 0.00005L;
    SetDDiff(B, f, Present({1, 1, 0, present3}), 0, 4, 1);
    EXPECT_NEAR(static_cast<double>(f(0)), 0.3, 1e-15);
    EXPECT_EQ(f(1), 0.0L);
    EXPECT_EQ(f(2), 0.0L);
    EXPECT_EQ(f(3), present3 ? 0.00005L - 0.2L : 0.00005L);
    EXPECT_EQ(B(2, 0), 1.0L);
    EXPECT_EQ(B(3, 0), present3 ? 0.0L : 1.0L);
    EXPECT_EQ(B(1, 0), 0.0L);
  }
}

// aTPbFF and both forms of the normal-equation accumulation against the
// explicit products B^T P B, B^T P f and f^T P f with a full symmetric P.
TEST(DDRoutines, NormalEquationsEqualBTPB) {
  const int32_t n = 4, nu = 6;
  matrix<long double> S(n, n, 0.0L);
  const long double s[4] = {1.2L, 0.7L, 2.0L, 1.1L};
  for (int i = 0; i < n; ++i) S(i, i) = s[i];
  SetDDiffS(S, Present({1, 1, 1, 1}), n, 0);
  const matrix<long double> P = inv(S);

  matrix<long double> B(n, nu, 0.0L), f(n, 1, 0.0L);
  const int32_t active[4] = {0, 1, 2, 4};  // column 3 and 5 not in this epoch
  for (int i = 1; i < n; ++i) {
    f(i) = 0.1L * i - 0.05L;
    for (int a = 0; a < 4; ++a) B(i, active[a]) = std::sin(1.0L + i * 1.7L + a * 0.9L);
  }
  matrix<int32_t> IX(1, nu, -2);
  for (int32_t c : active) IX(c) = -1;

  matrix<long double> N1(nu, nu, 0.0L), t1(nu, 1, 0.0L);
  SetNormalSytem(N1, t1, B, P, f, IX, n);

  matrix<long double> Bc(n, 4, 0.0L);
  std::vector<int32_t> cols(active, active + 4);
  for (int i = 0; i < n; ++i)
    for (int a = 0; a < 4; ++a) Bc(i, a) = B(i, active[a]);
  matrix<long double> N2(nu, nu, 0.0L), t2(nu, 1, 0.0L);
  SetNormalSytem(N2, t2, Bc, P, f, cols, n);

  for (int a = 0; a < nu; ++a) {
    long double ta = 0.0L;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) ta += B(i, a) * P(i, j) * f(j);
    EXPECT_NEAR(static_cast<double>(t1(a)), static_cast<double>(ta), 1e-15) << a;
    EXPECT_NEAR(static_cast<double>(t2(a)), static_cast<double>(ta), 1e-15) << a;
    for (int b = 0; b < nu; ++b) {
      long double q = 0.0L;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) q += B(i, a) * P(i, j) * B(j, b);
      EXPECT_NEAR(static_cast<double>(N1(a, b)), static_cast<double>(q), 1e-15) << a << "," << b;
      EXPECT_NEAR(static_cast<double>(N2(a, b)), static_cast<double>(q), 1e-15) << a << "," << b;
    }
  }
  long double ftpf = 0.0L;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) ftpf += f(i) * P(i, j) * f(j);
  EXPECT_NEAR(static_cast<double>(aTPbFF(f, P, f, 0, 0, n, 2.0L)), 2.0 * static_cast<double>(ftpf), 1e-15);
}

// The solutions' double differences without the reference row give the
// bits of the full system with the reference decoupled in place (as the
// routines above build it): the weights, the normal equations and f^T P f,
// for random groups with the reference first, inside and last.
TEST(DDRoutines, DoubleDifferencesWithoutReferenceAreBitExact) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int32_t n = 9, nu = 7;
  const std::vector<int32_t> cols = {0, 1, 2, 4, 6};
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE(trial);
    matrix<long double> B(n, nu, 0.0L), f(n, 1, 0.0L), sd(n, 1, 0.0L);
    matrix<bool> isP(n, 1, false);
    const int32_t iRef = trial % 3 == 0 ? 0 : (trial % 3 == 1 ? n / 2 : n - 1);
    for (int32_t r = 0; r < n; ++r) {
      isP(r) = r == iRef || u(rng) > -0.4;
      sd(r) = 1.0L + 0.5L * u(rng);
      f(r) = 0.3L * u(rng);
      for (int32_t c : cols) B(r, c) = u(rng);
    }

    // The full system: present rows in order, the reference in place.
    std::vector<int32_t> pr;
    int32_t jref = -1;
    for (int32_t r = 0; r < n; ++r)
      if (isP(r)) {
        if (r == iRef) jref = static_cast<int32_t>(pr.size());
        pr.push_back(r);
      }
    const int32_t mc = static_cast<int32_t>(pr.size());
    if (mc < 2) continue;
    matrix<long double> Bf = B, ff = f;
    SetDDiff(Bf, ff, isP, 0, n, iRef, cols);
    matrix<long double> Bc(mc, 5, 0.0L), fc(mc, 1, 0.0L), S(mc, mc, 0.0L);
    for (int32_t j = 0; j < mc; ++j) {
      for (int32_t a = 0; a < 5; ++a) Bc(j, a) = Bf(pr[j], cols[a]);
      fc(j) = ff(pr[j]);
      S(j, j) = sd(pr[j]);
    }
    SetDDiffS(S, matrix<bool>(mc, 1, true), mc, jref);
    const matrix<long double> P = inv(S);
    matrix<long double> N1(nu, nu, 0.0L), t1(nu, 1, 0.0L);
    SetNormalSytem(N1, t1, Bc, P, fc, cols, mc);

    matrix<long double> Bd, fd, Sd, Pd;
    matrix<bool> isPd;
    const int32_t nd = ddsol::DoubleDifferences(B, cols, f, sd, isP, n, iRef, Bd, fd, Sd, isPd, Pd);
    ASSERT_EQ(nd, mc - 1);
    matrix<long double> N2(nu, nu, 0.0L), t2(nu, 1, 0.0L);
    SetNormalSytem(N2, t2, Bd, Pd, fd, cols, nd);

    auto full = [&](int32_t j) { return j < jref ? j : j + 1; };  // row of the full system
    for (int32_t j = 0; j < nd; ++j)
      for (int32_t k = 0; k < nd; ++k) ASSERT_EQ(Pd(j, k), P(full(j), full(k))) << j << "," << k;
    EXPECT_EQ(N2, N1);
    EXPECT_EQ(t2, t1);
    EXPECT_EQ(aTPbFF(fd, Pd, fd, 0, 0, nd, 1.0L), aTPbFF(fc, P, fc, 0, 0, mc, 1.0L));
  }
}

// Spread test: strictly greater; no present entry gives 0 and false; a
// present entry of 0.02 mm takes part.
TEST(DDRoutines, SpreadTest) {
  matrix<long double> f(4, 1, 0.0L);
  f(0) = 1.000L;
  f(1) = 1.050L;
  long double fdiff = -1.0L;
  const long double spread = f(1) - f(0);
  EXPECT_FALSE(CheckValuesf(f, Present({1, 1, 0, 0}), 4, spread, fdiff));
  EXPECT_EQ(fdiff, spread);
  EXPECT_TRUE(CheckValuesf(f, Present({1, 1, 0, 0}), 4, 0.04L, fdiff));
  EXPECT_FALSE(CheckValuesf(f, Present({0, 0, 0, 0}), 4, 0.0L, fdiff));
  EXPECT_EQ(fdiff, 0.0L);
  f(3) = 0.00002L;
  EXPECT_TRUE(CheckValuesf(f, Present({1, 1, 0, 1}), 4, 1.0L, fdiff));
  EXPECT_EQ(fdiff, 1.050L - 0.00002L);
}

// Unweighted robust test: the edge-case example; an absent row keeps its
// flag; a value that is not a number cannot hold the loop.
TEST(DDRoutines, UnweightedRobustTest) {
  matrix<long double> f(5, 1, 0.0L);
  f(0) = 1.00L;
  f(1) = 1.01L;
  f(2) = 0.99L;
  f(3) = 3.00L;
  matrix<bool> isO(5, 1, false);
  isO(4) = true;  // absent row: untouched
  EXPECT_TRUE(CheckOutliersf(f, Present({1, 1, 1, 1, 0}), 5, 0.5L, isO));
  EXPECT_FALSE(isO(0));
  EXPECT_FALSE(isO(1));
  EXPECT_FALSE(isO(2));
  EXPECT_TRUE(isO(3));
  EXPECT_TRUE(isO(4));

  f(4) = std::numeric_limits<long double>::quiet_NaN();
  matrix<bool> isO2(5, 1, false);
  CheckOutliersf(f, Present({1, 1, 1, 1, 1}), 5, 0.5L, isO2);  // returns: the pass cap holds
  SUCCEED();

  matrix<bool> none(5, 1, false);
  EXPECT_FALSE(CheckOutliersf(f, Present({0, 0, 0, 0, 0}), 5, 0.5L, none));
}

// Weighted robust test: two equal-weight entries deviate by exactly one
// standard deviation; one present entry has no spread; a blunder among
// twenty well-behaved values stands out; absent entries are false.
TEST(DDRoutines, WeightedRobustTest) {
  matrix<long double> f(20, 1, 0.0L), p(20, 1, 1.0L);
  matrix<bool> isO(20, 1, true);
  f(0) = 0.10L;
  f(1) = 0.30L;
  EXPECT_FALSE(CheckOutliersf(f, p, Present({1, 1}), 2, 1.0L, isO));  // |w| = 1 exactly, not > 1
  EXPECT_TRUE(CheckOutliersf(f, p, Present({1, 1}), 2, 0.999L, isO));
  EXPECT_FALSE(CheckOutliersf(f, p, Present({1}), 1, 0.0L, isO));
  EXPECT_FALSE(isO(0));

  matrix<bool> all(20, 1, true);
  for (int i = 0; i < 20; ++i) f(i) = 0.001L * ((i * 7) % 5 - 2);
  f(7) = 0.2L;
  EXPECT_TRUE(CheckOutliersf(f, p, all, 20, 4.0L, isO));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(isO(i), i == 7) << i;
  all(3) = false;
  isO(3) = true;
  CheckOutliersf(f, p, all, 20, 4.0L, isO);
  EXPECT_FALSE(isO(3));
}

TEST(DDRoutines, ResetIxKeepsCoordinates) {
  matrix<int32_t> ix(1, 6, -1);
  ResetIx(ix);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ix(i), i < 3 ? -1 : -2);
  matrix<int32_t> three(1, 3, -1);
  ResetIx(three);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(three(i), -1);
}

// Nodes 10:00, 12:00, 14:00: the interval of an epoch, -1 outside.
TEST(TropoNodes, IntervalLookUp) {
  matrix<mjd> TI(3, 1);
  TI(0) = At(55000, 36000);
  TI(1) = At(55000, 43200);
  TI(2) = At(55000, 50400);
  struct Case {
    long double sec;
    int32_t k;
  } cases[] = {{36000, 0}, {43200, 1}, {50399, 1}, {50400, -1}, {35940, -1}, {36000 - 1e-15L, 0}};
  for (const Case& c : cases) {
    int32_t k = 99;
    GetTropoIndex(At(55000, c.sec), TI, k);
    EXPECT_EQ(k, c.k) << static_cast<double>(c.sec);
  }
  matrix<mjd> one(1, 1);
  one(0) = At(55000, 36000);
  int32_t k = 5;
  GetTropoIndex(At(55000, 36000), one, k);
  EXPECT_EQ(k, -1);
}

// A piece-wise linear function reproduces a straight line between its nodes
// (closed form), with weights summing to 1 and the columns of the interval.
TEST(TropoNodes, InterpolationBetweenNodes) {
  matrix<mjd> TI(3, 1);
  matrix<long double> x(3, 1);
  matrix<int32_t> ix(3, 1);
  for (int32_t i = 0; i < 3; ++i) {
    TI(i) = At(55000, 36000 + 7200 * i);
    x(i) = 0.1L + 0.01L * i;  // m, slope 0.01 m per node interval
    ix(i) = 10 + i;
  }
  const struct {
    long double sec;
    int32_t k;
  } cases[] = {{36000, 0}, {39600, 0}, {43200, 1}, {50000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.sec));
    const NodeWeights w = NodeWeightsAt(At(55000, c.sec), TI);
    ASSERT_EQ(w.k, c.k);
    EXPECT_NEAR(static_cast<double>(w.w1 + w.w2), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(InterpolateNodes(w, x)),
                static_cast<double>(0.1L + 0.01L * (c.sec - 36000) / 7200), 1e-15);
    int32_t col[2] = {-1, -1};
    NodeColumns(w, ix, col);
    EXPECT_EQ(col[0], 10 + c.k);
    EXPECT_EQ(col[1], 11 + c.k);
  }
  const NodeWeights outside = NodeWeightsAt(At(55000, 50400), TI);
  EXPECT_EQ(outside.k, -1);
  EXPECT_EQ(outside.w1, 0.0L);
  EXPECT_EQ(outside.w2, 0.0L);
}

// The node grid: the edge cases of the list, and shifts of one interval or
// more (or negative) reduced to their remainder.
TEST(TropoNodes, NodeEpochs) {
  struct Case {
    long double first, last, interval, shift;
    uint32_t day0;
    long double sec0;
    int32_t n;
  } cases[] = {
      {10 * 3600 + 17 * 60, 13 * 3600 + 59 * 60 + 30, 7200, 0, 55000, 36000, 3},
      {10 * 3600 + 17 * 60, 14 * 3600, 7200, 0, 55000, 36000, 4},
      {600, 7200, 3600, 1800, 54999, 86400 - 1800, 4},  // 23:30 of the day before
      // A shift of one interval and more: the grid of its remainder.
      {10 * 3600 + 17 * 60, 13 * 3600 + 59 * 60 + 30, 7200, 7200 + 600, 55000, 36600, 3},
      {10 * 3600 + 17 * 60, 13 * 3600 + 59 * 60 + 30, 7200, 3 * 7200, 55000, 36000, 3},
      {10 * 3600 + 17 * 60, 13 * 3600 + 59 * 60 + 30, 7200, -600, 55000, 36000 + 6600 - 7200, 4},
  };
  for (const Case& c : cases) {
    matrix<mjd> te;
    int32_t n = 0;
    SetTropoIntervals(At(55000, c.first), At(55000, c.last), c.interval, c.shift, te, n);
    ASSERT_EQ(n, c.n) << static_cast<double>(c.shift);
    ASSERT_EQ(te.NRow(), n);
    EXPECT_EQ(te(0).GetMJDay(), c.day0);
    EXPECT_NEAR(static_cast<double>(te(0).GetSecond()), static_cast<double>(c.sec0), 1e-9);
    // The first epoch is covered: never before the first node.
    EXPECT_TRUE(At(55000, c.first) >= te(0));
    EXPECT_TRUE(te(n - 1) > At(55000, c.last));
    for (int32_t j = 1; j < n; ++j) EXPECT_NEAR(static_cast<double>(te(j) - te(j - 1)), static_cast<double>(c.interval), 1e-9);
  }
}

TEST(TropoNodesDeath, NonPositiveIntervalRefused) {
  matrix<mjd> te;
  int32_t n = 0;
  EXPECT_EXIT(SetTropoIntervals(At(55000, 0), At(55000, 3600), 0.0L, 0.0L, te, n), ::testing::ExitedWithCode(1),
              "TROPOSPHERE NODE INTERVAL MUST BE A POSITIVE NUMBER OF SECONDS!");
}
