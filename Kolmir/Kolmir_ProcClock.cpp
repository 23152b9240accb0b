#include "Kolmir_ProcClock.h"

void ProcClock(MurdelC&) {}
