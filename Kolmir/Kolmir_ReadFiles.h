#ifndef KOLMIR_KOLMIR_READFILES_H
#define KOLMIR_KOLMIR_READFILES_H

#include "MurdelC.h"

// Reads every input file whose flag is set.
void ReadFiles(MurdelC& gc);

#endif
