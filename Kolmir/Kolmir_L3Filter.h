#ifndef KOLMIR_KOLMIR_L3FILTER_H
#define KOLMIR_KOLMIR_L3FILTER_H

#include "MurdelC.h"

// Filter of the ionosphere-free phase against the ionosphere-free code.
void L3Filter(MurdelC& gc);

#endif
