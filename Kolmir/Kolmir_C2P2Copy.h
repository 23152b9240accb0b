#ifndef KOLMIR_KOLMIR_C2P2COPY_H
#define KOLMIR_KOLMIR_C2P2COPY_H

#include "MurdelC.h"

// Copies between the C2 and P2 codes.
void C2P2Copy(MurdelC& gc);

#endif
