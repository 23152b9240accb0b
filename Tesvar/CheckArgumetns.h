#ifndef TESVAR_CHECKARGUMETNS_H
#define TESVAR_CHECKARGUMETNS_H

// Checks and completes the settings of the command line: tests that the named
// input files can be opened, drops features whose files are missing, sets
// the defaults of settings that were not given and derives the observation
// variances and the a-priori variance of unit weight.

#include "TesvarC.h"

void CheckArgumetns(TesvarC& gc);

#endif
