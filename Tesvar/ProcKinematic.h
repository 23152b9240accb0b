#ifndef TESVAR_PROCKINEMATIC_H
#define TESVAR_PROCKINEMATIC_H

// Kinematic solution of the rover, epoch by epoch.

#include "TesvarC.h"

void ProcKinematic(TesvarC& gc);

#endif
