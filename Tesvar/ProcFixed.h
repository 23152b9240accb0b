#ifndef TESVAR_PROCFIXED_H
#define TESVAR_PROCFIXED_H

// Misclosures and statistics of the fixed solution.

#include "TesvarC.h"

void ProcFixed(TesvarC& gc);

#endif
