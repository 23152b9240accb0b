#ifndef KOLMIR_KOLMIR_SETUNKNOWNS_H
#define KOLMIR_KOLMIR_SETUNKNOWNS_H

#include "MurdelC.h"

// Layout of the unknowns and the code-bias constraints.
void SetUnknowns(MurdelC& gc);

#endif
