#ifndef FUNKCIJE_KOTNEPRETVORBE_H
#define FUNKCIJE_KOTNEPRETVORBE_H

// Angle conversions between radians, degrees and the packed
// degrees-minutes-seconds form d + m/100 + s/10000 (46.0345123 is 46 deg
// 3 min 45.123 s), whose sign is the sign of the angle.

#include <cstdint>
#include <string>

namespace kotns {
// The double-precision value of pi, used in extended-precision arithmetic so
// that every conversion of the system agrees to the last bit.
constexpr long double pi = 3.141592653589793;
}  // namespace kotns

// deg -> rad; the result has the argument's type.
double deg2rad(double x);
long double deg2rad(long double x);
// rad -> deg.
long double rad2deg(long double x);

// Packed angle -> rad. A seconds part that comes out within rounding of 100
// (10.2900 held as 10.28999...) carries into the minutes, and 60 minutes into
// the degrees, so 10.2900 is 10 deg 29 min.
long double dms2rad(long double x);
// rad -> packed angle; seconds within rounding of 60 carry into the minutes.
long double rad2dms(long double x);

// Text of a packed angle: degrees and minutes in fields of 3, seconds in a
// field of ndec + 4 with ndec decimals; " -0" for negative angles above -1 deg.
std::string dms2dms(long double dms, int ndec);

// Degrees, minutes, seconds (the sign on the degrees) -> rad.
long double dms2deg(int16_t d, int16_t m, double s);

#endif
