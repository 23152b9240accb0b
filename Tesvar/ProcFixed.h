#ifndef TESVAR_PROCFIXED_H
#define TESVAR_PROCFIXED_H

// The fixed solution: with the unknowns as the ambiguity fixing left them
// (fixed ambiguities at their integers; the float solution's values when
// nothing was fixed) every double-difference misclosure of every epoch is
// formed once more, and from them the weighted square sum, the a-posteriori
// variance factors and the final rover position. Nothing is estimated and no
// unknown changes; the per-record misclosures and used flags of the
// observations formed are replaced. Runs in every run.

#include "TesvarC.h"

void ProcFixed(TesvarC& gc);

#endif
