#ifndef KOLMIR_KOLMIR_PRINTARGUMENTS_H
#define KOLMIR_KOLMIR_PRINTARGUMENTS_H

// Opens the report: the title block, then every input and output file and
// every processing setting as the command line and the argument check left
// them.

#include "MurdelC.h"

void PrintArguments(MurdelC& gc);

#endif
