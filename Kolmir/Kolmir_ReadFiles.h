#ifndef KOLMIR_KOLMIR_READFILES_H
#define KOLMIR_KOLMIR_READFILES_H

// Reads every input file whose flag is set into its reader, then checks the
// observation data as a whole: the -cd day, the satellite systems with
// enough data (the run stops when none is left), the a-priori clock file
// against the observation epochs, the first carrier, and P2 from C2.

#include "MurdelC.h"

void ReadFiles(MurdelC& gc);

#endif
