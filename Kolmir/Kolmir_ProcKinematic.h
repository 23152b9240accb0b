#ifndef KOLMIR_KOLMIR_PROCKINEMATIC_H
#define KOLMIR_KOLMIR_PROCKINEMATIC_H

#include "MurdelC.h"

// Position epoch by epoch.
void ProcKinematic(MurdelC& gc);

#endif
