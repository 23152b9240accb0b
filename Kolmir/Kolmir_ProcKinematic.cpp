#include "Kolmir_ProcKinematic.h"

void ProcKinematic(MurdelC& gc) {
  if (!(gc.ifEstKin)) return;
}
