#ifndef KOLMIR_KOLMIR_ECLIPSING_H
#define KOLMIR_KOLMIR_ECLIPSING_H

#include "MurdelC.h"

// Phase wind-up correction of the ionosphere-free phase.
void PhaseWindUp(MurdelC& gc);
// Satellites in their eclipse season.
void GetEclipsing(MurdelC& gc);

#endif
