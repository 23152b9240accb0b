#ifndef TESVAR_C1P2FILTER_H
#define TESVAR_C1P2FILTER_H

// Code filter: removes outlying second-frequency codes (P2, Galileo C7) found
// by a polynomial fit to the difference from C1 per satellite arc.

#include "TesvarC.h"

void C1P2Filter(TesvarC& gc);

#endif
