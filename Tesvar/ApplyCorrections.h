#ifndef TESVAR_APPLYCORRECTIONS_H
#define TESVAR_APPLYCORRECTIONS_H

// GLONASS frequency channels and the per-observation models (satellite positions,
// elevations, tides, troposphere, ionosphere, weights) of every record into the
// per-record tables of the state object.

#include "TesvarC.h"

void ApplyCorrections(TesvarC& gc);

#endif
