#include "FixAmbiguities.h"

void FixAmbiguities(TesvarC& gc) {
  if (!gc.isFixAmb || gc.nAmbL1 + gc.nAmbL2 + gc.nAmbL3 + gc.nAmbMW == 0) return;
  // The work of the step is not part of this build yet: a run with work for
  // it goes on without it.
}
