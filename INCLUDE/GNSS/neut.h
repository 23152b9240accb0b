#ifndef GNSS_NEUT_H
#define GNSS_NEUT_H

// Local north, east, up vector with a clock term.

#include <cstdint>
#include <istream>
#include <ostream>

// Process-wide print settings of neut; writers set them and they stay.
namespace neutns {
extern uint16_t NDecNE;   // decimals of north and east
extern uint16_t NDecU;    // decimals of up
extern uint16_t NDecT;    // decimals of the clock term
extern uint16_t WidthNE;  // field width of north and east
extern uint16_t WidthU;   // field width of up
extern uint16_t WidthT;   // field width of the clock term
// Unit factor of the printed clock term (1 = s). 32 bits wide so that NS fits.
extern uint32_t UnitT;
enum : int32_t { S = 1, MS = 1000, NS = 1000000000 };
}  // namespace neutns

class neut {
 public:
  neut() = default;
  neut(long double n, long double e, long double u, long double dt) : n(n), e(e), u(u), dt(dt) {}
  neut(const neut& o) = default;
  neut& operator=(const neut& o);
  ~neut() = default;

  long double GetN() const { return n; }
  long double GetE() const { return e; }
  long double GetU() const { return u; }
  long double GetT() const { return dt; }
  void SetN(long double v) { n = v; }
  void SetE(long double v) { e = v; }
  void SetU(long double v) { u = v; }
  void SetT(long double v) { dt = v; }
  void Set(long double N, long double E, long double U, long double DT) {
    n = N;
    e = E;
    u = U;
    dt = DT;
  }

  neut& operator+=(const neut& o);
  neut& operator-=(const neut& o);
  // Tolerant equality: every component (dt too) within 1e-14.
  bool operator==(const neut& o) const;
  bool operator!=(const neut& o) const { return !(*this == o); }

 private:
  long double n = 0;   // north, m
  long double e = 0;   // east, m
  long double u = 0;   // up, m
  long double dt = 0;  // clock term, s or m as the user decides
};

neut operator+(const neut& a, const neut& b);
neut operator-(const neut& a, const neut& b);

std::istream& operator>>(std::istream& is, neut& v);
std::ostream& operator<<(std::ostream& os, const neut& v);

#endif
