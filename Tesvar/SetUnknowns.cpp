#include "SetUnknowns.h"

void SetUnknowns(TesvarC& /*gc*/) {
  // The work of the step is not part of this build yet.
}
