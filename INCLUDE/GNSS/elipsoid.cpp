/*
 * Holds the semi-major axis a and the flattening f of one reference ellipsoid chosen by Set, and
 * works out the other shape figures from these two on each call.
 */
#include "GNSS/elipsoid.h"

#include <cmath>

#include "PROGINC/ProgramError.h"

// Any code other than the five cases ends the run and assigns neither a nor f.
void elipsoid::Set(int32_t n) {
  // The flattenings are kept as the double-precision values of 1/(1/f), so
  // every conversion of the system agrees to the last bit.
  switch (n) {
    case elipsoidns::GRS80:
      a = 6378137.0L;
      f = 1.0 / 298.257222101;
      break;
    case elipsoidns::WGS84:
      a = 6378137.0L;
      f = 1.0 / 298.257223563;
      break;
    case elipsoidns::PZ90:
      a = 6378136.0L;
      f = 1.0 / 298.257839303;
      break;
    case elipsoidns::BESSEL:
      a = 6377397.155L;
      f = 1.0 / 299.1528128;
      break;
    case elipsoidns::SPHERE:
      a = 6371000.0L;
      f = 0.0L;
      break;
    default:
      ProgramError(prgutil::PrgName, "Improper ELLIPSOID setting!");
  }
}

long double elipsoid::GetB() const { return a * (1 - f); }

long double elipsoid::GetESQR() const { return 2 * f - f * f; }

long double elipsoid::GetE() const { return std::sqrt(GetESQR()); }

// Second eccentricity, the root of e^2/(1 - e^2).
long double elipsoid::GetE2() const {
  const long double e2 = GetESQR();
  return std::sqrt(e2 / (1 - e2));
}

// Second flattening (a - b)/b, which is zero for the sphere.
long double elipsoid::GetF2() const {
  const long double b = GetB();
  return (a - b) / b;
}
