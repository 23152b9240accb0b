#ifndef KOLMIR_KOLMIR_RESCHECK_H
#define KOLMIR_KOLMIR_RESCHECK_H

#include "MurdelC.h"

// Residual outlier check of the static solution.
void ResCheck(MurdelC& gc);

#endif
