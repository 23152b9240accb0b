#ifndef TESVAR_PRINTFIXED_H
#define TESVAR_PRINTFIXED_H

// Report of the fixed solution and its result files.

#include "TesvarC.h"

void PrintFixed(TesvarC& gc);

#endif
