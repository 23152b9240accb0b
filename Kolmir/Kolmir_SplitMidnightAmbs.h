#ifndef KOLMIR_KOLMIR_SPLITMIDNIGHTAMBS_H
#define KOLMIR_KOLMIR_SPLITMIDNIGHTAMBS_H

#include "MurdelC.h"

// Cuts every ambiguity arc that runs across a change of day into the part
// before and the part after midnight, since precise clocks of consecutive
// days need not be aligned; a part shorter than MinObsAmb epochs is dropped
// (its phases stay, no arc covers them). Kept parts keep the arc's xAmb and
// hold their length in epochs in AmbIndex column 3. Only with -sm and data
// of more than one day.
void SplitMidnightAmbs(MurdelC& gc);

#endif
