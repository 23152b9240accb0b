#include "GNSSf2/GNSS_ArcConnection.h"

#include <cmath>
#include <limits>

#include "matrix/inv.h"
#include "matrix/matrixOperators.h"
#include "PROGINC/ProgramError.h"

namespace {

// Weighted sums of one arc's values, taken relative to its first value x0 so
// that the scatter keeps its digits when the levels of two arcs lie millions
// of metres apart.
struct MeanSums {
  long double Sp = 0, Sl = 0, Sll = 0;  // weights; m; m^2
  int32_t m = 0;
  long double x0 = 0;  // m
  explicit MeanSums(const std::vector<WeightedValue>& v) {
    if (!v.empty()) x0 = v.front().l;
    for (const WeightedValue& u : v) {
      const long double l = u.l - x0;
      Sp += u.p;
      Sl += u.p * l;
      Sll += u.p * l * l;
      ++m;
    }
  }
  long double Mean() const { return Sl / Sp; }  // m, relative to x0
  long double MeanVariance() const {            // m^2
    const long double x = Mean();
    return (Sll / Sp - x * x) / (m - 1);
  }
};

}  // namespace

ArcJump MWJump(const std::vector<WeightedValue>& earlier, const std::vector<WeightedValue>& later, long double lWL) {
  const MeanSums s1(earlier), s2(later);
  ArcJump r;
  r.jump = ((s2.Mean() - s1.Mean()) + (s2.x0 - s1.x0)) / lWL;
  r.sd = std::sqrt(s1.MeanVariance() + s2.MeanVariance()) / lWL;
  return r;
}

void L4Normals::Add(long double tau, long double L4, long double p, bool later) {
  if (!haveX0_[later]) {
    x0_[later] = L4;
    haveX0_[later] = true;
  }
  const long double l = L4 - x0_[later];
  const long double A[4] = {tau * tau, tau, 1.0L, later ? 1.0L : 0.0L};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) N_(r, c) += p * A[r] * A[c];
    t_(r) += p * l * A[r];
  }
  ff_ += p * l * l;
  ++m_;
}

L4Normals::Result L4Normals::Solve() const {
  Result r;
  invns::IsSingular = false;
  const matrix<long double> Qdd = inv(N_);
  r.singular = invns::IsSingular;
  const matrix<long double> X = Qdd * t_;
  long double s0 = ff_;
  for (int i = 0; i < 4; ++i) s0 -= X(i) * t_(i);
  s0 /= (m_ - 4);
  r.jump = X(3) + (x0_[1] - x0_[0]);
  r.sd = std::sqrt(s0 * Qdd(3, 3));
  return r;
}

ArcJump L4Jump(const L4Normals& ne) {
  const L4Normals::Result r = ne.Solve();
  if (r.singular) {
    ProgramWarning(prgutil::PrgName, "PROBLEMS INVERTING MATRIX N - SINGULARITY POSSIBILITY!!!");
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    return {nan, nan};
  }
  return {r.jump, r.sd};
}

SlipFix FixSlip(long double dMW, long double sdMW, long double dL4, long double sdL4, const Wavelengths& w,
                const SlipThresholds& th) {
  SlipFix f;
  // Adding 0 turns a rounded negative zero into zero for the report.
  f.dMWF = std::round(dMW) + 0.0L;
  f.isMWFixed = std::fabs(dMW - f.dMWF) < th.MWth && sdMW < th.sMWth;
  // The rounded wide lane serves also when it was not accepted.
  f.dL2 = (w.l1 * f.dMWF - dL4) / (w.l2 - w.l1);
  f.sdL2 = sdL4 / (w.l2 - w.l1);
  f.dL2F = std::round(f.dL2) + 0.0L;
  f.isL2Fixed = std::fabs(f.dL2 - f.dL2F) < th.L2th && f.sdL2 < th.sL2th && f.isMWFixed;
  f.dL1F = f.dMWF + f.dL2F;
  return f;
}

int32_t MergeConnectedArcs(const matrix<bool>& isFixAmb, matrix<int32_t>& AmbIndex, matrix<int16_t>& AmbSat,
                           const std::vector<matrix<long double>*>& values) {
  const int32_t n = AmbSat.NRow();
  int32_t nNew = 0;
  for (int32_t i = 0; i < n; ++i)
    if (!(i > 0 && isFixAmb(i))) ++nNew;

  matrix<int32_t> index(nNew, 4, 0);
  matrix<int16_t> sats(nNew, 1, 0);
  std::vector<matrix<long double>> x(values.size(), matrix<long double>(nNew, 1, 0.0L));
  int32_t r = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (i > 0 && isFixAmb(i)) {
      // A connected arc extends the row of the arc it was joined to.
      index(r, 2) = AmbIndex(i, 2);
      index(r, 3) += AmbIndex(i, 3);
      continue;
    }
    ++r;
    for (int c = 0; c < 4; ++c) index(r, c) = AmbIndex(i, c);
    sats(r) = AmbSat(i);
    for (std::size_t v = 0; v < values.size(); ++v) x[v](r) = (*values[v])(i);
  }
  AmbIndex = index;
  AmbSat = sats;
  for (std::size_t v = 0; v < values.size(); ++v) *values[v] = x[v];
  return nNew;
}
