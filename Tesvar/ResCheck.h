#ifndef TESVAR_RESCHECK_H
#define TESVAR_RESCHECK_H

// Residual outlier check of the float solution.

#include "TesvarC.h"

void ResCheck(TesvarC& gc);

#endif
