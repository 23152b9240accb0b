#ifndef KOLMIR_KOLMIR_MWAMBIGUITIES_H
#define KOLMIR_KOLMIR_MWAMBIGUITIES_H

#include "MurdelC.h"

// Melbourne-Wuebbena check of every ambiguity arc.
void MWAmbiguities(MurdelC& gc);

#endif
