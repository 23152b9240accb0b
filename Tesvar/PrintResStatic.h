#ifndef TESVAR_PRINTRESSTATIC_H
#define TESVAR_PRINTRESSTATIC_H

// Binary residual file of the static solution (option -fp): every double
// difference the fixed solution formed, against its group's epoch reference,
// with the mean elevation and azimuth at the two stations and the outlier
// flag. Runs only with static estimation and a file name. A file that cannot
// be created or written is named in a warning; the run goes on.

#include "TesvarC.h"

void PrintResStatic(TesvarC& gc);

#endif
