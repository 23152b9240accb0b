#ifndef TESVAR_SETREFSATELLITE_H
#define TESVAR_SETREFSATELLITE_H

// Ambiguity clusters per satellite system and their reference ambiguities.

#include "TesvarC.h"

void SetRefSatellite(TesvarC& gc);

#endif
