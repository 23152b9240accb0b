#ifndef GNSS_LUNISOLARPOSITION_H
#define GNSS_LUNISOLARPOSITION_H

// Earth-fixed directions and geocentric distances of the Sun and the Moon, and
// the Greenwich mean sidereal angle, from the low-precision series of the
// Astronomical Almanac. The equatorial frame of date is turned into the
// Earth-fixed frame by the mean sidereal angle alone (no precession, nutation
// or polar motion): about 0.01 deg for the Sun and 0.3 deg for the Moon.
//
// Epochs are in GPS time; the series are evaluated on UTC (GPS time less the
// leap seconds), which stands in for UT1 and for dynamical time.

#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"

class LuniSolarPosition {
 public:
  LuniSolarPosition();
  ~LuniSolarPosition() = default;

  // Greenwich mean sidereal angle (IAU 1982), rad in [0, 2pi).
  long double GSTime(const mjd& ephUT1) const;
  // Local mean sidereal angle at a station: GSTime + longitude, rad in [0, 2pi).
  long double LSTime(const mjd& ephUT1, const flh& station) const;
  // uvec: Earth-fixed unit vector geocentre -> Sun; magr: distance, m.
  void SunPosition(const mjd& eph, xyz& uvec, long double& magr) const;
  // uvec: Earth-fixed unit vector geocentre -> Moon; magr: distance, m.
  void MoonPosition(const mjd& eph, xyz& uvec, long double& magr) const;

 private:
  // Julian centuries of UTC since J2000.0.
  long double Centuries(const mjd& eph) const;

  long double twopi;  // 2pi, rad
  long double AU;     // astronomical unit, km
  long double RE;     // Earth's equatorial radius, km
};

#endif
