#ifndef TESVAR_PHASEWINDUP_H
#define TESVAR_PHASEWINDUP_H

// Phase wind-up of base and rover for every single-difference record with the
// crossed-dipole model (receiver dipoles along local north and west, satellite
// dipoles along the Sun-following body axes), kept continuous along each
// satellite's pass and removed from the single-difference L1, L2 (Galileo
// E5b) and L3 phases in place.

#include "TesvarC.h"

void PhaseWindUp(TesvarC& gc);

#endif
