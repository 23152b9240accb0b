#ifndef TESVAR_GETECLIPSING_H
#define TESVAR_GETECLIPSING_H

// Removes the phases of satellites in their eclipse season.

#include "TesvarC.h"

void GetEclipsing(TesvarC& gc);

#endif
