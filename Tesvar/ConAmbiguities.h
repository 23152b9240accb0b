#ifndef TESVAR_CONAMBIGUITIES_H
#define TESVAR_CONAMBIGUITIES_H

// Connects consecutive ambiguity arcs of one satellite across repairable
// cycle slips. For each pair of arcs less than 300 s apart the jump of the
// Melbourne-Wuebbena combination (wide-lane cycles) and of the geometry-free
// phase L4 (m) across the break give integer L1 and L2 slips; when both the
// wide-lane and the L2 jump are integers within 0.1 cycle with a deviation
// below 0.15 cycle the slip is removed from the later arc's phases and the
// two arcs become one ambiguity. The tables are then merged and every arc's
// a-priori ambiguity is recomputed from the corrected data.

#include <cstdint>

#include "TesvarC.h"
#include "matrix/matrix.h"

void ConAmbiguities(TesvarC& gc);

// Jump of the Melbourne-Wuebbena combination from arc iamb - 1 to arc iamb in
// cycles of the wide-lane wavelength lWL (m), and its standard deviation.
// Not a number when either arc has fewer than two values.
void GetMWCSlip(TesvarC& gc, int32_t iamb, long double lWL, long double& dMW, long double& sdMW);

// Jump of L4 (m) from arc iamb - 1 to arc iamb and its standard deviation,
// from a quadratic in time fitted over the last ten epochs of the earlier arc
// and the first ten L4 values of the later one, with the jump as the fourth
// unknown. Not a number when the fit cannot determine the jump.
void GetL4CSlip(TesvarC& gc, int32_t iamb, long double& dL4, long double& sdL4);

// Removes an L1 slip of dL1 and an L2 (Galileo E5b) slip of dL2 cycles from
// every observation of arc iamb, with the matching changes of L3, L4 and MW.
void RepairAmb(TesvarC& gc, int32_t iamb, long double dL1, long double dL2);

// Replaces the ambiguity tables by the merged ones: a row whose flag in
// isFixAmb is set joins the row before it.
void ConAmbIntervals(TesvarC& gc, matrix<bool>& isFixAmb);

#endif
