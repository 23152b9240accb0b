/*
 * Fits a weighted polynomial to one arc's code differences from the points within maxFitDiff, with
 * the degree taken from the arc length. Every point, including those left out of the fit, is then
 * flagged by its standardized residual.
 */
#include "GNSSf2/CodeArcFilter.h"

#include <cmath>

#include "GNSSf2/GNSS_PolyNormalSystem.h"
#include "GNSSf2/StationGeometry.h"
#include "matrix/chr.h"

int32_t CodeArcDegree(long double hours, const CodeArcLimits& lim) {
  // With the default limits, 0.5 h gives degree 0, 3 h gives 1 and 6 h gives 2.
  return hours <= lim.degree0Hours ? 0 : hours <= lim.degree1Hours ? 1 : 2;
}

std::vector<bool> FitCodeArc(CodeArc& arc, long double hours, const std::vector<CodeDiffPoint>& pts,
                             const CodeArcLimits& lim) {
  std::vector<bool> outlier(pts.size(), false);
  const int32_t r = CodeArcDegree(hours, lim);
  arc.degree = r;
  arc.nFit = 0;
  arc.nOut = 0;

  matrix<long double> N(r + 1, r + 1), t(r + 1, 1);
  long double fpf = 0.0L;  // m^2
  int32_t n = 0;
  for (const CodeDiffPoint& q : pts) {
    if (std::fabs(q.y) > lim.maxFitDiff) continue;
    UpdateNormalSystem(q.x, q.y, q.p, r, N, t, fpf);
    ++n;
  }
  // With fewer fitted points than unknowns, nFit stays 0 and no point is flagged.
  if (n <= r) return outlier;

  chr<long double> ch;
  ch.dcmp(N);
  const matrix<long double> X = ch.solve(t);
  const matrix<long double> QX = ch.inv();
  long double vtpv = fpf;  // m^2
  // The weighted residual square sum comes from fpf - t'X, so residuals need not be formed.
  for (int32_t i = 0; i <= r; ++i) vtpv -= t(i) * X(i);
  arc.nFit = n;
  // Without redundancy nothing can be tested.
  if (n == r + 1) return outlier;
  // The divisor is the redundancy n minus the r + 1 unknowns.
  const long double s02 = vtpv / static_cast<long double>(n - r - 1);  // m^2

  for (std::size_t j = 0; j < pts.size(); ++j) {
    const CodeDiffPoint& q = pts[j];
    const long double v = GetResidual(q.y, q.x, X, r);
    const long double qv = GetResidualQ(q.p, q.x, QX, r);
    const long double w = v / std::sqrt(s02 * qv);
    if (std::fabs(w) > lim.outlierThres) {
      outlier[j] = true;
      ++arc.nOut;
    }
  }
  return outlier;
}

// Elevations below minElev are raised to minElev before weighting.
long double CodeDiffWeight(long double e, long double minElev) { return ElevationWeight(e < minElev ? minElev : e); }
