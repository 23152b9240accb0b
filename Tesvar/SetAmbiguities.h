#ifndef TESVAR_SETAMBIGUITIES_H
#define TESVAR_SETAMBIGUITIES_H

// Ambiguity set-up: screens the phase arcs and fills the ambiguity tables with
// the a-priori ambiguities of the accepted arcs; phases that no accepted arc
// covers are removed.

#include <cstdint>

#include "TesvarC.h"

void SetAmbiguities(TesvarC& gc);

#endif
