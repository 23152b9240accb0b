#ifndef TESVAR_FIXAMBIGUITIES_H
#define TESVAR_FIXAMBIGUITIES_H

// Fixes ambiguities to integers by rounding.

#include "TesvarC.h"

void FixAmbiguities(TesvarC& gc);

#endif
