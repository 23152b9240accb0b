#ifndef KOLMIR_KOLMIR_SETAMBIGUITIES_H
#define KOLMIR_KOLMIR_SETAMBIGUITIES_H

#include <cstdint>

#include "MurdelC.h"

// Arc limits that follow the observation interval.
struct ArcLimits {
  long double maxGap;  // s, longest gap inside an arc
  int32_t minObs;      // fewest observations of an arc
};
// interval (s) -> limits.
ArcLimits AmbArcLimits(long double interval);

// Ambiguity arcs of the ionosphere-free phase: screens every satellite's
// track by L4 and MW, keeps the arcs with at least one record carrying L3,
// the a-priori code and a satellite position (AmbSat, AmbIndex with column 3
// the records used, xAmb = mean L3 minus code in m), and removes the phases
// of the processed systems that no arc covers. Needs ELV and OKSAT.
void SetAmbiguities(MurdelC& gc);

#endif
