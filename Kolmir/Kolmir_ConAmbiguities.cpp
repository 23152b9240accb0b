#include "Kolmir_ConAmbiguities.h"

void ConAmbiguities(MurdelC& gc) {
  if (!(gc.ifL3 && gc.CorrAmbig)) return;
}
