#ifndef GNSSF2_GNSS_SETGLC_H
#define GNSSF2_GNSS_SETGLC_H

// Points the process-wide combination coefficients GLC at a satellite's
// system, so that the combinations of GNSSLinCombs.h apply to its phases:
// GLONASS with its slot's wavelengths, Galileo E1/E5b, any other number GPS
// (with the wavelengths of SatWavelengths, zero outside the three systems).
// The setting stays after the call.

#include <cstdint>

// Ionosphere-free coefficients LCion1, LCion2 and the wavelengths.
void SetGLCIonoFree(int32_t sat);

// All of SetGLCIonoFree and the wide-lane and narrow-lane coefficients.
void SetGLC(int32_t sat);

#endif
