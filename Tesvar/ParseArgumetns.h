#ifndef TESVAR_PARSEARGUMETNS_H
#define TESVAR_PARSEARGUMETNS_H

// The command line of Tesvar: the early passes (verbose switch, redirection
// of the console streams), the run timer, the option loop and the help rule.

#include "TesvarC.h"

// Reads every argument after the program name into the state object; clears
// RunProg (after printing the help text) when the command line asks only for
// help. A fatal option error ends the process with status 1.
void ParseArgumetns(TesvarC& gc, int nargc, const char** cargv);

// Sets the observation-type flags named by the keywords of one -l argument;
// flags are only set, never cleared. With verbose, echoes the types found.
void ParseObservationList(const char* arg, bool& iC1, bool& iP1, bool& iP2, bool& iPc3, bool& iPp3, bool& iL3,
                          bool& iL1, bool& iL2, bool& iMW, bool& verbose);

#endif
