#ifndef TESVAR_APPLYCORRECTIONS_H
#define TESVAR_APPLYCORRECTIONS_H

// GLONASS frequency channels and the per-observation models (satellite
// positions, elevations and azimuths, relativistic path range, tides,
// troposphere, ionosphere, weights) of every record into the per-record
// tables of the state object. No observation is changed here: the solution
// steps apply the model terms when they form the double differences.

#include "TesvarC.h"

// Runs SetGlonassFrequency, then CalculateAE.
void ApplyCorrections(TesvarC& gc);

// Fixes the frequency channel of every GLONASS satellite of the data (from the
// channel file, else from the GLONASS navigation records) and fills the
// per-slot GLONASS tables. Does nothing unless GLONASS is processed and a
// channel source exists.
void SetGlonassFrequency(TesvarC& gc);

// Sizes and fills ELV, AZM, WGHT, SAT_DIST, SAT_POS, OKSAT, REL2, SETIDE,
// PTIDE, OTIDE, TROP, MFTROP, MFGRAD, ION (one row per record) and
// posSunUnit, SunMag (one row per epoch).
void CalculateAE(TesvarC& gc);

#endif
