#ifndef KOLMIR_KOLMIR_CHECKARGUMENTS_H
#define KOLMIR_KOLMIR_CHECKARGUMENTS_H

// Settles what the command line left open or contradictory: stops the run
// for missing or unreadable files it cannot do without, drops optional files
// that cannot be opened, keeps systems, orbits, troposphere settings and
// output files consistent, supplies the default estimation and observation
// types, and forms the a-priori standard deviations and weights.

#include "MurdelC.h"

void CheckArguments(MurdelC& gc);

#endif
