#include "GetEclipsing.h"

void GetEclipsing(TesvarC& gc) {
  if ((!gc.ifL1 && !gc.ifL2 && !gc.ifL3) || !gc.isEcclipsing) return;
  // The work of the step is not part of this build yet: a run with work for
  // it goes on without it.
}
