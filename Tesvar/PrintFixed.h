#ifndef TESVAR_PRINTFIXED_H
#define TESVAR_PRINTFIXED_H

// Report of the fixed solution (statistics, base and rover coordinates, the
// baseline, the troposphere section and the fixed ambiguities) and the static
// plot file.

#include "GNSS/mjd.h"
#include "TesvarC.h"

// The step; returns at once without static estimation. With isGNUPlotStat it
// writes the static plot file gnuplotStat; a file that cannot be opened or
// written draws a program warning naming it.
void PrintFixed(TesvarC& gc);

// Middle of the data span: the first epoch plus half the time to the last.
mjd GetReferenceEpoch(const TesvarC& gc);

#endif
