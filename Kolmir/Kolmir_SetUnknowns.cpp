#include "Kolmir_SetUnknowns.h"

void SetUnknowns(MurdelC&) {}
