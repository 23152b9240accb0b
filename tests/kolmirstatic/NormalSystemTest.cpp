// The clock-eliminated normal equations of the static solution against the
// full least-squares problem with the epoch clocks as ordinary unknowns,
// solved here on its own; and the residual cofactor of the outlier check
// against Q_ll - a Qxx a' formed from the full inverse.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Kolmir_ProcStatic.h"
#include "Kolmir_ResCheck.h"
#include "matrix/lur.h"
#include "matrix/matrix.h"

namespace {

// Deterministic values in [-1, 1).
struct Lcg {
  uint64_t s = 12345;
  long double Next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<long double>((s >> 11) % 2000000) / 1000000.0L - 1.0L;
  }
};

struct Obs {
  int32_t epoch;
  long double B[kNSlots];
  int32_t iB[kNSlots];
  long double f, p;
};

constexpr int32_t kUnk = 6;
constexpr int32_t kEpochs = 5;  // epoch 2 has no observation

std::vector<Obs> MakeProblem() {
  Lcg r;
  std::vector<Obs> obs;
  for (int32_t e = 0; e < kEpochs; ++e) {
    if (e == 2) continue;
    for (int32_t j = 0; j < 5; ++j) {
      Obs o{};
      o.epoch = e;
      for (int32_t s = 0; s < kNSlots; ++s) o.iB[s] = -1;
      for (int32_t s = 0; s < 3; ++s) {
        o.B[s] = r.Next();
        o.iB[s] = s;
      }
      // Two phase-like observations with an ambiguity each, three code-like
      // ones without (else ambiguities and clocks are not separable), one
      // troposphere-like column shared by all.
      if (j < 2) {
        o.B[5] = -1.0L;
        o.iB[5] = 3 + j;
      }
      o.B[6] = -0.5L - 0.5L * r.Next() * r.Next();
      o.iB[6] = 5;
      o.f = 3.0L * r.Next();
      o.p = 1.0L + 0.5L * r.Next();
      obs.push_back(o);
    }
  }
  return obs;
}

}  // namespace

TEST(NormalSystemTest, ClockEliminationEqualsFullLeastSquares) {
  const std::vector<Obs> obs = MakeProblem();

  // The step's way: per observation, per epoch elimination, reduced solve.
  matrix<long double> Nc(kUnk, kUnk, 0.0L), Nt(kUnk, kUnk, 0.0L), tc(kUnk, 1, 0.0L), tt(kUnk, 1, 0.0L);
  ClockRows clk;
  clk.Reset(kEpochs, kUnk);
  long double fTf = 0.0L;
  for (int32_t e = 0; e < kEpochs; ++e) {
    for (const Obs& o : obs)
      if (o.epoch == e) {
        SetCRDNormalSystem(Nc, tc, o.B, o.f, o.p, o.iB, clk, e);
        fTf += o.f * o.f * o.p;
      }
    clk.Close(e);
    SetElimNormalSystem(Nt, tt, clk, e);
  }
  matrix<long double> NFin(kUnk, kUnk, 0.0L), tall(kUnk, 1, 0.0L);
  matrix<bool> ok(kUnk, 1, false);
  int32_t nUndef = -1;
  ReduceNormalSystem(Nc, Nt, tc, tt, NFin, tall, ok, nUndef);
  EXPECT_EQ(nUndef, 0);
  lur<long double> lu;
  lu.dcmp(NFin);
  const matrix<long double> x = lu.solve(tall);
  const matrix<long double> Qxx = lu.inv();
  matrix<long double> dt(kEpochs, 1, 0.0L);
  int32_t nClk = 0;
  long double xtc = 0.0L;
  for (int32_t k = 0; k < kUnk; ++k) xtc += tall(k) * x(k);
  const long double vtPv = fTf - xtc - BackSubstituteClocks(clk, x, dt, nClk);
  const int32_t nObs = static_cast<int32_t>(obs.size());
  EXPECT_EQ(nClk, kEpochs - 1);
  const int32_t redundancy = nObs - kUnk - nClk;

  // The full problem: kUnk unknowns and one clock column per observed epoch
  // (coefficient -1), normal equations formed from the dense design matrix.
  const int32_t nAll = kUnk + kEpochs - 1;
  auto clockCol = [](int32_t e) { return kUnk + (e < 2 ? e : e - 1); };
  matrix<long double> A(nObs, nAll, 0.0L);
  for (int32_t i = 0; i < nObs; ++i) {
    const Obs& o = obs[static_cast<std::size_t>(i)];
    for (int32_t s = 0; s < kNSlots; ++s)
      if (o.iB[s] >= 0) A(i, o.iB[s]) += o.B[s];
    A(i, clockCol(o.epoch)) = -1.0L;
  }
  matrix<long double> N(nAll, nAll, 0.0L), t(nAll, 1, 0.0L);
  for (int32_t i = 0; i < nObs; ++i) {
    const Obs& o = obs[static_cast<std::size_t>(i)];
    for (int32_t a = 0; a < nAll; ++a) {
      t(a) += A(i, a) * o.p * o.f;
      for (int32_t b = 0; b < nAll; ++b) N(a, b) += A(i, a) * o.p * A(i, b);
    }
  }
  lur<long double> full;
  full.dcmp(N);
  const matrix<long double> xf = full.solve(t);
  const matrix<long double> Qf = full.inv();
  long double vtPvFull = 0.0L;
  for (int32_t i = 0; i < nObs; ++i) {
    long double v = -obs[static_cast<std::size_t>(i)].f;
    for (int32_t a = 0; a < nAll; ++a) v += A(i, a) * xf(a);
    vtPvFull += v * v * obs[static_cast<std::size_t>(i)].p;
  }

  for (int32_t k = 0; k < kUnk; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(x(k), xf(k), 1e-12L);
    for (int32_t j = 0; j < kUnk; ++j) EXPECT_NEAR(Qxx(k, j), Qf(k, j), 1e-12L);
  }
  for (int32_t e = 0; e < kEpochs; ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(dt(e), e == 2 ? 0.0L : xf(clockCol(e)), 1e-12L);
  }
  EXPECT_NEAR(vtPv, vtPvFull, 1e-12L);
  EXPECT_GT(vtPvFull, 1.0L);
  EXPECT_EQ(redundancy, nObs - nAll);

  // Residual cofactor of every observation without its clock: 1/p - a Qxx a'.
  matrix<long double> mB(nObs, kNSlots, 0.0L);
  matrix<int32_t> mIB(nObs, kNSlots, -1);
  for (int32_t i = 0; i < nObs; ++i)
    for (int32_t s = 0; s < kNSlots; ++s) {
      mB(i, s) = obs[static_cast<std::size_t>(i)].B[s];
      mIB(i, s) = obs[static_cast<std::size_t>(i)].iB[s];
    }
  for (int32_t i = 0; i < nObs; ++i) {
    long double aQa = 0.0L;
    for (int32_t a = 0; a < kUnk; ++a)
      for (int32_t b = 0; b < kUnk; ++b) aQa += A(i, a) * Qf(a, b) * A(i, b);
    const long double p = obs[static_cast<std::size_t>(i)].p;
    EXPECT_NEAR(GetQVV(mB, mIB, Qxx, i, p), 1.0L / p - aQa, 1e-12L) << i;
  }
}

TEST(NormalSystemTest, UnobservedUnknownIsUndeterminedNotSingular) {
  matrix<long double> Nc(2, 2, 0.0L), Nt(2, 2, 0.0L), tc(2, 1, 0.0L), tt(2, 1, 0.0L);
  Nc(0, 0) = 4.0L;
  tc(0) = 2.0L;
  matrix<long double> NFin(2, 2, 0.0L), tall(2, 1, 0.0L);
  matrix<bool> ok(2, 1, false);
  int32_t nUndef = 0;
  ReduceNormalSystem(Nc, Nt, tc, tt, NFin, tall, ok, nUndef);
  EXPECT_EQ(nUndef, 1);
  EXPECT_TRUE(ok(0));
  EXPECT_FALSE(ok(1));
  lur<long double> lu;
  lu.dcmp(NFin);
  const matrix<long double> x = lu.solve(tall);
  EXPECT_NEAR(x(0), 0.5L, 1e-18L);
  EXPECT_EQ(x(1), 0.0L);
}

TEST(NormalSystemTest, DcbIndexOfSatelliteList) {
  matrix<short> list(3, 1);
  list(0) = 3;
  list(1) = 7;
  list(2) = 105;
  matrix<int32_t> ix(3, 1);
  ix(0) = 4;
  ix(1) = -1;
  ix(2) = 6;
  const struct {
    int16_t prn;
    int32_t ix, k;
  } rows[] = {{3, 4, 0}, {7, -1, 1}, {105, 6, 2}, {9, -1, 3}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.prn);
    int32_t c = 99, k = 99;
    GetIndexSatDCB(r.prn, list, ix, 3, c, k);
    EXPECT_EQ(c, r.ix);
    EXPECT_EQ(k, r.k);
  }
}
