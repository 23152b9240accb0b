/*
 * Builds and unbuilds weighted normal equations for a polynomial fit, then evaluates residuals and
 * their cofactors from a solved coefficient vector. One shared design row, highest power first,
 * feeds both the sums and the residual functions, so N, t and X keep the same order. Removing an
 * observation runs the same arithmetic with a negative sign.
 */
#include "GNSSf2/GNSS_PolyNormalSystem.h"

namespace {

// The design row of abscissa x for degree r (highest power first); false for
// a degree outside 0-2.
bool DesignRow(long double x, int32_t r, long double a[3]) {
  switch (r) {
    case 0:
      a[0] = 1.0L;
      return true;
    case 1:
      a[0] = x;
      a[1] = 1.0L;
      return true;
    case 2:
      a[0] = x * x;
      a[1] = x;
      a[2] = 1.0L;
      return true;
    default:
      return false;
  }
}

void AddObservation(long double x, long double y, long double p, int32_t r, matrix<long double>& N,
                    matrix<long double>& t, long double& fpf, long double sign) {
  // fpf is summed before the degree check, so an unsupported r still changes it while N and t stay
  // untouched.
  fpf += sign * p * y * y;
  long double a[3];
  if (!DesignRow(x, r, a)) return;
  for (int32_t i = 0; i <= r; ++i) {
    // Only the leading (r+1) x (r+1) block is touched; for example r = 1, x = 2, p = 1 adds 4, 2,
    // 2 and 1 to N.
    for (int32_t j = 0; j <= r; ++j) N(i, j) += sign * p * a[i] * a[j];
    t(i) += sign * p * a[i] * y;
  }
}

}  // namespace

void UpdateNormalSystem(long double x, long double y, long double p, int32_t r, matrix<long double>& N,
                        matrix<long double>& t, long double& fpf) {
  AddObservation(x, y, p, r, N, t, fpf, 1.0L);
}

void ReduceNormalSystem(long double x, long double y, long double p, int32_t r, matrix<long double>& N,
                        matrix<long double>& t, long double& fpf) {
  AddObservation(x, y, p, r, N, t, fpf, -1.0L);
}

long double GetResidual(long double y, long double x, const matrix<long double>& X, int32_t r) {
  long double a[3];
  if (!DesignRow(x, r, a)) return 0.0L;
  long double f = 0.0L;
  for (int32_t i = 0; i <= r; ++i) f += a[i] * X(i);
  return f - y;
}

long double GetResidualQ(long double p, long double x, const matrix<long double>& QX, int32_t r) {
  long double a[3];
  if (!DesignRow(x, r, a)) return 0.0L;
  long double q = 0.0L;
  for (int32_t i = 0; i <= r; ++i)
    for (int32_t j = 0; j <= r; ++j) q += a[i] * QX(i, j) * a[j];
  return 1.0L / p - q;
}
