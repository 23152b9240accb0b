/*
 * Filters C1 against P1 through the shared code-pair filter. It runs only with the copy/filter
 * option, an ionosphere-free code or L3 chosen, and both codes in the header. It reports only when
 * a value was accepted.
 */
#include "Kolmir_C1P1Filter.h"

#include <iostream>

#include "CodePair.h"
#include "GNSS/RINEXHeader.h"
#include "PROGINC/ProgramError.h"

void C1P1Filter(MurdelC& gc) {
  if (!(gc.doCopyFilterC && (gc.ifPc3 || gc.ifPp3 || gc.ifL3) && gc.rnxh.HasC1() && gc.rnxh.HasP1())) return;
  const CodePair& cp = C1P1Pair();
  if (gc.verbose) std::cerr << prgutil::PrgName << cp.filterLog << std::endl;
  const CodeFilterResult r = FilterCodePair(gc, cp);
  if (r.nAccepted > 0) PrintCodeFilter(gc, cp, r);
}
