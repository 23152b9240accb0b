#include "ProcFixed.h"

void ProcFixed(TesvarC& /*gc*/) {
  // The work of the step is not part of this build yet.
}
