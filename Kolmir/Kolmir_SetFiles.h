#ifndef KOLMIR_KOLMIR_SETFILES_H
#define KOLMIR_KOLMIR_SETFILES_H

// Hands every input file name the command line set and the argument check
// kept to its reader, and the troposphere choice with its files to the
// selector. Reads no file.

#include "MurdelC.h"

void SetFiles(MurdelC& gc);

#endif
