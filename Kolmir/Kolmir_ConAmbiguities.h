#ifndef KOLMIR_KOLMIR_CONAMBIGUITIES_H
#define KOLMIR_KOLMIR_CONAMBIGUITIES_H

#include "MurdelC.h"

// Connects consecutive ambiguity arcs of a satellite.
void ConAmbiguities(MurdelC& gc);

#endif
