#include "GNSS/xyz_flh.h"

#include <cmath>

#include "funkcije/KotnePretvorbe.h"
#include "funkcije/PolmeriUkrivljenosti.h"

namespace {
// Upper bound of the latitude iterations. Each pass gains several digits, so
// a few passes suffice; the bound only stops a last-bit oscillation of the
// extended-precision values from looping for ever.
constexpr int kMaxPasses = 100;
// Extended-precision pi/2: the latitude of a point on the polar axis.
constexpr long double kHalfPiL = kotns::piExt / 2;

// Longitude from the quadrant-corrected arctangent; a point on the polar axis
// has no longitude and gets 0.
long double Longitude(long double x, long double y) {
  if (x == 0 && y == 0) return 0;
  long double l = std::atan(y / x);
  if (x < 0) l = (y > 0) ? l + kotns::pi : l - kotns::pi;
  return l;
}

// Ellipsoidal height of (p, z) above latitude fi. The form
// p cos fi + z sin fi - a^2 / N equals p / cos fi - N, but stays exact near and
// at the poles, where cos fi vanishes.
long double Height(long double p, long double z, long double fi, long double a, long double N) {
  return p * std::cos(fi) + z * std::sin(fi) - a * a / N;
}

// Geodetic latitude and height of (p, z) by the fixed-point iteration on the
// latitude, starting from the geocentric-to-geodetic first guess. withHeight
// adds the height change to the convergence test (clock-term variant).
void LatHeight(long double p, long double z, const elipsoid& el, bool withHeight, long double& fi,
               long double& h) {
  const long double a = el.GetA();
  const long double e = el.GetE();
  const long double e2 = el.GetESQR();
  if (p == 0) {
    // On the polar axis the normal is the axis itself.
    fi = (z < 0) ? -kHalfPiL : kHalfPiL;
    h = std::fabs(z) - el.GetB();
    return;
  }
  fi = std::atan(z / (p * (1 - e) * (1 + e)));
  h = Height(p, z, fi, a, PolmerN(fi, a, e));
  long double change = 0;
  int pass = 0;
  do {
    const long double N = PolmerN(fi, a, e);
    const long double hNew = Height(p, z, fi, a, N);
    const long double fiNew = std::atan(z / (p * (1 - e2 * N / (N + hNew))));
    change = std::fabs(fiNew - fi);
    if (withHeight) change += std::fabs(hNew - h);
    fi = fiNew;
    h = hNew;
  } while (change > 1e-14L && ++pass < kMaxPasses);
}
}  // namespace

xyz flh2xyz(const flh& p, const elipsoid& el) {
  const long double f = p.GetF();
  const long double l = p.GetL();
  const long double h = p.GetH();
  const long double N = PolmerN(f, el.GetA(), el.GetE());
  return xyz((N + h) * std::cos(f) * std::cos(l), (N + h) * std::cos(f) * std::sin(l),
             (N * (1 - el.GetESQR()) + h) * std::sin(f));
}

xyzt flht2xyzt(const flht& p, const elipsoid& el) {
  flh g;
  g.Set(p.GetF(), p.GetL(), p.GetH());
  const xyz c = flh2xyz(g, el);
  return xyzt(c.GetX(), c.GetY(), c.GetZ(), p.GetT());
}

flh xyz2flh(const xyz& p, const elipsoid& el) {
  const long double x = p.GetX();
  const long double y = p.GetY();
  const long double z = p.GetZ();
  long double fi = 0;
  long double h = 0;
  LatHeight(std::sqrt(x * x + y * y), z, el, false, fi, h);
  flh r;
  r.Set(fi, Longitude(x, y), h);
  return r;
}

flht xyzt2flht(const xyzt& p, const elipsoid& el) {
  const long double x = p.GetX();
  const long double y = p.GetY();
  const long double z = p.GetZ();
  long double fi = 0;
  long double h = 0;
  LatHeight(std::sqrt(x * x + y * y), z, el, true, fi, h);
  flht r;
  r.Set(fi, Longitude(x, y), h, p.GetT());
  return r;
}
