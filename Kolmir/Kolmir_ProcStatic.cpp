#include "Kolmir_ProcStatic.h"

void ProcStatic(MurdelC&) {}
