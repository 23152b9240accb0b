#ifndef TESVAR_READFILES_H
#define TESVAR_READFILES_H

// Reads every input file completely into its reader, drops the satellite
// systems that the observation file does not carry in sufficient amount (the
// run stops when none is left) and fills P2 from C2 when the file has no P2.

#include "TesvarC.h"

void ReadFiles(TesvarC& gc);

#endif
