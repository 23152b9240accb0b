#ifndef TESVAR_PRINTARGUMETNS_H
#define TESVAR_PRINTARGUMETNS_H

// Opens the processing report: the title block and the settings report (the
// input and output files and every processing setting as the argument check
// left them). Hands the troposphere codes to the model selector.

#include "TesvarC.h"

void PrintArgumetns(TesvarC& gc);

#endif
