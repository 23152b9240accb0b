#include "ApplyATXVal.h"

void ApplyATXVal(TesvarC& gc) {
  if (!gc.isAtx) return;
  // The work of the step is not part of this build yet: a run with work for
  // it goes on without it.
}
