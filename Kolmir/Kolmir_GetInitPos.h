#ifndef KOLMIR_KOLMIR_GETINITPOS_H
#define KOLMIR_KOLMIR_GETINITPOS_H

#include "MurdelC.h"

// A-priori receiver position, antenna and code-tracking type.
void GetReceiverProperties(MurdelC& gc);

#endif
