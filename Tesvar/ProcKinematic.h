#ifndef TESVAR_PROCKINEMATIC_H
#define TESVAR_PROCKINEMATIC_H

// Kinematic solution of the rover (estimation type KIN): for every epoch on
// its own, corrections to the rover's X, Y, Z from that epoch's code and phase
// double differences, with troposphere and ambiguities held at the values of
// the fixed solution. Reads the design rows (Bmat) of the float solution and
// the misclosures of the fixed solution; evaluates no orbit or model. One
// report row per solved epoch and, with -gpk, the same rows with local north,
// east and up corrections in the kinematic plot file. Changes nothing in the
// state object. Returns the number of epochs solved.

#include <cstdint>

#include "TesvarC.h"

int32_t ProcKinematic(TesvarC& gc);

#endif
