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

// A-priori value of arc row r from the records of its satellite with a
// satellite position, L3 and the a-priori code: xAmb(r) = mean L3 minus code
// (m), AmbIndex(r, 3) = the records used (0 and 0 when none qualifies).
void AprioriAmbiguity(MurdelC& gc, int32_t r);

// The arc table of the report: head with its rule, the rule, and the line of
// arc row r (ID, satellite, first and last epoch, xAmb, AmbIndex(r, 3)).
void PrintArcTableHead();
void PrintArcTableRule();
void PrintArcLine(const MurdelC& gc, int32_t r);

// Ambiguity arcs of the ionosphere-free phase: screens every satellite's
// track by L4 and MW, keeps the arcs with at least one record carrying L3,
// the a-priori code and a satellite position (AmbSat, AmbIndex with column 3
// the records used, xAmb = mean L3 minus code in m), and removes the phases
// of the processed systems that no arc covers. Needs ELV and OKSAT.
void SetAmbiguities(MurdelC& gc);

#endif
