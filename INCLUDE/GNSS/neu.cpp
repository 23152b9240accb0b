/*
 * Provides neu arithmetic, tolerant comparison and text input and output. Reading and printing
 * both depend on the process-wide neuns settings, so a change to Unit or PrintType affects every
 * later read and print. The defaults give 4 decimals, widths 12 and 10, metres, and PrintType 1,
 * which is NORINEX (north, east, up order).
 */
#include "GNSS/neu.h"

#include <cmath>
#include <iomanip>

namespace neuns {
uint16_t NDecNE = 4;
uint16_t NDecU = 4;
uint16_t WidthNE = 12;
uint16_t WidthU = 10;
uint16_t Unit = 1;
uint16_t PrintType = 1;
}  // namespace neuns

namespace {
constexpr long double kEqualTol = 1e-14L;

// Printed value of a length held in metres: millimetres and centimetres are
// multiplied out, any other factor divides.
long double ToPrintUnit(long double v) {
  // With Unit 1000, 0.0123 m prints as 12.3. With Unit 1, the value is unchanged.
  if (neuns::Unit == 1000 || neuns::Unit == 100) return v * neuns::Unit;
  return v / neuns::Unit;
}
}  // namespace

neu& neu::operator=(const neu& o) {
  if (this != &o) {
    n = o.n;
    e = o.e;
    u = o.u;
  }
  return *this;
}

neu& neu::operator+=(const neu& o) {
  n += o.n;
  e += o.e;
  u += o.u;
  return *this;
}

neu& neu::operator-=(const neu& o) {
  n -= o.n;
  e -= o.e;
  u -= o.u;
  return *this;
}

neu& neu::operator/=(long double k) {
  n /= k;
  e /= k;
  u /= k;
  return *this;
}

bool neu::operator==(const neu& o) const {
  // The tolerance is absolute, so large components compare equal only if they differ by less than
  // 1e-14.
  if (this == &o) return true;
  return std::fabs(n - o.n) < kEqualTol && std::fabs(e - o.e) < kEqualTol && std::fabs(u - o.u) < kEqualTol;
}

long double neu::GetLength() const { return std::sqrt(n * n + e * e + u * u); }

neu operator+(const neu& a, const neu& b) {
  neu r(a);
  r += b;
  return r;
}

neu operator-(const neu& a, const neu& b) {
  neu r(a);
  r -= b;
  return r;
}

neu operator*(const neu& a, const long double& k) { return neu(a.GetN() * k, a.GetE() * k, a.GetU() * k); }

neu operator*(const long double& k, const neu& a) { return a * k; }

neu ElementP(const neu& a, const neu& b) {
  return neu(a.GetN() * b.GetN(), a.GetE() * b.GetE(), a.GetU() * b.GetU());
}

neu sqrt(const neu& a) { return neu(std::sqrt(a.GetN()), std::sqrt(a.GetE()), std::sqrt(a.GetU())); }

std::istream& operator>>(std::istream& is, neu& v) {
  long double n = 0;
  long double e = 0;
  long double u = 0;
  // On a failed read, v keeps its old value, and the stream's fail state reports the error.
  if (!(is >> n >> e >> u)) return is;
  // Millimetres and centimetres are divided back to metres; other factors multiply.
  const long double k = neuns::Unit;
  // This mirrors ToPrintUnit, so a printed value reads back to the same metres. For example, with
  // Unit 1000, input 12.3 is stored as 0.0123.
  if (neuns::Unit == 1000 || neuns::Unit == 100) {
    v.Set(n / k, e / k, u / k);
  } else {
    v.Set(n * k, e * k, u * k);
  }
  return is;
}

std::ostream& operator<<(std::ostream& os, const neu& v) {
  os << std::fixed;
  // The RINEX layout always uses 4 decimals and width 14, whatever Unit and the neuns widths say.
  // std::fixed stays set on the stream after return.
  if (neuns::PrintType == neuns::RINEX) {
    // RINEX antenna-delta order: up, east, north, in metres.
    os << std::setprecision(4) << std::setw(14) << v.GetU() << std::setw(14) << v.GetE() << std::setw(14)
       << v.GetN();
    return os;
  }
  os << std::setprecision(neuns::NDecNE) << std::setw(neuns::WidthNE) << ToPrintUnit(v.GetN())
     << std::setw(neuns::WidthNE) << ToPrintUnit(v.GetE());
  os << std::setprecision(neuns::NDecU) << std::setw(neuns::WidthU) << ToPrintUnit(v.GetU());
  return os;
}
