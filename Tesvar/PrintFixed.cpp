#include "PrintFixed.h"

void PrintFixed(TesvarC& gc) {
  if (!gc.ifEstSta) return;
  // The work of the step is not part of this build yet: a run with work for
  // it goes on without it.
}
