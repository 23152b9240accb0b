/*
 * The absolute dot product of the unit vectors toward the Sun and toward Earth's centre folds the
 * angle into 0..pi/2.
 */
#include "GNSS/SatEclipse.h"

#include <algorithm>
#include <cmath>

long double SunSatEarthAngle(const xyz& P, const xyz& sun) {
  const xyz uS = (sun - P).GetUnitVector(1.0L);
  const xyz uE = P.GetUnitVector(-1.0L);
  return std::acos(std::min(1.0L, std::fabs(uS * uE)));
}

bool IsEclipsing(const xyz& P, const xyz& sun, long double thres) { return SunSatEarthAngle(P, sun) < thres; }
