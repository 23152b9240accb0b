#include "funkcije/KotnePretvorbe.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Seconds of a packed angle lie in [0, 60); a value this close to 100 is the
// representation error of a whole minute (10.29 is stored as 10.2899999...,
// 10.3 deg as 10.2999... deg), never a real seconds value. The bound covers
// the rounding of a double-precision packed angle up to 360 deg (about 3e-10 s).
constexpr long double kPackedSecTol = 1e-7L;  // s

// Seconds of rad2dms within this of 60 are a whole minute; the rounding of
// the radian value of an angle up to 360 deg reaches about 1e-12 s in extended
// precision and 3e-10 s for a double-precision radian value.
constexpr long double kSecTol = 1e-7L;  // s

}  // namespace

double deg2rad(double x) { return static_cast<double>(x / 180.0L * kotns::pi); }

long double deg2rad(long double x) { return x / 180.0L * kotns::pi; }

long double rad2deg(long double x) { return x * 180.0L / kotns::pi; }

long double ElevationMask(double minElevation) {
  return static_cast<long double>(minElevation) * kotns::pi16 / 180.0L;
}

long double dms2rad(long double x) {
  long double kot = std::fabs(x);
  long double d = std::floor(kot);
  long double a = (kot - d) * 100.0L;
  long double m = std::floor(a);
  long double s = (a - m) * 100.0L;
  if (std::fabs(s - 100.0L) < kPackedSecTol) {
    s = 0.0L;
    m += 1.0L;
  }
  if (m == 60.0L) {
    m = 0.0L;
    d += 1.0L;
  }
  long double r = deg2rad(d + m / 60.0L + s / 3600.0L);
  return x < 0 ? -r : r;
}

long double rad2dms(long double x) {
  long double c = rad2deg(x);
  long double mag = std::fabs(c);
  long double d = std::floor(mag);
  long double m = std::floor((mag - d) * 60.0L);
  long double s = ((mag - d) * 60.0L - m) * 60.0L;
  if (std::fabs(s - 60.0L) < kSecTol) {
    s = 0.0L;
    m += 1.0L;
  }
  if (m == 60.0L) {
    m = 0.0L;
    d += 1.0L;
  }
  long double r = d + m / 100.0L + s / 10000.0L;
  return c < 0 ? -r : r;
}

std::string dms2dms(long double dms, int ndec) {
  if (ndec < 0) ndec = 0;
  if (ndec > 30) ndec = 30;
  long double kot = std::fabs(dms);
  int sm = static_cast<int>(std::floor(kot));
  long double a = (kot - sm) * 100.0L;
  int min = static_cast<int>(std::floor(a));
  double sec = static_cast<double>((a - min) * 100.0L);
  if (std::fabs(sec - 100.0) < static_cast<double>(kPackedSecTol)) {
    sec = 0.0;
    ++min;
  }
  if (min == 60) {
    min = 0;
    ++sm;
  }
  if (dms < 0) sm = -sm;
  bool smallNegative = dms < 0 && kot < 1;
  const char* fmt = smallNegative ? " -%1d%3d%*.*lf" : "%3d%3d%*.*lf";
  int width = ndec + 4;
  int n = std::snprintf(nullptr, 0, fmt, sm, min, width, ndec, sec);
  if (n < 0) return std::string();
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::snprintf(buf.data(), buf.size(), fmt, sm, min, width, ndec, sec);
  return std::string(buf.data());
}

long double dms2deg(int16_t d, int16_t m, double s) {
  long double deg = d >= 0 ? d + m / 60.0L + s / 3600.0L : d - m / 60.0L - s / 3600.0L;
  return deg * kotns::pi / 180.0L;
}
