#include "Kolmir_ResCheck.h"

void ResCheck(MurdelC& gc) {
  if (!(gc.isThresBlunder)) return;
}
