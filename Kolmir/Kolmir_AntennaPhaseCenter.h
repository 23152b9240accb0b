#ifndef KOLMIR_KOLMIR_ANTENNAPHASECENTER_H
#define KOLMIR_KOLMIR_ANTENNAPHASECENTER_H

#include "MurdelC.h"

// Receiver and satellite antenna phase-centre corrections of codes and phases.
void ApplyATXVal(MurdelC& gc);

#endif
