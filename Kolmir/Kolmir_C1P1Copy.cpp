#include "Kolmir_C1P1Copy.h"

#include "GNSS/RINEXHeader.h"

void C1P1Copy(MurdelC& gc) {
  if (!(gc.doCopyFilterC && gc.rnxh.HasC1() && gc.rnxh.HasP1())) return;
}
