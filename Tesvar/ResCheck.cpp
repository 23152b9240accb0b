#include "ResCheck.h"

void ResCheck(TesvarC& gc) {
  if (!gc.isThresBlunder) return;
  // The work of the step is not part of this build yet: a run with work for
  // it goes on without it.
}
