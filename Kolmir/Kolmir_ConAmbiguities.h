#ifndef KOLMIR_KOLMIR_CONAMBIGUITIES_H
#define KOLMIR_KOLMIR_CONAMBIGUITIES_H

// Connects consecutive ambiguity arcs of one satellite across repairable
// cycle slips. For each pair less than 300 s apart the jumps of the
// Melbourne-Wuebbena combination (wide-lane cycles) and of L4 (m) over ten
// values on each side of the break give integer L1 and L2 slips; when both
// round within 0.1 cycle with a deviation below 0.15 cycle the slip is
// removed from the later arc's phases and the two arcs become one. Every
// arc's a-priori value is then recomputed from the repaired data. A pair
// whose L4 fit is singular is never joined.

#include <cstdint>

#include "MurdelC.h"
#include "matrix/matrix.h"

void ConAmbiguities(MurdelC& gc);

// Jump of the Melbourne-Wuebbena combination from arc iamb - 1 to arc iamb
// in cycles of the wide lane lWL (m) and its deviation, from the last ten
// values of the earlier arc and the first ten of the later one. Not a number
// when either side has fewer than two values.
void GetMWCSlip(MurdelC& gc, int32_t iamb, long double lWL, long double& dMW, long double& sdMW);

// The same from every value of both arcs.
void GetMWCSlipAll(MurdelC& gc, int32_t iamb, long double lWL, long double& dMW, long double& sdMW);

// Jump of L4 (m) from arc iamb - 1 to arc iamb and its deviation: a quadratic
// in time over the last ten epochs of the earlier arc and the first ten L4
// values of the later one, with the jump as the fourth unknown. Not a number
// when the normal matrix is singular.
void GetL4CSlip(MurdelC& gc, int32_t iamb, long double& dL4, long double& sdL4);

// Removes an L1 slip of dL1 and an L2 (Galileo E5b) slip of dL2 cycles from
// every record of arc iamb, with the matching changes of L3, L4 and MW (m).
// Leaves GLC set for the arc's system.
void RepairAmb(MurdelC& gc, int32_t iamb, long double dL1, long double dL2);

// Merges every run of joined arcs (isFixAmb(i): arc i joins arc i - 1) into
// one row of the arc table.
void ConAmbIntervals(MurdelC& gc, matrix<bool>& isFixAmb);

#endif
