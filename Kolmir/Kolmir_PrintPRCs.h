#ifndef KOLMIR_KOLMIR_PRINTPRCS_H
#define KOLMIR_KOLMIR_PRINTPRCS_H

#include "MurdelC.h"

// Pseudo-range correction file.
void PrintPRCs(MurdelC& gc);

#endif
