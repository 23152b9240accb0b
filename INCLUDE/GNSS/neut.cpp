/*
 * Provides neut arithmetic, tolerant comparison and text input and output over north, east, up and
 * a clock term. Both += and -= include the clock term. Unlike neu, reading applies no unit factor.
 * Printing uses the neutns decimals and widths and scales only the clock term, by UnitT.
 */
#include "GNSS/neut.h"

#include <cmath>
#include <iomanip>

namespace neutns {
uint16_t NDecNE = 4;
uint16_t NDecU = 4;
uint16_t NDecT = 6;
uint16_t WidthNE = 12;
uint16_t WidthU = 10;
uint16_t WidthT = 10;
uint32_t UnitT = 1;
}  // namespace neutns

namespace {
constexpr long double kEqualTol = 1e-14L;
}

neut& neut::operator=(const neut& o) {
  if (this != &o) {
    n = o.n;
    e = o.e;
    u = o.u;
    dt = o.dt;
  }
  return *this;
}

neut& neut::operator+=(const neut& o) {
  n += o.n;
  e += o.e;
  u += o.u;
  dt += o.dt;
  return *this;
}

neut& neut::operator-=(const neut& o) {
  n -= o.n;
  e -= o.e;
  u -= o.u;
  dt -= o.dt;
  return *this;
}

bool neut::operator==(const neut& o) const {
  if (this == &o) return true;
  return std::fabs(n - o.n) < kEqualTol && std::fabs(e - o.e) < kEqualTol && std::fabs(u - o.u) < kEqualTol &&
         std::fabs(dt - o.dt) < kEqualTol;
}

neut operator+(const neut& a, const neut& b) {
  neut r(a);
  r += b;
  return r;
}

neut operator-(const neut& a, const neut& b) {
  neut r(a);
  r -= b;
  return r;
}

std::istream& operator>>(std::istream& is, neut& v) {
  long double n = 0;
  long double e = 0;
  long double u = 0;
  long double dt = 0;
  // All four values must read, or v stays unchanged. They are stored exactly as given.
  if (!(is >> n >> e >> u >> dt)) return is;
  v.Set(n, e, u, dt);
  return is;
}

std::ostream& operator<<(std::ostream& os, const neut& v) {
  os << std::fixed;
  os << std::setprecision(neutns::NDecNE) << std::setw(neutns::WidthNE) << v.GetN() << std::setw(neutns::WidthNE)
     << v.GetE();
  os << std::setprecision(neutns::NDecU) << std::setw(neutns::WidthU) << v.GetU();
  // For example, with UnitT NS and dt 1.5e-9, the clock term prints as 1.500000 under the default
  // 6 decimals.
  os << std::setprecision(neutns::NDecT) << std::setw(neutns::WidthT)
     << v.GetT() * static_cast<long double>(neutns::UnitT);
  return os;
}
