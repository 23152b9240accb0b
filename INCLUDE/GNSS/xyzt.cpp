/*
 * Provides xyzt, a position with a clock term dt. Both += and -= include dt, but *= and /= scale
 * only the position. Rotations keep dt unchanged and use std::cos and std::sin. The unit vector
 * comes with dt 0. Reading and printing depend on the process-wide xyztns settings. The position
 * is scaled by Unit, the clock term is divided by UnitT when read and multiplied by it when
 * printed, and it is printed only when PrintTime is 1.
 */
#include "GNSS/xyzt.h"

#include <cmath>
#include <iomanip>

namespace xyztns {
uint16_t NDec = 4;
uint16_t NDecT = 6;
uint16_t Width = 14;
uint16_t WidthT = 12;
uint16_t PrintTime = 1;
long double Unit = 1;
long double UnitT = 1;
}  // namespace xyztns

namespace {
constexpr long double kEqualTol = 1e-14L;

// Printed value of a length held in metres: centimetres are multiplied out,
// any other factor divides.
long double ToPrintUnit(long double v) {
  // Only Unit 100 multiplies. For example, 1000 m prints as 100000 with Unit 100, and as 1 with
  // Unit 1000.
  if (xyztns::Unit == 100) return v * xyztns::Unit;
  return v / xyztns::Unit;
}
}  // namespace

xyzt& xyzt::operator=(const xyzt& o) {
  if (this != &o) {
    x = o.x;
    y = o.y;
    z = o.z;
    dt = o.dt;
  }
  return *this;
}

xyzt& xyzt::operator+=(const xyzt& o) {
  x += o.x;
  y += o.y;
  z += o.z;
  dt += o.dt;
  return *this;
}

xyzt& xyzt::operator-=(const xyzt& o) {
  x -= o.x;
  y -= o.y;
  z -= o.z;
  dt -= o.dt;
  return *this;
}

// dt is left unchanged.
xyzt& xyzt::operator*=(long double k) {
  x *= k;
  y *= k;
  z *= k;
  return *this;
}

xyzt& xyzt::operator/=(long double k) {
  x /= k;
  y /= k;
  z /= k;
  return *this;
}

bool xyzt::operator==(const xyzt& o) const {
  if (this == &o) return true;
  return std::fabs(x - o.x) < kEqualTol && std::fabs(y - o.y) < kEqualTol && std::fabs(z - o.z) < kEqualTol &&
         std::fabs(dt - o.dt) < kEqualTol;
}

long double xyzt::GetLength() const { return std::sqrt(x * x + y * y + z * z); }

// This is the same scaled normalisation as for xyz. The zero vector gives the default xyzt, with
// dt 0 as well.
xyzt xyzt::GetUnitVector(long double sign) const {
  const long double sx = x * 1e-6L;
  const long double sy = y * 1e-6L;
  const long double sz = z * 1e-6L;
  const long double len = std::sqrt(sx * sx + sy * sy + sz * sz);
  if (len == 0) return xyzt();
  return xyzt(sign * sx / len, sign * sy / len, sign * sz / len, 0);
}

xyzt xyzt::RotateX(long double a) const {
  const long double c = std::cos(a);
  const long double s = std::sin(a);
  return xyzt(x, y * c - z * s, y * s + z * c, dt);
}

xyzt xyzt::RotateY(long double a) const {
  const long double c = std::cos(a);
  const long double s = std::sin(a);
  return xyzt(x * c + z * s, y, -x * s + z * c, dt);
}

xyzt xyzt::RotateZ(long double a) const {
  const long double c = std::cos(a);
  const long double s = std::sin(a);
  return xyzt(x * c - y * s, x * s + y * c, z, dt);
}

xyzt operator+(const xyzt& a, const xyzt& b) {
  xyzt r(a);
  r += b;
  return r;
}

xyzt operator-(const xyzt& a, const xyzt& b) {
  xyzt r(a);
  r -= b;
  return r;
}

std::istream& operator>>(std::istream& is, xyzt& v) {
  long double x = 0;
  long double y = 0;
  long double z = 0;
  long double dt = 0;
  // All four values must read, or v stays unchanged.
  if (!(is >> x >> y >> z >> dt)) return is;
  // Position as for xyz: centimetres are divided back, other factors multiply.
  if (xyztns::Unit == 100) {
    x /= 100;
    y /= 100;
    z /= 100;
  } else {
    x *= xyztns::Unit;
    y *= xyztns::Unit;
    z *= xyztns::Unit;
  }
  // For example, with UnitT 1e9, input 1500 stores 1.5e-6 s, and printing multiplies it back to
  // 1500.000000.
  v.Set(x, y, z, dt / xyztns::UnitT);
  return is;
}

std::ostream& operator<<(std::ostream& os, const xyzt& v) {
  os << std::fixed << std::setprecision(xyztns::NDec);
  os << std::setw(xyztns::Width) << ToPrintUnit(v.GetX());
  os << std::setw(xyztns::Width) << ToPrintUnit(v.GetY());
  os << std::setw(xyztns::Width) << ToPrintUnit(v.GetZ());
  // With any other PrintTime value, only x, y and z are written.
  if (xyztns::PrintTime == 1) {
    os << std::setprecision(xyztns::NDecT) << std::setw(xyztns::WidthT) << v.GetT() * xyztns::UnitT;
  }
  return os;
}
