#ifndef TESVAR_PRINTFLOAT_H
#define TESVAR_PRINTFLOAT_H

// Report of the float solution: statistics of the adjustment, the baseline in
// Cartesian and local components, the troposphere section and the real-valued
// phase ambiguities. The fixed solution report repeats most of these blocks,
// so the blocks are offered here for it as well.

#include "GNSS/neu.h"
#include "TesvarC.h"
#include "matrix/matrix.h"

// The step; returns at once without static estimation.
void PrintFloat(TesvarC& gc);

// Quantities of the reported baseline that both reports derive from
// Delta_RecPosEst and QxxAll.
struct BaselineStats {
  long double length = 0;    // m, length of the estimated baseline
  long double sLength = 0;   // m, its precision
  neu local;                 // m, baseline in north, east, up at the rover antenna
  matrix<long double> Qneu;  // m^2, 3 x 3 local cofactors (diagonal: north, east, up)
};
BaselineStats GetBaselineStats(const TesvarC& gc);

// Statistics lines of a report. The fixed report (fixed = true) leaves out
// Galileo and counts the fixed ambiguities as known.
void PrintSolutionStats(const TesvarC& gc, bool fixed);
// Verbose log: the a-posteriori RMS of every selected type, under the name of
// the step (as "PrintFloat").
void LogTypeRMS(const TesvarC& gc, const char* step);
// The block "BASE-ROVER BASELINE COMPONENTS:".
void PrintBaseline(const TesvarC& gc, const BaselineStats& b);
// The phase ambiguity table of the selected phase types: real values, or with
// fixed = true the fixed values with their "FIX" marks.
void PrintAmbiguityTable(const TesvarC& gc, bool fixed);

#endif
