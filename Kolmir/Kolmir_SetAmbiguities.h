#ifndef KOLMIR_KOLMIR_SETAMBIGUITIES_H
#define KOLMIR_KOLMIR_SETAMBIGUITIES_H

#include "MurdelC.h"

// Ambiguity arcs of the ionosphere-free phase.
void SetAmbiguities(MurdelC& gc);

#endif
