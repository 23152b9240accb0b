#ifndef GNSS_XYZ_H
#define GNSS_XYZ_H

// Cartesian vector, as a rule Earth-centred Earth-fixed coordinates in metres:
// station positions, satellite-to-station vectors, Sun and Moon directions,
// tide displacements.

#include <cstdint>
#include <istream>
#include <ostream>

#include "GNSS/xyzt.h"

// Process-wide print and read settings of xyz; writers set them and they stay.
namespace xyzns {
extern uint16_t NDec;     // decimals of x, y, z
extern uint16_t NDecT;    // decimals of a time value
extern uint16_t Width;    // field width of x, y, z
extern uint16_t WidthT;   // field width of a time value
extern long double Unit;  // length unit factor (1 = m)
extern long double UnitT; // time unit factor (1 = s)
enum : int32_t { MM = 1000, CM = 100, M = 1, KM = 1000, S = 1, MS = 1000, MCS = 1000000, NS = 1000000000 };
}  // namespace xyzns

class xyz {
 public:
  xyz() = default;
  xyz(long double x, long double y, long double z) : x(x), y(y), z(z) {}
  xyz(const xyz& o) = default;
  xyz& operator=(const xyz& o);
  // Takes the position part of a satellite position; its clock term is dropped.
  xyz& operator=(const xyzt& o);
  ~xyz() = default;

  long double GetX() const { return x; }
  long double GetY() const { return y; }
  long double GetZ() const { return z; }
  void SetX(long double v) { x = v; }
  void SetY(long double v) { y = v; }
  void SetZ(long double v) { z = v; }
  void Set(long double X, long double Y, long double Z) {
    x = X;
    y = Y;
    z = Z;
  }

  xyz& operator+=(const xyz& o);
  xyz& operator-=(const xyz& o);
  xyz& operator+=(const xyzt& o);  // position part only
  xyz& operator-=(const xyzt& o);  // position part only
  xyz& operator*=(long double k);
  xyz& operator/=(long double k);
  // Tolerant equality: every component within 1e-14.
  bool operator==(const xyz& o) const;
  bool operator!=(const xyz& o) const { return !(*this == o); }

  // Euclidean length, in the unit of the components.
  long double GetLength() const;
  // sign * v / |v| (sign +1 or -1), formed on components scaled by 1e-6 so that
  // squares of astronomical distances in metres cannot overflow. The zero
  // vector has no direction; it gives the zero vector.
  xyz GetUnitVector(long double sign) const;
  // The vector rotated about an axis by a (rad), as a new vector.
  xyz RotateX(long double a) const;
  xyz RotateY(long double a) const;
  xyz RotateZ(long double a) const;

 private:
  long double x = 0;  // m
  long double y = 0;  // m
  long double z = 0;  // m
};

xyz operator+(const xyz& a, const xyz& b);
xyz operator-(const xyz& a, const xyz& b);
// Mixed forms with a satellite position: the result is the position-part xyz.
xyz operator+(const xyz& a, const xyzt& b);
xyz operator+(const xyzt& a, const xyz& b);
xyz operator-(const xyz& a, const xyzt& b);
xyz operator-(const xyzt& a, const xyz& b);
xyz operator*(const xyz& a, const long double& k);
xyz operator*(const long double& k, const xyz& a);
// Scalar products.
long double operator*(const xyz& a, const xyz& b);
long double operator*(const xyz& a, const xyzt& b);
// Vector product a x b.
xyz CrossP(const xyz& a, const xyz& b);
// Component-wise product.
xyz ElementP(const xyz& a, const xyz& b);
// Component-wise square root.
xyz sqrt(const xyz& a);

std::istream& operator>>(std::istream& is, xyz& v);
std::ostream& operator<<(std::ostream& os, const xyz& v);

#endif
