#include "Kolmir_MWAmbiguities.h"

void MWAmbiguities(MurdelC& gc) {
  if (!(gc.ifL3)) return;
}
