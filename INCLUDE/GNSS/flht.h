#ifndef GNSS_FLHT_H
#define GNSS_FLHT_H

// Geodetic position with a clock term. Range tests as for flh.

#include <cstdint>
#include <istream>
#include <ostream>

// Process-wide print and read settings of flht; writers set them and they stay.
namespace flhtns {
extern uint16_t NDecFL;   // decimals of latitude and longitude
extern uint16_t NDecH;    // decimals of the height
extern uint16_t NDecT;    // decimals of the clock term
extern uint16_t WidthFL;  // field width of latitude and longitude
extern uint16_t WidthH;   // field width of the height
extern uint16_t WidthT;   // field width of the clock term
extern uint16_t Unit;     // angle form: RAD, DEG, DMS or DMSV
// Unit factor of the printed clock term (1 = s). 32 bits wide so that NS fits.
extern uint32_t UnitT;
enum : int32_t { RAD = 0, DEG = 1, DMS = 2, DMSV = 3, S = 1, MS = 1000, NS = 1000000000 };
}  // namespace flhtns

class flht {
 public:
  flht() = default;
  flht(long double f, long double l, long double h, long double dt);
  flht(const flht& o);
  flht& operator=(const flht& o);
  ~flht() = default;

  long double GetF() const { return f; }
  long double GetL() const { return l; }
  long double GetH() const { return h; }
  long double GetT() const { return dt; }
  void SetF(long double v) { f = v; }
  void SetL(long double v) { l = v; }
  void SetH(long double v) { h = v; }
  void SetT(long double v) { dt = v; }
  void Set(long double F, long double L, long double H, long double DT) {
    f = F;
    l = L;
    h = H;
    dt = DT;
  }

  flht& operator+=(const flht& o);
  flht& operator-=(const flht& o);
  // Tolerant equality: every component (dt too) within 1e-14.
  bool operator==(const flht& o) const;
  bool operator!=(const flht& o) const { return !(*this == o); }

 private:
  void TestPos() const;
  void TestFi() const;
  void TestLa() const;

  long double f = 0;   // latitude, rad
  long double l = 0;   // longitude, rad
  long double h = 0;   // ellipsoidal height, m
  long double dt = 0;  // clock term, s or m as the user decides
};

flht operator+(const flht& a, const flht& b);
flht operator-(const flht& a, const flht& b);

// Reads by flhtns::Unit; no range test.
std::istream& operator>>(std::istream& is, flht& v);
std::ostream& operator<<(std::ostream& os, const flht& v);

#endif
