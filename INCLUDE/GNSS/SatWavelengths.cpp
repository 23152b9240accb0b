/*
 * Looks up the wide-lane and both carrier wavelengths by the satellite's system; GLONASS uses the
 * slot index sat - 101, so satellite 101 is index 0.
 */
#include "GNSS/SatWavelengths.h"

#include "GNSS/SatSystem.h"
#include "GNSS/mGNSSc.h"

Wavelengths SatWavelengths(int32_t sat) {
  Wavelengths w;
  if (satsys::IsGPS(sat)) {
    w = {GPSc::lamWL, GPSc::lamb1, GPSc::lamb2};
  } else if (satsys::IsGLN(sat)) {
    w = {GLONASSc::lambWL(sat - 101), GLONASSc::lamb(sat - 101, 0), GLONASSc::lamb(sat - 101, 1)};
  } else if (satsys::IsGAL(sat)) {
    w = {GALILEOc::lamWL, GALILEOc::lamb1, GALILEOc::lamb2};
  }
  return w;
}
