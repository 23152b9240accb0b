#ifndef FUNKCIJE_KOTNEPRETVORBE_H
#define FUNKCIJE_KOTNEPRETVORBE_H

// Angle conversions between radians, degrees and the packed
// degrees-minutes-seconds form d + m/100 + s/10000 (46.0345123 is 46 deg
// 3 min 45.123 s), whose sign is the sign of the angle.

#include <cstdint>
#include <string>

namespace kotns {
// Three long double values of pi are in use. Each computation keeps the one
// its results were settled with: another would move the last bits, and with
// them printed digits.
// The double-precision value: angle conversions, azimuth and zenith,
// geodetic longitude, troposphere and ionosphere models.
constexpr long double pi = 3.141592653589793;
// The 16-digit decimal rounded to extended precision: elevation masks and
// angle thresholds of the solution steps, ocean and solid-Earth tides.
constexpr long double pi16 = 3.141592653589793L;
// pi to full extended precision: range tests of geodetic angles near the
// poles, phase wind-up, angle differences of the residual file.
constexpr long double piExt = 3.141592653589793238462643383279502884L;
}  // namespace kotns

// deg -> rad; the result has the argument's type.
double deg2rad(double x);
long double deg2rad(long double x);
// rad -> deg.
long double rad2deg(long double x);

// rad, the elevation mask of the solution steps from its setting in deg.
long double ElevationMask(double minElevation);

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
