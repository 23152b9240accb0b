/*
 * Reads and prints a flag-free observation value. Reading takes the same first 14 columns as
 * gnssobs. Writing picks one of three layouts from the process-wide gnssobsshortns::PrintType.
 */
#include "GNSS/gnssobsshort.h"

#include <cmath>
#include <iomanip>

#include "PROGINC/cstringf.h"

namespace gnssobsshortns {
uint16_t PrintType = NORINEX;
int Width = 14;
}  // namespace gnssobsshortns

gnssobsshort& gnssobsshort::operator=(const gnssobsshort& other) {
  if (this != &other) obs = other.obs;
  return *this;
}

gnssobsshort& gnssobsshort::operator=(long double v) {
  obs = v;
  return *this;
}

bool gnssobsshort::IsNull() const { return std::fabs(obs) < 1e-5L; }

gnssobsshort& gnssobsshort::operator>>(const char* field) {
  const long double v = FieldLDouble(field, 0, 14);
  obs = std::isfinite(v) ? v : 0.0L;
  return *this;
}

std::ostream& operator<<(std::ostream& os, const gnssobsshort& o) {
  // Only std::fixed is set here. The precision of 3 is set only in the branches for a non-empty
  // value.
  os << std::fixed;
  const bool empty = std::fabs(o.obs) <= 1e-5L;
  switch (gnssobsshortns::PrintType) {
    case gnssobsshortns::RINEX:
      // An empty value is the number 0 at the stream's current precision.
      if (empty)
        os << std::setw(14) << 0.0L << "  ";
      else
        os << std::setprecision(3) << std::setw(14) << o.obs << "  ";
      break;
    case gnssobsshortns::NORINEX:
      if (empty)
        os << std::setw(10) << "*.***" << " * *";
      else
        os << std::setprecision(3) << std::setw(10) << o.obs << " 0 0";
      break;
    case gnssobsshortns::NOLLISSI:
      if (empty)
        os << std::setw(gnssobsshortns::Width) << 0.0L;
      else
        os << std::setprecision(3) << std::setw(gnssobsshortns::Width) << o.obs;
      break;
    default:
      break;
  }
  return os;
}
