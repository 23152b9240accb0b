#ifndef TESVAR_SETUNKNOWNS_H
#define TESVAR_SETUNKNOWNS_H

// Places the unknowns of the estimation (coordinates, troposphere nodes,
// ambiguities) and sizes the estimation members.

#include "TesvarC.h"

void SetUnknowns(TesvarC& gc);

#endif
