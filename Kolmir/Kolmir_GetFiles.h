#ifndef KOLMIR_KOLMIR_GETFILES_H
#define KOLMIR_KOLMIR_GETFILES_H

// The command line of Kolmir: the pre-pass (verbose switch, redirection of
// the console streams), the run timer, the option loop and the help rule.

#include "MurdelC.h"

// Reads every argument after the program name into the state object; clears
// RunProg (after printing the help text) when the command line asks only for
// help. A fatal option error ends the process with status 1.
void ParseArguments(MurdelC& gc, int nargc, const char** cargv);

#endif
