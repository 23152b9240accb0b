#ifndef KOLMIR_KOLMIR_SETRNXCHECKTYPE_H
#define KOLMIR_KOLMIR_SETRNXCHECKTYPE_H

#include "MurdelC.h"

// Which observations the epoch check counts, from the observation selection.
void SetRNXCheckType(MurdelC& gc);

#endif
