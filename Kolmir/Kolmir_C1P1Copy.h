#ifndef KOLMIR_KOLMIR_C1P1COPY_H
#define KOLMIR_KOLMIR_C1P1COPY_H

#include "MurdelC.h"

// Copies between the C1 and P1 codes.
void C1P1Copy(MurdelC& gc);

#endif
