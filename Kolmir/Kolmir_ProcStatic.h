#ifndef KOLMIR_KOLMIR_PROCSTATIC_H
#define KOLMIR_KOLMIR_PROCSTATIC_H

#include "MurdelC.h"

// The iterated static least-squares solution.
void ProcStatic(MurdelC& gc);

#endif
