#include "Kolmir_ApplyCorrections.h"

void ApplyCorrections(MurdelC&) {}
