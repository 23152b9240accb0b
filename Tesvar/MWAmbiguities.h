#ifndef TESVAR_MWAMBIGUITIES_H
#define TESVAR_MWAMBIGUITIES_H

// Melbourne-Wuebbena ambiguity of every arc (wide-lane cycles) with its
// standard deviation.

#include "TesvarC.h"

void MWAmbiguities(TesvarC& gc);

#endif
