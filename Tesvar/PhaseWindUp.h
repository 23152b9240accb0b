#ifndef TESVAR_PHASEWINDUP_H
#define TESVAR_PHASEWINDUP_H

// Phase wind-up of base and rover added to the single-difference phases.

#include "TesvarC.h"

void PhaseWindUp(TesvarC& gc);

#endif
