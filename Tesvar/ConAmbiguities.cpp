#include "ConAmbiguities.h"

#include <iostream>

void ConAmbiguities(TesvarC& gc) {
  std::cerr << std::fixed;
  if ((!gc.ifL1 && !gc.ifL2 && !gc.ifL3 && !gc.ifMW) || !gc.CorrAmbig) return;
  // The work of the step is not part of this build yet: a run with work for
  // it goes on without it.
}
