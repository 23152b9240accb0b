/*
 * Copies one satellite system's combination constants into the shared GLC fields, testing GLONASS,
 * then Galileo, with GPS taken for every other number.
 */
#include "GNSSf2/GNSS_SetGLC.h"

#include "GNSS/SatSystem.h"
#include "GNSS/SatWavelengths.h"
#include "GNSS/mGNSSc.h"

void SetGLCIonoFree(int32_t sat) {
  if (satsys::IsGLN(sat)) {
    GLC::LCion1 = GLONASSc::LCion1;
    GLC::LCion2 = GLONASSc::LCion2;
  } else if (satsys::IsGAL(sat)) {
    GLC::LCion1 = GALILEOc::LCion1;
    GLC::LCion2 = GALILEOc::LCion2;
  } else {
    GLC::LCion1 = GPSc::LCion1;
    GLC::LCion2 = GPSc::LCion2;
  }
  // Wavelengths are looked up per satellite, not taken from the system constants chosen above.
  const Wavelengths w = SatWavelengths(sat);
  GLC::lamb1 = w.l1;
  GLC::lamb2 = w.l2;
}

void SetGLC(int32_t sat) {
  // The ionosphere-free part runs first, so SetGLC leaves all GLC fields set for the same
  // satellite.
  SetGLCIonoFree(sat);
  if (satsys::IsGLN(sat)) {
    GLC::LCwl1 = GLONASSc::LCwl1;
    GLC::LCwl2 = GLONASSc::LCwl2;
    GLC::LCnl1 = GLONASSc::LCnl1;
    GLC::LCnl2 = GLONASSc::LCnl2;
  } else if (satsys::IsGAL(sat)) {
    GLC::LCwl1 = GALILEOc::LCwl1;
    GLC::LCwl2 = GALILEOc::LCwl2;
    GLC::LCnl1 = GALILEOc::LCnl1;
    GLC::LCnl2 = GALILEOc::LCnl2;
  } else {
    GLC::LCwl1 = GPSc::LCwl1;
    GLC::LCwl2 = GPSc::LCwl2;
    GLC::LCnl1 = GPSc::LCnl1;
    GLC::LCnl2 = GPSc::LCnl2;
  }
}
