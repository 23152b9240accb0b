#ifndef KOLMIR_KOLMIR_SETLINCOMBINATIONS_H
#define KOLMIR_KOLMIR_SETLINCOMBINATIONS_H

#include "MurdelC.h"

// Ionosphere-free, geometry-free and Melbourne-Wuebbena combinations of every record.
void SetLinearCombinations(MurdelC& gc);

#endif
