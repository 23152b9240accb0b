#ifndef KOLMIR_KOLMIR_PROCCLOCK_H
#define KOLMIR_KOLMIR_PROCCLOCK_H

#include "MurdelC.h"

// A-priori receiver clock of every epoch.
void ProcClock(MurdelC& gc);

#endif
