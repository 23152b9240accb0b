#ifndef KOLMIR_KOLMIR_APPLYCORRECTIONS_H
#define KOLMIR_KOLMIR_APPLYCORRECTIONS_H

#include "MurdelC.h"

// GLONASS channels, satellite code biases, satellite geometry and model terms per record.
void ApplyCorrections(MurdelC& gc);

#endif
