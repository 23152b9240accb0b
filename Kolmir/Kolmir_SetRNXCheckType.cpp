#include "Kolmir_SetRNXCheckType.h"

void SetRNXCheckType(MurdelC&) {}
