#ifndef TESVAR_CONAMBIGUITIES_H
#define TESVAR_CONAMBIGUITIES_H

// Connects consecutive ambiguity arcs of one satellite across repairable
// cycle slips.

#include "TesvarC.h"

void ConAmbiguities(TesvarC& gc);

#endif
