#ifndef GNSS_NEU_H
#define GNSS_NEU_H

// Local topocentric vector north, east, up: antenna eccentricities, tide
// displacements, local baseline components.

#include <cstdint>
#include <istream>
#include <ostream>

// Process-wide print and read settings of neu; writers set them and they stay.
namespace neuns {
extern uint16_t NDecNE;     // decimals of north and east
extern uint16_t NDecU;      // decimals of up
extern uint16_t WidthNE;    // field width of north and east
extern uint16_t WidthU;     // field width of up
extern uint16_t Unit;       // length unit factor (1 = m)
extern uint16_t PrintType;  // RINEX: u, e, n order; NORINEX: n, e, u
enum : int32_t { MM = 1000, CM = 100, M = 1, KM = 1000, RINEX = 0, NORINEX = 1 };
}  // namespace neuns

class neu {
 public:
  neu() = default;
  neu(long double n, long double e, long double u) : n(n), e(e), u(u) {}
  neu(const neu& o) = default;
  neu& operator=(const neu& o);
  ~neu() = default;

  long double GetN() const { return n; }
  long double GetE() const { return e; }
  long double GetU() const { return u; }
  void SetN(long double v) { n = v; }
  void SetE(long double v) { e = v; }
  void SetU(long double v) { u = v; }
  void Set(long double N, long double E, long double U) {
    n = N;
    e = E;
    u = U;
  }

  neu& operator+=(const neu& o);
  neu& operator-=(const neu& o);
  neu& operator/=(long double k);
  // Tolerant equality: every component within 1e-14.
  bool operator==(const neu& o) const;
  bool operator!=(const neu& o) const { return !(*this == o); }

  // Euclidean length, in the unit of the components.
  long double GetLength() const;

 private:
  long double n = 0;  // north, m
  long double e = 0;  // east, m
  long double u = 0;  // up, m
};

neu operator+(const neu& a, const neu& b);
neu operator-(const neu& a, const neu& b);
neu operator*(const neu& a, const long double& k);
neu operator*(const long double& k, const neu& a);
// Component-wise product.
neu ElementP(const neu& a, const neu& b);
// Component-wise square root.
neu sqrt(const neu& a);

std::istream& operator>>(std::istream& is, neu& v);
std::ostream& operator<<(std::ostream& os, const neu& v);

#endif
