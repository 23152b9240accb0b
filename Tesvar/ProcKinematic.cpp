#include "ProcKinematic.h"

void ProcKinematic(TesvarC& gc) {
  if (!gc.ifEstKin) return;
  // The work of the step is not part of this build yet: a run with work for
  // it goes on without it.
}
