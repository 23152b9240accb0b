#ifndef GNSS_TROPDELAY_H
#define GNSS_TROPDELAY_H

// Older form of the troposphere result record (gTropDelay in
// GNSS/TroposphereModel replaced it): zenith delays and mapping functions.

#include <ostream>

class TropDelay {
 public:
  long double CalcDelay() const { return CalcDelayDry() + CalcDelayWet(); }  // m
  long double CalcDelayWet() const { return twet * mfwet; }                 // m
  long double CalcDelayDry() const { return tdry * mfdry; }                 // m
  long double CalcMappFunWet() const { return mfwet; }
  long double CalcMappFunDry() const { return mfdry; }
  long double CalcZenithDelayWet() const { return twet; }  // m
  long double CalcZenithDelayDry() const { return tdry; }  // m

  long double tdry = 0;   // m, zenith hydrostatic delay
  long double twet = 0;   // m, zenith wet delay
  long double mfdry = 1;  // hydrostatic mapping function
  long double mfwet = 1;  // wet mapping function
};

// Fixed-point: mfdry (12.6) " x " tdry (6.4) mfwet (14.6) " x " twet (6.4).
std::ostream& operator<<(std::ostream& os, const TropDelay& td);

#endif
