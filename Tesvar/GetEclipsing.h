#ifndef TESVAR_GETECLIPSING_H
#define TESVAR_GETECLIPSING_H

// Removes the phases of satellites in their eclipse season: a record whose
// satellite sees the Sun and the Earth's centre within satEclipsThres of one
// line (on the shadow side or the opposite side of the orbit) loses its L1,
// L2 (Galileo E5b), L3, L4 and MW values. Reports per satellite the seasons,
// runs of such records without a break of more than 900 s.

#include "TesvarC.h"

void GetEclipsing(TesvarC& gc);

#endif
