#include "Kolmir_Eclipsing.h"

void PhaseWindUp(MurdelC& gc) {
  if (!(gc.ifL3)) return;
}

void GetEclipsing(MurdelC& gc) {
  if (!(gc.ifL3)) return;
}
