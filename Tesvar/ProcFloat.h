#ifndef TESVAR_PROCFLOAT_H
#define TESVAR_PROCFLOAT_H

// Iterated least-squares float solution of the baseline from the double
// differences.

#include "TesvarC.h"

void ProcFloat(TesvarC& gc);

#endif
