#ifndef KOLMIR_KOLMIR_CHECKESTIMATE_H
#define KOLMIR_KOLMIR_CHECKESTIMATE_H

#include "MurdelC.h"

// Keeps a chosen satellite system only when its records hold observations
// of the chosen types (codes first: phases alone cannot fix a system's
// clock). A system left without them gets one warning naming the missing
// type and file and is no longer used; when none is left, the run ends with
// that reason.
void UseObservedSystems(MurdelC& gc);

// After a static solution: no observation, or coordinates the observations
// do not determine (when the static position is asked for), end the run with
// the reason in the terms of the inputs.
void CheckStaticEstimate(MurdelC& gc);

#endif
