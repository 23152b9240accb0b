#ifndef KOLMIR_KOLMIR_SPLITMIDNIGHTAMBS_H
#define KOLMIR_KOLMIR_SPLITMIDNIGHTAMBS_H

#include "MurdelC.h"

// Splits ambiguity arcs at midnight.
void SplitMidnightAmbs(MurdelC& gc);

#endif
