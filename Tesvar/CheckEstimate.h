#ifndef TESVAR_CHECKESTIMATE_H
#define TESVAR_CHECKESTIMATE_H

#include "TesvarC.h"

// After a float solution: no observation, or rover coordinates the double
// differences do not determine (when the static baseline is asked for), end
// the run with the reason in the terms of the inputs.
void CheckFloatEstimate(const TesvarC& gc);

// After the last float solution: a chosen phase type with no observation in
// it fails the run after the complete report, with the reason (no GLONASS
// channel, no second phase to screen arcs with, no arc long enough beside
// what the problem list removed, all rejected).
void CheckPhaseUsed(const TesvarC& gc);

#endif
