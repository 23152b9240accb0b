#ifndef KOLMIR_KOLMIR_PRINTRESSTATIC_H
#define KOLMIR_KOLMIR_PRINTRESSTATIC_H

#include "MurdelC.h"

// Binary residual file.
void PrintResStatic(MurdelC& gc);

#endif
