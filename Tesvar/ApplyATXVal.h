#ifndef TESVAR_APPLYATXVAL_H
#define TESVAR_APPLYATXVAL_H

// Antenna corrections: receiver and satellite antenna phase-centre offsets and
// variations from the ANTEX file, applied to the observations in place.

#include "TesvarC.h"

void ApplyATXVal(TesvarC& gc);

#endif
