#ifndef KOLMIR_KOLMIR_PRINTSTATIC_H
#define KOLMIR_KOLMIR_PRINTSTATIC_H

#include "MurdelC.h"

// Static report and static result files: convergence, counts, unit-weight
// statistics, the position in Cartesian and geodetic form, the inter-system
// clock biases, the satellite code biases, the troposphere and the float L3
// ambiguities; the code-bias, troposphere, plot and clock error files at their
// places in it. Reads the results only.
void PrintStatic(MurdelC& gc);

#endif
