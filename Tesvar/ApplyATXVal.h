#ifndef TESVAR_APPLYATXVAL_H
#define TESVAR_APPLYATXVAL_H

// Antenna corrections: reduces the single-difference code and phase
// observations from the antenna phase centres to the antenna reference points
// of base and rover and to the satellites' centres of mass, with the receiver
// and satellite antenna offsets and variations of the ANTEX file. A station's
// correction is added for the base and subtracted for the rover. The
// observations are corrected in place, once per run.

#include "TesvarC.h"

// Does nothing without an ANTEX file (isAtx).
void ApplyATXVal(TesvarC& gc);

#endif
