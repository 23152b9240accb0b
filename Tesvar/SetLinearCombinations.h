#ifndef TESVAR_SETLINEARCOMBINATIONS_H
#define TESVAR_SETLINEARCOMBINATIONS_H

// Millisecond jumps of the receiver clocks and the linear combinations
// (ionosphere-free codes and phase, geometry-free phase, Melbourne-Wuebbena).

#include "TesvarC.h"

void SetLinearCombinations(TesvarC& gc);

#endif
