#ifndef KOLMIR_KOLMIR_PRINTSTATIC_H
#define KOLMIR_KOLMIR_PRINTSTATIC_H

#include "MurdelC.h"

// Static report and static result files.
void PrintStatic(MurdelC& gc);

#endif
