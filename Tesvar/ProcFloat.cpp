#include "ProcFloat.h"

void ProcFloat(TesvarC& /*gc*/) {
  // The work of the step is not part of this build yet.
}
