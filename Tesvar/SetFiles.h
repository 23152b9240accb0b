#ifndef TESVAR_SETFILES_H
#define TESVAR_SETFILES_H

// Hands every input file name whose option survived the argument check to its
// reader, and the troposphere codes to the model selector.

#include "TesvarC.h"

void SetFiles(TesvarC& gc);

#endif
