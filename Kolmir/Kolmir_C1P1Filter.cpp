#include "Kolmir_C1P1Filter.h"

#include "GNSS/RINEXHeader.h"

void C1P1Filter(MurdelC& gc) {
  if (!(gc.doCopyFilterC && (gc.ifPc3 || gc.ifPp3 || gc.ifL3) && gc.rnxh.HasC1() && gc.rnxh.HasP1())) return;
}
