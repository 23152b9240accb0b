#ifndef TESVAR_PRINTFLOAT_H
#define TESVAR_PRINTFLOAT_H

// Report of the float solution and the troposphere estimate file.

#include "TesvarC.h"

void PrintFloat(TesvarC& gc);

#endif
