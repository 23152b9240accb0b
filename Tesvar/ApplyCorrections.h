#ifndef TESVAR_APPLYCORRECTIONS_H
#define TESVAR_APPLYCORRECTIONS_H

// GLONASS frequency channels and the per-observation models (satellite
// positions, elevations and azimuths, relativistic path range, tides,
// troposphere, ionosphere, weights) of every record into the per-record
// tables of the state object. The model terms change no observation: the
// solution steps apply them when they form the double differences. Only the
// phases of a GLONASS satellite without a channel are removed (set to 0),
// since they have no wavelength.

#include "TesvarC.h"

// Runs SetGlonassFrequency, then CalculateAE.
void ApplyCorrections(TesvarC& gc);

// Fixes the frequency channel of every GLONASS satellite of the data (from the
// channel file, else from the GLONASS navigation records) and fills the
// per-slot GLONASS tables; the L1 and L2 phases of a satellite the source
// gives no channel are left out, with one warning. Does nothing unless
// GLONASS is processed and a channel source exists.
void SetGlonassFrequency(TesvarC& gc);

// Sizes and fills ELV, AZM, WGHT, SAT_DIST, SAT_POS, OKSAT, REL2, SETIDE,
// PTIDE, OTIDE, TROP, MFTROP, MFGRAD, ION (one row per record) and
// posSunUnit, SunMag (one row per epoch).
void CalculateAE(TesvarC& gc);

#endif
