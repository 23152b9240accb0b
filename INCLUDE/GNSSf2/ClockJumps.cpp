#include "GNSSf2/ClockJumps.h"

#include <algorithm>

namespace clkjumpns {

bool JumpWavelengths(int32_t s, long double& lam1, long double& lam2) {
  if (satsys::IsGPS(s)) {
    lam1 = GPSc::lamb1;
    lam2 = GPSc::lamb2;
    return true;
  }
  if (satsys::IsGLN(s)) {
    lam1 = syscoefns::GlnLamb(s, 0);
    lam2 = syscoefns::GlnLamb(s, 1);
    return true;
  }
  return false;
}

// A clock step moves every satellite alike, so it is taken only when it is
// common to nearly all pairs: the candidate is the median step rounded to
// whole milliseconds, at least two pairs and three quarters of them must lie
// within kMsJumpTol of it, and the step is the mean of those pairs. A phase
// reset of a single satellite (which on some receivers is a whole number of
// milliseconds in both phases) is a cycle slip of that satellite, for the arc
// screening to cut; averaging it over all pairs would turn it into a false
// clock step that shifts the phases of every other satellite.
long double CommonMsJump(std::vector<double>& steps) {
  // m, how far a pair's step may lie from the whole milliseconds
  constexpr double kMsJumpTol = 0.01 * static_cast<double>(kMsRange);
  const std::size_t n = steps.size();
  if (n == 0) return 0.0L;
  std::sort(steps.begin(), steps.end());
  const double median = n % 2 == 1 ? steps[n / 2] : (steps[n / 2 - 1] + steps[n / 2]) / 2.0;
  const long double J0 = std::round(static_cast<long double>(median) / kMsRange);
  if (std::fabs(J0) < 0.1L) return 0.0L;
  double S = 0.0;  // m
  std::size_t nAgree = 0;
  for (double x : steps) {
    if (std::fabs(static_cast<long double>(x) - J0 * kMsRange) <= kMsJumpTol) {
      S += x;
      ++nAgree;
    }
  }
  if (nAgree < 2 || 4 * nAgree < 3 * n) return 0.0L;
  return std::round(static_cast<long double>(S) / static_cast<long double>(nAgree) / kMsRange);
}

}  // namespace clkjumpns
