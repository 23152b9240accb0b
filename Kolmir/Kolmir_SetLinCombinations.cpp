#include "Kolmir_SetLinCombinations.h"

void SetLinearCombinations(MurdelC&) {}
