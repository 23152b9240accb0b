/*
 * Filters C2 against P2 through the shared code-pair filter. It runs only with the copy/filter
 * option, an ionosphere-free code or L3 chosen, and both codes in the header. It reports only when
 * a value was accepted.
 */
#include "Kolmir_C2P2Filter.h"

#include <iostream>

#include "CodePair.h"
#include "GNSS/RINEXHeader.h"
#include "PROGINC/ProgramError.h"

void C2P2Filter(MurdelC& gc) {
  if (!(gc.doCopyFilterC && (gc.ifPc3 || gc.ifPp3 || gc.ifL3) && gc.rnxh.HasC2() && gc.rnxh.HasP2())) return;
  const CodePair& cp = C2P2Pair();
  if (gc.verbose) std::cerr << prgutil::PrgName << cp.filterLog << std::endl;
  const CodeFilterResult r = FilterCodePair(gc, cp);
  if (r.nAccepted > 0) PrintCodeFilter(gc, cp, r);
}
