#include "Kolmir_C2P2Filter.h"

#include "GNSS/RINEXHeader.h"

void C2P2Filter(MurdelC& gc) {
  if (!(gc.doCopyFilterC && (gc.ifPc3 || gc.ifPp3 || gc.ifL3) && gc.rnxh.HasC2() && gc.rnxh.HasP2())) return;
}
