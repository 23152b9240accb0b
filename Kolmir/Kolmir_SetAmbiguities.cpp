#include "Kolmir_SetAmbiguities.h"

void SetAmbiguities(MurdelC& gc) {
  if (!(gc.ifL3)) return;
}
