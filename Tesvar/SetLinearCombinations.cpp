#include "SetLinearCombinations.h"

void SetLinearCombinations(TesvarC& /*gc*/) {
  // The work of the step is not part of this build yet.
}
