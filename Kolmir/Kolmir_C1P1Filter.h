#ifndef KOLMIR_KOLMIR_C1P1FILTER_H
#define KOLMIR_KOLMIR_C1P1FILTER_H

#include "MurdelC.h"

// Code-bias filter of C1 against P1.
void C1P1Filter(MurdelC& gc);

#endif
