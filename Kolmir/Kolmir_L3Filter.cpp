#include "Kolmir_L3Filter.h"

void L3Filter(MurdelC& gc) {
  if (!(gc.ifL3)) return;
}
