#include "Kolmir_C2P2Copy.h"

#include "GNSS/RINEXHeader.h"

void C2P2Copy(MurdelC& gc) {
  if (!(gc.doCopyFilterC && gc.rnxh.HasC2() && gc.rnxh.HasP2())) return;
}
