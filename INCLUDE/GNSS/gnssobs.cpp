/*
 * Reads, combines and prints one observation with its two RINEX flags. Reading cuts fixed columns
 * with FieldLDouble and GetField. Writing picks one of three layouts from the process-wide
 * gnssobsns::PrintType. The arithmetic operators treat a value within 1e-4 of zero as missing and
 * return 0 when either operand is missing.
 */
#include "GNSS/gnssobs.h"

#include <cmath>
#include <iomanip>
#include <string>

#include "PROGINC/cstringf.h"

namespace gnssobsns {
uint16_t PrintType = NORINEX;
int Width = 14;
}  // namespace gnssobsns

namespace {

// A flag column: a digit gives its value; a blank, a missing column or any
// other character gives 0 (the flag is unknown, not set).
uint16_t FlagValue(const char* field, int pos) {
  const std::string c = GetField(field, pos, 1);
  // For example, '1' in column 14 gives lli 1, while ' ' or 'x' gives 0.
  if (c.empty() || c[0] < '0' || c[0] > '9') return 0;
  return static_cast<uint16_t>(c[0] - '0');
}

}  // namespace

gnssobs& gnssobs::operator=(const gnssobs& other) {
  if (this != &other) {
    obs = other.obs;
    lli = other.lli;
    ss = other.ss;
  }
  return *this;
}

gnssobs& gnssobs::operator=(long double v) {
  obs = v;
  lli = 0;
  ss = 0;
  return *this;
}

gnssobs& gnssobs::operator+=(long double v) {
  obs += v;
  return *this;
}

// A value of 0.00005 counts as null here.
bool gnssobs::IsNull() const { return std::fabs(obs) < 1e-4L; }

gnssobs& gnssobs::operator>>(const char* field) {
  const long double v = FieldLDouble(field, 0, 14);
  // NaN or infinity becomes 0, which IsNull then reports as missing.
  obs = std::isfinite(v) ? v : 0.0L;
  lli = FlagValue(field, 14);
  ss = FlagValue(field, 15);
  return *this;
}

gnssobs operator*(long double k, const gnssobs& o) {
  // Starting from a copy keeps o's lli and ss.
  gnssobs r(o);
  r.SetObs(k * o.GetObs());
  return r;
}

gnssobs operator*(const gnssobs& o, long double k) { return k * o; }

gnssobs operator-(const gnssobs& a, const gnssobs& b) {
  gnssobs r;
  // Assigning a long double goes through operator=(long double), which also zeroes the flags.
  if (!a.IsNull() && !b.IsNull()) r = a.GetObs() - b.GetObs();
  return r;
}

gnssobs operator+(const gnssobs& a, const gnssobs& b) {
  gnssobs r;
  if (!a.IsNull() && !b.IsNull()) r = a.GetObs() + b.GetObs();
  return r;
}

std::ostream& operator<<(std::ostream& os, const gnssobs& o) {
  // std::fixed and the precision stay set on the stream after this call.
  os << std::fixed << std::setprecision(3);
  // The print threshold is 1e-5, not IsNull's 1e-4.
  const bool empty = std::fabs(o.obs) <= 1e-5L;
  switch (gnssobsns::PrintType) {
    case gnssobsns::RINEX:
      // Sixteen characters either way: 14 for the value and one per flag, or two blanks.
      if (empty)
        os << std::setw(14) << "0.000" << "  ";
      else
        os << std::setw(14) << o.obs << std::setw(1) << o.lli << std::setw(1) << o.ss;
      break;
    case gnssobsns::NORINEX:
      // Eighteen characters: each flag takes two columns, and a missing value is written as stars.
      if (empty)
        os << std::setw(14) << "*.***" << " * *";
      else
        os << std::setw(14) << o.obs << std::setw(2) << o.lli << std::setw(2) << o.ss;
      break;
    case gnssobsns::NOLLISSI:
      // Value only, in the configurable width, with no flags.
      if (empty)
        os << std::setw(gnssobsns::Width) << "*.***";
      else
        os << std::setw(gnssobsns::Width) << o.obs;
      break;
    default:
      break;
  }
  return os;
}
