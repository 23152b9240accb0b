#ifndef KOLMIR_KOLMIR_C1P2FILTER_H
#define KOLMIR_KOLMIR_C1P2FILTER_H

#include "MurdelC.h"

// Filter of the C1 and P2 codes.
void C1P2Filter(MurdelC& gc);

#endif
