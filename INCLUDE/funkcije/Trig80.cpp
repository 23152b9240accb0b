#include "funkcije/Trig80.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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
// Adding 1.5 * 2^63 rounds to an integer: the unit of the sum is 1.
constexpr long double kShifter = 0xcp60L;

// Taylor coefficients (-1)^n / (2n+1)! from 1/3! to 1/19!, and
// (-1)^n / (2n)! from 1/4! to 1/20!, rounded to 64 bits: on |r| <= pi/4
// the first omitted terms are below 2^-70 of the result.
constexpr long double kS[9] = {-0xaaaaaaaaaaaaaaabp-66L, 0x8888888888888889p-70L, -0xd00d00d00d00d00dp-76L,
                               0xb8ef1d2ab6399c7dp-82L,  -0xd7322b3faa271c7fp-89L, 0xb092309d43684be5p-96L,
                               -0xd73f9f399dc0f88fp-104L, 0xca963b81856a5359p-112L, -0x97a4da340a0ab926p-120L};
constexpr long double kC[9] = {0xaaaaaaaaaaaaaaabp-68L,  -0xb60b60b60b60b60bp-73L, 0xd00d00d00d00d00dp-79L,
                               -0x93f27dbbc4fae397p-85L, 0x8f76c77fc6c4bdaap-92L,  -0xc9cba54603e4e906p-100L,
                               0xd73f9f399dc0f88fp-108L, -0xb413c31dcbecbbdep-116L, 0xf2a15d201011283dp-125L};

// c[0] + c[1] z + ... + c[8] z^8, in Estrin's order: short dependency chains.
long double Poly8(const long double (&c)[9], long double z) {
  const long double z2 = z * z;
  const long double z4 = z2 * z2;
  const long double a0 = c[0] + c[1] * z, a1 = c[2] + c[3] * z;
  const long double a2 = c[4] + c[5] * z, a3 = c[6] + c[7] * z;
  return (a0 + a1 * z2) + (a2 + a3 * z2) * z4 + c[8] * (z4 * z4);
}

// sin(hi + lo) and cos(hi + lo) for |hi| <= about pi/4, lo below half a unit
// of hi: the small terms are summed first and added to the leading one in a
// single rounding.
long double SinKernel(long double hi, long double lo) {
  if (hi == 0.0L && lo == 0.0L) return hi;  // keeps the sign of zero
  const long double z = hi * hi;
  return hi + (hi * z * Poly8(kS, z) + lo * (1.0L - 0.5L * z));
}

long double CosKernel(long double hi, long double lo) {
  const long double z = hi * hi;
  const long double hz = 0.5L * z;
  const long double w = 1.0L - hz;
  // (1 - w) - hz is the rounding error of w, exactly.
  return w + (((1.0L - w) - hz) + (z * z * Poly8(kC, z) - lo * hi));
}
}  // namespace

bool Reduce(long double x, Reduced& r) {
  if (!(std::fabs(x) < kMaxK)) return false;  // NaN and infinities included
  if (std::fabs(x) <= kPio4) {
    r.hi = x;
    r.lo = 0.0L;
    r.quadrant = 0;
    return true;
  }
  const long double shifted = x * kTwoOverPi + kShifter;
  const long double k = shifted - kShifter;
  // The 64-bit significand of the shifted sum holds k in its low bits.
  uint64_t significand = 0;
  std::memcpy(&significand, &shifted, sizeof significand);
  const long double t = x - k * kPio2Hi;  // exact
  const long double w = k * kPio2Mid;     // exact
  // Two-sum of t - w: s plus its rounding error e is exactly t - w.
  const long double s = t - w;
  const long double v = s - t;
  const long double e = (t - (s - v)) - (w + v);
  const long double lo = e - k * kPio2Lo;
  r.hi = s + lo;
  r.lo = lo - (r.hi - s);
  r.quadrant = static_cast<int>(significand & 3u);
  return true;
}

long double SinOfReduced(const Reduced& r) {
  switch (r.quadrant & 3) {
    case 0: return SinKernel(r.hi, r.lo);
    case 1: return CosKernel(r.hi, r.lo);
    case 2: return -SinKernel(r.hi, r.lo);
    default: return -CosKernel(r.hi, r.lo);
  }
}

void SinCosOfReduced(const Reduced& r, long double& s, long double& c) {
  const long double sr = SinKernel(r.hi, r.lo), cr = CosKernel(r.hi, r.lo);
  switch (r.quadrant & 3) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
  }
}

long double Sin(long double x) {
  Reduced r;
  if (!Reduce(x, r)) return std::sin(x);
  return SinOfReduced(r);
}

long double Cos(long double x) {
  Reduced r;
  if (!Reduce(x, r)) return std::cos(x);
  // cos x = sin(x + pi/2): one quadrant on.
  ++r.quadrant;
  return SinOfReduced(r);
}

void SinCos(long double x, long double& s, long double& c) {
  Reduced r;
  if (!Reduce(x, r)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  SinCosOfReduced(r, s, c);
}

}  // namespace trig80
