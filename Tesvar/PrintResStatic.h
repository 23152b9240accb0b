#ifndef TESVAR_PRINTRESSTATIC_H
#define TESVAR_PRINTRESSTATIC_H

// Binary residual file of the fixed solution.

#include "TesvarC.h"

void PrintResStatic(TesvarC& gc);

#endif
