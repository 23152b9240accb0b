#ifndef KOLMIR_KOLMIR_CHECKESTIMATE_H
#define KOLMIR_KOLMIR_CHECKESTIMATE_H

#include "MurdelC.h"

// Keeps a chosen satellite system only when it has an observation to
// contribute: records holding the chosen types (codes first: phases alone
// cannot fix a system's clock), with a satellite position and clock, above
// the elevation mask. A system without gets one warning naming the cause and
// is no longer used (no clock bias, no unknown of its own). When no system
// has the chosen types the run ends with that reason; when none has an
// observation for another cause, the solution ends it with the file's reason.
void UseObservedSystems(MurdelC& gc);

// After the last static solution: a chosen phase type (L3) with no
// observation in it fails the run after the complete report, with the
// reason (no phases, no GLONASS channel, no arc long enough, all rejected).
void CheckPhaseUsed(MurdelC& gc);

// After a static solution: no observation, or coordinates the observations
// do not determine (when the static position is asked for), end the run with
// the reason in the terms of the inputs.
void CheckStaticEstimate(MurdelC& gc);

#endif
