#include "Kolmir_AntennaPhaseCenter.h"

void ApplyATXVal(MurdelC& gc) {
  if (!(gc.isAtx)) return;
}
