#ifndef GNSSF2_SIGN_H
#define GNSSF2_SIGN_H

// Sign of a value as a factor: +1 above zero, -1 below, 0 for zero (and for a
// value that is not a number). The phase wind-up of both programs takes its
// direction from it.

long double sign(long double val);

#endif
