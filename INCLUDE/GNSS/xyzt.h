#ifndef GNSS_XYZT_H
#define GNSS_XYZT_H

// Cartesian vector with a clock term: satellite positions together with their
// clock offset, as the orbit classes hand them out.

#include <cstdint>
#include <istream>
#include <ostream>

// Process-wide print and read settings of xyzt; writers set them and they stay.
namespace xyztns {
extern uint16_t NDec;       // decimals of x, y, z
extern uint16_t NDecT;      // decimals of the clock term
extern uint16_t Width;      // field width of x, y, z
extern uint16_t WidthT;     // field width of the clock term
extern uint16_t PrintTime;  // 1: print the clock term after the position
extern long double Unit;    // length unit factor of the position (1 = m)
extern long double UnitT;   // unit factor of the clock term (1 = s)
enum : int32_t { CM = 100, M = 1, KM = 1000, S = 1, MS = 1000, MCS = 1000000, NS = 1000000000 };
}  // namespace xyztns

class xyzt {
 public:
  xyzt() = default;
  xyzt(long double x, long double y, long double z, long double dt) : x(x), y(y), z(z), dt(dt) {}
  xyzt(const xyzt& o) = default;
  xyzt& operator=(const xyzt& o);
  ~xyzt() = default;

  long double GetX() const { return x; }
  long double GetY() const { return y; }
  long double GetZ() const { return z; }
  long double GetT() const { return dt; }
  void SetX(long double v) { x = v; }
  void SetY(long double v) { y = v; }
  void SetZ(long double v) { z = v; }
  void SetT(long double v) { dt = v; }
  void Set(long double X, long double Y, long double Z, long double DT) {
    x = X;
    y = Y;
    z = Z;
    dt = DT;
  }

  // All four components, the clock term included.
  xyzt& operator+=(const xyzt& o);
  xyzt& operator-=(const xyzt& o);
  // Scale the position only; the clock term is not a length.
  xyzt& operator*=(long double k);
  xyzt& operator/=(long double k);
  // Tolerant equality: every component (dt too) within 1e-14.
  bool operator==(const xyzt& o) const;
  bool operator!=(const xyzt& o) const { return !(*this == o); }

  // Length of the position part, m.
  long double GetLength() const;
  // sign * position / length, clock term 0; the zero vector gives the zero vector.
  xyzt GetUnitVector(long double sign) const;
  // Position rotated about an axis by a (rad); dt unchanged.
  xyzt RotateX(long double a) const;
  xyzt RotateY(long double a) const;
  xyzt RotateZ(long double a) const;

 private:
  long double x = 0;   // m
  long double y = 0;   // m
  long double z = 0;   // m
  long double dt = 0;  // clock term, s or m as the user decides
};

xyzt operator+(const xyzt& a, const xyzt& b);
xyzt operator-(const xyzt& a, const xyzt& b);

std::istream& operator>>(std::istream& is, xyzt& v);
std::ostream& operator<<(std::ostream& os, const xyzt& v);

#endif
