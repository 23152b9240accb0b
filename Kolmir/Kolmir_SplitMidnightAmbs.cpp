#include "Kolmir_SplitMidnightAmbs.h"

void SplitMidnightAmbs(MurdelC& gc) {
  if (!(gc.ifL3 && gc.splitMidnightAmbs)) return;
}
