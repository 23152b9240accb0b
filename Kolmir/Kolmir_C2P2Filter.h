#ifndef KOLMIR_KOLMIR_C2P2FILTER_H
#define KOLMIR_KOLMIR_C2P2FILTER_H

#include "MurdelC.h"

// Code-bias filter of C2 against P2.
void C2P2Filter(MurdelC& gc);

#endif
