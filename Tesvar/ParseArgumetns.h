#ifndef TESVAR_PARSEARGUMETNS_H
#define TESVAR_PARSEARGUMETNS_H

// The command line of Tesvar: the early passes (verbose switch, redirection
// of the console streams, refusal of output files that would overwrite
// input), the run timer, the option loop over the option table and the help
// rule.

#include "TesvarC.h"

// Reads every argument after the program name into the state object; clears
// RunProg (after printing the help text) when the command line asks only for
// help. A fatal option error ends the process with status 1.
void ParseArgumetns(TesvarC& gc, int nargc, const char** cargv);

#endif
