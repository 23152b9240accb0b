/*
 * Computes a two-pass weighted mean. Running weighted sums give a first mean and a variance of
 * unit weight, each value is tested against them, and the accepted values are summed again for the
 * final mean, residual sum and deviation.
 */
#include "GNSSf2/GNSS_WeightedMeanOutliers.h"

#include <cmath>
#include <limits>

namespace {

struct Sums {
  long double S = 0;    // sum of weights
  long double Sl = 0;   // m
  long double Sll = 0;  // m^2
  int32_t n = 0;
  void Add(long double p, long double l) {
    S += p;
    Sl += p * l;
    Sll += p * l * l;
    ++n;
  }
  long double VV() const { return Sll - Sl * Sl / S; }  // m^2
};

}  // namespace

long double OutlierMean::RefSigma() const { return std::sqrt(vv / (nAccepted - 1)); }

OutlierMean WeightedMeanOutliers(const std::vector<WeightedValue>& values, long double threshold,
                                 long double fitBound) {
  Sums s1;
  long double x1 = 0.0L;  // m, first value of the first mean
  for (const WeightedValue& v : values) {
    if (std::fabs(v.l) > fitBound) continue;
    if (s1.n == 0) x1 = v.l;
    // Sums are shifted by the first value inside the bound; values 100.2 and 100.4 enter as 0 and
    // 0.2.
    s1.Add(v.p, v.l - x1);
  }
  OutlierMean r;
  r.outlier.assign(values.size(), false);
  r.sigma = std::numeric_limits<long double>::quiet_NaN();
  if (s1.n == 0) return r;
  const long double x = x1 + s1.Sl / s1.S;
  const long double q = 1.0L / s1.S;
  // With one value inside the bound this is 0 / 0, so every test is not a number, fails the
  // comparison, and every value is accepted.
  const long double V = s1.VV() / (s1.n - 1);

  // The second sums are shifted by the first value overall, which may lie outside the bound.
  const long double x0 = values.front().l;
  Sums s2;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const WeightedValue& v = values[i];
    const long double w = (x - v.l) / std::sqrt(V * (1.0L / v.p - q));
    if (std::fabs(w) > threshold) {
      r.outlier[i] = true;
      ++r.nOutliers;
      continue;
    }
    s2.Add(v.p, v.l - x0);
  }
  r.nAccepted = s2.n;
  r.sumP = s2.S;
  if (s2.n > 0) {
    r.mean = x0 + s2.Sl / s2.S;
    r.vv = s2.VV();
  }
  // One value has no scatter: its deviation stays unknown rather than 0 / 0.
  r.sigma = s2.n > 1 ? std::sqrt(r.vv / (s2.n - 1) / s2.S) : std::numeric_limits<long double>::quiet_NaN();
  return r;
}
