#ifndef TESVAR_CHECKOUTPUTFILES_H
#define TESVAR_CHECKOUTPUTFILES_H

// Refuses a command line whose output files (console redirection and result
// files) would overwrite a file the run reads, or each other. Runs before
// anything is opened for writing, so a refused run leaves every file as it
// was; the redirection names are taken from the state object, the others
// from the arguments (the last of each option counts, as in the option loop).

#include "TesvarC.h"

void CheckOutputFiles(const TesvarC& gc, int nargc, const char** cargv);

#endif
