#ifndef TESVAR_SETAMBIGUITIES_H
#define TESVAR_SETAMBIGUITIES_H

// Ambiguity set-up: screens the phase arcs and fills the ambiguity tables with
// the a-priori ambiguities of the accepted arcs.

#include "TesvarC.h"

void SetAmbiguities(TesvarC& gc);

#endif
