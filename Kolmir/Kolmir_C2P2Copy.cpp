/*
 * Copies between the C2 and P2 codes through the shared code-pair routines. It runs only with the
 * copy/filter option and both codes in the header, and prints a summary only if some value was
 * copied.
 */
#include "Kolmir_C2P2Copy.h"

#include <iostream>

#include "CodePair.h"
#include "GNSS/RINEXHeader.h"
#include "PROGINC/ProgramError.h"

void C2P2Copy(MurdelC& gc) {
  if (!(gc.doCopyFilterC && gc.rnxh.HasC2() && gc.rnxh.HasP2())) return;
  const CodePair& cp = C2P2Pair();
  if (gc.verbose) std::cerr << prgutil::PrgName << cp.copyLog << std::endl;
  const CodeCopyResult r = CopyCodePair(gc, cp);
  if (r.total > 0) PrintCodeCopy(gc, cp, r);
}
