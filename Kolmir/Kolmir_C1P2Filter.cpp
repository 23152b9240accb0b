#include "Kolmir_C1P2Filter.h"

#include "GNSS/RINEXHeader.h"

void C1P2Filter(MurdelC& gc) {
  if (!((gc.ifPc3 || gc.ifPp3 || gc.ifL3) && gc.rnxh.HasC1() && (gc.rnxh.HasP2() || gc.rnxh.HasC7()))) return;
}
