/*
 * Provides xyz arithmetic, mixed forms with xyzt (which use only the position and drop the clock
 * term), scalar and vector products, rotations and text input and output. Rotations get sine and
 * cosine together from trig80::SinCos. Reading and printing depend on the process-wide xyzns
 * settings Unit, NDec and Width, so changing them affects every later read and print. The defaults
 * are 4 decimals, width 14 and metres. Equality is absolute within 1e-14 per component.
 */
#include "GNSS/xyz.h"

#include <cmath>
#include <iomanip>

#include "funkcije/Trig80.h"

namespace xyzns {
uint16_t NDec = 4;
uint16_t NDecT = 6;
uint16_t Width = 14;
uint16_t WidthT = 12;
long double Unit = 1;
long double UnitT = 1;
}  // namespace xyzns

namespace {
constexpr long double kEqualTol = 1e-14L;

// Printed value of a length held in metres: centimetres and millimetres are
// multiplied out, any other factor divides.
long double ToPrintUnit(long double v) {
  // For example, 1.2345 m prints as 123.45 with Unit 100 and as 1234.5 with Unit 1000. With Unit
  // 1, the value is unchanged.
  if (xyzns::Unit == 100 || xyzns::Unit == 1000) return v * xyzns::Unit;
  return v / xyzns::Unit;
}
}  // namespace

xyz& xyz::operator=(const xyz& o) {
  if (this != &o) {
    x = o.x;
    y = o.y;
    z = o.z;
  }
  return *this;
}

// Different types cannot alias, so no self-check is needed here.
xyz& xyz::operator=(const xyzt& o) {
  x = o.GetX();
  y = o.GetY();
  z = o.GetZ();
  return *this;
}

xyz& xyz::operator+=(const xyz& o) {
  x += o.x;
  y += o.y;
  z += o.z;
  return *this;
}

xyz& xyz::operator-=(const xyz& o) {
  x -= o.x;
  y -= o.y;
  z -= o.z;
  return *this;
}

xyz& xyz::operator+=(const xyzt& o) {
  x += o.GetX();
  y += o.GetY();
  z += o.GetZ();
  return *this;
}

xyz& xyz::operator-=(const xyzt& o) {
  x -= o.GetX();
  y -= o.GetY();
  z -= o.GetZ();
  return *this;
}

xyz& xyz::operator*=(long double k) {
  x *= k;
  y *= k;
  z *= k;
  return *this;
}

xyz& xyz::operator/=(long double k) {
  x /= k;
  y /= k;
  z /= k;
  return *this;
}

bool xyz::operator==(const xyz& o) const {
  if (this == &o) return true;
  return std::fabs(x - o.x) < kEqualTol && std::fabs(y - o.y) < kEqualTol && std::fabs(z - o.z) < kEqualTol;
}

long double xyz::GetLength() const { return std::sqrt(x * x + y * y + z * z); }

// For example, (3, 0, 4) scales to (3e-6, 0, 4e-6) with length 5e-6, giving (0.6, 0, 0.8) for sign
// +1.
xyz xyz::GetUnitVector(long double sign) const {
  const long double sx = x * 1e-6L;
  const long double sy = y * 1e-6L;
  const long double sz = z * 1e-6L;
  const long double len = std::sqrt(sx * sx + sy * sy + sz * sz);
  if (len == 0) return xyz();
  return xyz(sign * sx / len, sign * sy / len, sign * sz / len);
}

// The vector turns counter-clockwise seen from +x: RotateX(pi/2) maps (0, 1, 0) to (0, 0, 1).
xyz xyz::RotateX(long double a) const {
  long double s, c;
  trig80::SinCos(a, s, c);
  return xyz(x, y * c - z * s, y * s + z * c);
}

// RotateY(pi/2) maps (0, 0, 1) to (1, 0, 0).
xyz xyz::RotateY(long double a) const {
  long double s, c;
  trig80::SinCos(a, s, c);
  return xyz(x * c + z * s, y, -x * s + z * c);
}

// RotateZ(pi/2) maps (1, 0, 0) to (0, 1, 0).
xyz xyz::RotateZ(long double a) const {
  long double s, c;
  trig80::SinCos(a, s, c);
  return xyz(x * c - y * s, x * s + y * c, z);
}

xyz operator+(const xyz& a, const xyz& b) {
  xyz r(a);
  r += b;
  return r;
}

xyz operator-(const xyz& a, const xyz& b) {
  xyz r(a);
  r -= b;
  return r;
}

xyz operator+(const xyz& a, const xyzt& b) {
  xyz r(a);
  r += b;
  return r;
}

// Assigning through operator=(const xyzt&) takes the position part, and the clock term is dropped
// before the addition.
xyz operator+(const xyzt& a, const xyz& b) {
  xyz r;
  r = a;
  r += b;
  return r;
}

xyz operator-(const xyz& a, const xyzt& b) {
  xyz r(a);
  r -= b;
  return r;
}

xyz operator-(const xyzt& a, const xyz& b) {
  xyz r;
  r = a;
  r -= b;
  return r;
}

xyz operator*(const xyz& a, const long double& k) { return xyz(a.GetX() * k, a.GetY() * k, a.GetZ() * k); }

xyz operator*(const long double& k, const xyz& a) { return a * k; }

// This is the dot product. For example, (1, 2, 3) * (4, 5, 6) = 32.
long double operator*(const xyz& a, const xyz& b) {
  return a.GetX() * b.GetX() + a.GetY() * b.GetY() + a.GetZ() * b.GetZ();
}

long double operator*(const xyz& a, const xyzt& b) {
  return a.GetX() * b.GetX() + a.GetY() * b.GetY() + a.GetZ() * b.GetZ();
}

// For example, (1, 0, 0) x (0, 1, 0) = (0, 0, 1). The order matters: b x a gives the opposite
// sign.
xyz CrossP(const xyz& a, const xyz& b) {
  return xyz(a.GetY() * b.GetZ() - a.GetZ() * b.GetY(), a.GetZ() * b.GetX() - a.GetX() * b.GetZ(),
             a.GetX() * b.GetY() - a.GetY() * b.GetX());
}

xyz ElementP(const xyz& a, const xyz& b) {
  return xyz(a.GetX() * b.GetX(), a.GetY() * b.GetY(), a.GetZ() * b.GetZ());
}

xyz sqrt(const xyz& a) { return xyz(std::sqrt(a.GetX()), std::sqrt(a.GetY()), std::sqrt(a.GetZ())); }

std::istream& operator>>(std::istream& is, xyz& v) {
  long double x = 0;
  long double y = 0;
  long double z = 0;
  // On a failed read, v keeps its old value, and the stream's fail state reports the error.
  if (!(is >> x >> y >> z)) return is;
  // Centimetres are divided back to metres; any other factor multiplies.
  if (xyzns::Unit == 100) {
    v.Set(x / 100, y / 100, z / 100);
  } else {
    v.Set(x * xyzns::Unit, y * xyzns::Unit, z * xyzns::Unit);
  }
  return is;
}

std::ostream& operator<<(std::ostream& os, const xyz& v) {
  // The fixed format and precision stay set on the stream after return.
  os << std::fixed << std::setprecision(xyzns::NDec);
  os << std::setw(xyzns::Width) << ToPrintUnit(v.GetX());
  os << std::setw(xyzns::Width) << ToPrintUnit(v.GetY());
  os << std::setw(xyzns::Width) << ToPrintUnit(v.GetZ());
  return os;
}
