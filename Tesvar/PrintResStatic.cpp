#include "PrintResStatic.h"

void PrintResStatic(TesvarC& gc) {
  if (!gc.ifEstSta || !gc.isresfile) return;
  // The work of the step is not part of this build yet: a run with work for
  // it goes on without it.
}
