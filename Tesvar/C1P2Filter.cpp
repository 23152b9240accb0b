#include "C1P2Filter.h"

void C1P2Filter(TesvarC& gc) {
  if (!gc.sdh.HasC1() || (!gc.sdh.HasP2() && !gc.sdh.HasC7())) return;
  // The work of the step is not part of this build yet: a run with work for
  // it goes on without it.
}
