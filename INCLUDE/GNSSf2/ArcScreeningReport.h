#ifndef GNSSF2_ARCSCREENINGREPORT_H
#define GNSSF2_ARCSCREENINGREPORT_H

// Report line of the L4 screening of both programs on the standard output.

// "Threshold for L4 linear combination": the bound the screening applies,
// as its constant and growing parts and their sum (mm), and what it bounds.
// The linear method bounds an L4 second difference with the gap term of
// maxGap (s); the constant method bounds an L4 step, shown for a step of one
// interval (s). dL40, ddL4: m, the -tc values.
void PrintL4Threshold(bool constant, long double dL40, long double ddL4, long double interval,
                      long double maxGap);

#endif
