#ifndef KOLMIR_KOLMIR_APPLYCORRECTIONS_H
#define KOLMIR_KOLMIR_APPLYCORRECTIONS_H

#include <cstdint>

#include "GNSSf2/SatelliteRange.h"
#include "MurdelC.h"

// GLONASS channels, satellite code biases, satellite geometry and model terms per record.
void ApplyCorrections(MurdelC& gc);

// The orbit and clock sources of the run: a precise position counts only
// with a clock, from the clock file when one is given.
OrbitSources KolmirOrbits(MurdelC& gc);

// Frequency channels of the GLONASS satellites of the observation file; the
// phases of a satellite without a channel are left out, with one warning.
void SetGlonassFrequency(MurdelC& gc);

// m, code-bias corrections of one satellite: dtL1 added to C1 and P1, dtL2 to P2.
struct SatelliteDCB {
  long double dtL1 = 0, dtL2 = 0;
  // The sources whose non-zero bias is in the corrections (a later source
  // replaces the IONEX bias).
  bool ionex = false, p1p2 = false, p1c1 = false;
};

// At least one code-bias source applies.
bool DCBSourceGiven(const MurdelC& gc);
// The corrections of satellite n from the sources given; 0 for a satellite
// outside GPS and the GLONASS slots, to which no source applies.
SatelliteDCB DCBOf(MurdelC& gc, int16_t n);
// Adds the corrections to the codes of the observation file.
void ApplyDCB(MurdelC& gc);

// Satellite positions, geometry and model terms of every record; the sky plot file.
void CalculateAE(MurdelC& gc);

#endif
