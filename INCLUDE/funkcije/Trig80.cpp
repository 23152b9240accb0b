#include "funkcije/Trig80.h"

#include <cmath>

namespace trig80 {
namespace {
// pi/2 in three parts: 32 + 32 significant bits (so k times either is exact
// for |k| < 2^32) and the next 64 bits rounded.
constexpr long double kPio2Hi = 0xc90fdaa2p-31L;
constexpr long double kPio2Mid = 0x85a308d3p-65L;
constexpr long double kPio2Lo = 0x98cc51701b839a25p-132L;
constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;
constexpr long double kPio4 = 0xc90fdaa22168c235p-64L;
constexpr long double kMaxK = 2147483648.0L;  // 2^31

// sin(hi + lo) and cos(hi + lo) from sin hi and cos hi: lo is below half a
// unit of hi, so its first-order term is all that reaches the result.
long double SinOf(long double s, long double c, long double lo) { return s + lo * c; }
long double CosOf(long double s, long double c, long double lo) { return c - lo * s; }

// Low-order series, good to a few percent of lo's term, for the one of the
// two functions a caller did not ask for.
long double ApproxCos(long double h) {
  const long double h2 = h * h;
  return 1.0L - h2 * (0.5L - h2 / 24.0L);
}
long double ApproxSin(long double h) { return h * (1.0L - h * h / 6.0L); }
}  // namespace

bool Reduce(long double x, Reduced& r) {
  if (!std::isfinite(x)) return false;
  const long double k = std::rint(x * kTwoOverPi);
  if (std::fabs(k) >= kMaxK) return false;
  const long double t = x - k * kPio2Hi;  // exact
  const long double w = k * kPio2Mid;     // exact
  // Two-sum of t - w: s plus its rounding error e is exactly t - w.
  const long double s = t - w;
  const long double v = s - t;
  const long double e = (t - (s - v)) - (w + v);
  const long double lo = e - k * kPio2Lo;
  r.hi = s + lo;
  r.lo = lo - (r.hi - s);
  r.quadrant = static_cast<int>(static_cast<long long>(k) & 3);
  return true;
}

long double Sin(long double x) {
  Reduced r;
  if (std::fabs(x) <= kPio4 || !Reduce(x, r)) return std::sin(x);
  switch (r.quadrant) {
    case 0: return SinOf(std::sin(r.hi), ApproxCos(r.hi), r.lo);
    case 1: return CosOf(ApproxSin(r.hi), std::cos(r.hi), r.lo);
    case 2: return -SinOf(std::sin(r.hi), ApproxCos(r.hi), r.lo);
    default: return -CosOf(ApproxSin(r.hi), std::cos(r.hi), r.lo);
  }
}

long double Cos(long double x) {
  Reduced r;
  if (std::fabs(x) <= kPio4 || !Reduce(x, r)) return std::cos(x);
  switch (r.quadrant) {
    case 0: return CosOf(ApproxSin(r.hi), std::cos(r.hi), r.lo);
    case 1: return -SinOf(std::sin(r.hi), ApproxCos(r.hi), r.lo);
    case 2: return -CosOf(ApproxSin(r.hi), std::cos(r.hi), r.lo);
    default: return SinOf(std::sin(r.hi), ApproxCos(r.hi), r.lo);
  }
}

void SinCos(long double x, long double& s, long double& c) {
  Reduced r;
  if (std::fabs(x) <= kPio4 || !Reduce(x, r)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  const long double sh = std::sin(r.hi), ch = std::cos(r.hi);
  const long double sr = SinOf(sh, ch, r.lo), cr = CosOf(sh, ch, r.lo);
  switch (r.quadrant) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
  }
}

}  // namespace trig80
