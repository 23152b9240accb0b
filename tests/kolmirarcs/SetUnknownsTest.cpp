// Layout of the unknowns of Kolmir: every column block on a small fixture,
// the inter-system biases by processed systems, the code-bias rules (three
// records, one kind of code), and the zero-sum rows that border the normal
// matrix, checked by solving a bordered system.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArcsState.h"
#include "Kolmir_SetUnknowns.h"
#include "common/ProgramRun.h"

namespace {

using arcstest::Constant;
using arcstest::State;

std::vector<int32_t> Column(const matrix<int32_t>& m) {
  std::vector<int32_t> v;
  for (int32_t i = 0; i < m.NRow(); ++i) v.push_back(m(i));
  return v;
}

// 7 epochs 20 min apart of G01, G02, R05, E11; C1 code biases for GPS and
// GLONASS; G02 has C1 at only two epochs above the mask; three arcs;
// hourly troposphere nodes and gradients on the same nodes.
struct Fixture : State {
  Fixture() : State(Constant(7, {1, 2, 105, 211}), 1200.0f) {
    gc.isGPS = gc.isGLN = gc.isGAL = true;
    gc.isGPSxdcb = gc.isGLNxdcb = true;
    gc.ifC1 = gc.ifL3 = true;
    gc.ifEstTropo = gc.ifEstTropoGrad = true;
    gc.TropoInterval = 3600.0L;
    gc.nTropoGradInt = 0;
    gc.nAmb = 3;
    for (int16_t s : {1, 2, 105, 211})
      for (int32_t k : Records(s)) rnxd.C1(k) = 2.0e7L;
    const std::vector<int32_t> g2 = Records(2);
    for (std::size_t j = 2; j < g2.size(); ++j) rnxd.C1(g2[j]) = 0.0L;
    // Three more records of G02 would count, but lie below the mask or
    // lack a satellite position.
    rnxd.C1(g2[2]) = rnxd.C1(g2[3]) = 2.0e7L;
    gc.ELV(g2[2]) = 0.1L;
    gc.OKSAT(g2[3]) = false;
  }
};

TEST(SetUnknowns, ColumnLayout) {
  Fixture f;
  f.Run(SetUnknowns);
  const MurdelC& gc = f.gc;
  // satList: G01, G02, R05, E11.
  const struct {
    const char* block;
    std::vector<int32_t> got, expected;
  } rows[] = {
      {"coordinates", {gc.ixX, gc.ixY, gc.ixZ}, {0, 1, 2}},
      {"inter-system biases GPS, GLONASS, Galileo", {gc.ixDTsys[0], gc.ixDTsys[1], gc.ixDTsys[2]}, {-1, 3, 4}},
      // G02 two usable records; E11 of a system without code biases.
      {"C1 code biases", Column(gc.ixdcbC1), {5, -1, 6, -1}},
      {"P1 code biases (type not processed)", Column(gc.ixdcbP1), {-1, -1, -1, -1}},
      // Nodes at 0, 1, 2 h and the first node after the last epoch.
      {"zenith delay nodes", Column(gc.ixTropo), {7, 8, 9, 10}},
      {"east gradient nodes", Column(gc.ixTropoGradE), {11, 12, 13, 14}},
      {"north gradient nodes", Column(gc.ixTropoGradN), {15, 16, 17, 18}},
      {"L3 ambiguities", Column(gc.ixAmb), {19, 20, 21}},
      {"counts NXcrd nDTsys NUnkDCB nTropoUnk nTropoUnkGrad nAmb NUnk",
       {gc.NXcrd, gc.nDTsys, gc.NUnkDCB, gc.nTropoUnk, gc.nTropoUnkGrad, gc.nAmb, gc.NUnk},
       {3, 2, 2, 4, 8, 3, 22}},
      {"sizes NFin tall Nc IsUnkOK fl3", {gc.NFin.NRow(), gc.tall.NRow(), gc.Nc.NRow(), gc.IsUnkOK.NRow(), gc.fl3.NRow()},
       {24, 24, 22, 22, 28}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.block);
    EXPECT_EQ(r.got, r.expected);
  }
  for (int32_t i = 0; i < gc.nTropoUnk; ++i) EXPECT_TRUE(gc.TropoGradEpoch(i) == gc.TropoEpoch(i)) << i;
  EXPECT_TRUE(progrun::Has(f.out, "  GNSS inter-system clock biases      :      2  [YES]\n"));
  EXPECT_TRUE(progrun::Has(f.out, "                         C1 DCB       :      2\n"));
  EXPECT_TRUE(progrun::Has(f.out, "                DCB constraints       :      2\n"));
  EXPECT_TRUE(progrun::Has(f.out, "  Number of all unknowns (+clock unk) :     29\n"));
}

// One condition row per system with code biases, with a 1 at each of its
// code-bias columns in both triangles, and nothing else.
TEST(SetUnknowns, ZeroSumRowsBorderTheNormalMatrix) {
  Fixture f;
  f.gc.isGALxdcb = true;  // E11 joins with its own row
  f.Run(SetUnknowns);
  const MurdelC& gc = f.gc;
  ASSERT_EQ(gc.NUnk, 23);
  ASSERT_EQ(gc.ndcbConstr, 3);
  EXPECT_EQ(Column(gc.ixdcbC1), (std::vector<int32_t>{5, -1, 6, 7}));
  const struct {
    int32_t row, col;
  } ones[] = {{23, 5}, {24, 6}, {25, 7}};
  long double sum = 0.0L;
  for (int32_t i = 0; i < gc.NFin.NRow(); ++i)
    for (int32_t j = 0; j < gc.NFin.NCol(); ++j) sum += gc.NFin(i, j);
  EXPECT_DOUBLE_EQ(static_cast<double>(sum), 6.0);
  for (const auto& o : ones) {
    EXPECT_DOUBLE_EQ(static_cast<double>(gc.NFin(o.row, o.col)), 1.0) << o.row;
    EXPECT_DOUBLE_EQ(static_cast<double>(gc.NFin(o.col, o.row)), 1.0) << o.row;
  }
}

// Code biases of one system with a common receiver offset are known only up
// to that offset; the bordered normal equations give the solution whose
// biases sum to zero. Observations y = b_s + c with b = (0.3, -0.1, 0.4),
// c = 2 (m): the bordered solution is b - mean(b), c + mean(b).
TEST(SetUnknowns, ZeroSumRowFixesTheCommonOffset) {
  State s(Constant(5, {1, 2, 3}), 30.0f);
  s.gc.isGPSxdcb = s.gc.ifC1 = true;
  for (int32_t k = 0; k < s.rnxd.GetNObs(); ++k) s.rnxd.C1(k) = 2.0e7L;
  s.Run(SetUnknowns);
  const MurdelC& gc = s.gc;
  ASSERT_EQ(gc.NUnk, 6);
  ASSERT_EQ(gc.ndcbConstr, 1);
  // Unknowns: the coordinates play no part (unit diagonal, zero right side);
  // the offset c takes column 0 here.
  const int32_t n = gc.NUnk + gc.ndcbConstr;
  std::vector<std::vector<long double>> A(n, std::vector<long double>(n + 1, 0.0L));
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) A[i][j] = gc.NFin(i, j);
  const long double b[3] = {0.3L, -0.1L, 0.4L}, c = 2.0L;
  for (int32_t i = 1; i < 3; ++i) A[i][i] = 1.0L;
  for (int32_t j = 0; j < 3; ++j) {
    const int32_t col = gc.ixdcbC1(j);
    const long double y = b[j] + c;
    A[0][0] += 1.0L;
    A[0][col] += 1.0L;
    A[col][0] += 1.0L;
    A[col][col] += 1.0L;
    A[0][n] += y;
    A[col][n] += y;
  }
  // Gauss-Jordan with partial pivoting.
  for (int32_t p = 0; p < n; ++p) {
    int32_t best = p;
    for (int32_t i = p + 1; i < n; ++i)
      if (std::fabs(A[i][p]) > std::fabs(A[best][p])) best = i;
    std::swap(A[p], A[best]);
    ASSERT_GT(std::fabs(A[p][p]), 1e-12L) << p;
    for (int32_t i = 0; i < n; ++i) {
      if (i == p) continue;
      const long double m = A[i][p] / A[p][p];
      for (int32_t j = p; j <= n; ++j) A[i][j] -= m * A[p][j];
    }
  }
  const long double mean = (b[0] + b[1] + b[2]) / 3.0L;
  EXPECT_NEAR(static_cast<double>(A[0][n] / A[0][0]), static_cast<double>(c + mean), 1e-12);
  for (int32_t j = 0; j < 3; ++j) {
    const int32_t col = gc.ixdcbC1(j);
    EXPECT_NEAR(static_cast<double>(A[col][n] / A[col][col]), static_cast<double>(b[j] - mean), 1e-12) << j;
  }
}

TEST(SetUnknowns, InterSystemBiasesByProcessedSystems) {
  const struct {
    bool gps, gln, gal;
    int32_t ix[3], n;
  } rows[] = {
      {true, false, false, {-1, -1, -1}, 0},
      {false, true, true, {-1, -1, 3}, 1},  // GLONASS carries the clock
      {true, false, true, {-1, -1, 3}, 1},
      {true, true, false, {-1, 3, -1}, 1},
      {true, true, true, {-1, 3, 4}, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.gps << r.gln << r.gal);
    State s(Constant(3, {1}), 30.0f);
    s.gc.isGPS = r.gps;
    s.gc.isGLN = r.gln;
    s.gc.isGAL = r.gal;
    s.Run(SetUnknowns);
    EXPECT_EQ(s.gc.nDTsys, r.n);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.gc.ixDTsys[i], r.ix[i]) << i;
    EXPECT_EQ(s.gc.NUnk, 3 + r.n);
    EXPECT_EQ(s.gc.NFin.NRow(), 3 + r.n);
  }
}

// A raw code and an ionosphere-free code together: a warning and no code
// bias at all.
TEST(SetUnknowns, RawAndCombinedCodesLeaveNoCodeBias) {
  Fixture f;
  f.gc.ifPc3 = true;
  for (int32_t k = 0; k < f.rnxd.GetNObs(); ++k) f.rnxd.PC3(k) = 2.0e7L;
  f.Run(SetUnknowns);
  EXPECT_TRUE(progrun::Has(f.err, "COMBINED OBSERVATION PROCESSING (RAW AND LIN. COMBS) -> DCB VALUES UNKONWNS UNSET!"));
  EXPECT_EQ(f.gc.NUnkDCB, 0);
  EXPECT_EQ(f.gc.ndcbConstr, 0);
  EXPECT_FALSE(f.gc.isdcbC1 || f.gc.isdcbPc3);
  EXPECT_EQ(f.gc.NFin.NRow(), f.gc.NUnk);
  EXPECT_EQ(Column(f.gc.ixTropo).front(), 5);
}

}  // namespace
