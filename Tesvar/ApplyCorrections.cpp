#include "ApplyCorrections.h"

void ApplyCorrections(TesvarC& /*gc*/) {
  // The work of the step is not part of this build yet.
}
