/*
 * Copies between the C1 and P1 codes through the shared code-pair routines. It runs only with the
 * copy/filter option and both codes in the header, and prints a summary only if some value was
 * copied.
 */
#include "Kolmir_C1P1Copy.h"

#include <iostream>

#include "CodePair.h"
#include "GNSS/RINEXHeader.h"
#include "PROGINC/ProgramError.h"

void C1P1Copy(MurdelC& gc) {
  if (!(gc.doCopyFilterC && gc.rnxh.HasC1() && gc.rnxh.HasP1())) return;
  const CodePair& cp = C1P1Pair();
  if (gc.verbose) std::cerr << prgutil::PrgName << cp.copyLog << std::endl;
  const CodeCopyResult r = CopyCodePair(gc, cp);
  if (r.total > 0) PrintCodeCopy(gc, cp, r);
}
