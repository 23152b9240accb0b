#include "Kolmir_SetLinCombinations.h"

#include <iostream>

#include "GNSS/RINEXData.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace {

void Log(const MurdelC& gc, const char* text) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::SetLinearCombinations(): " << text << std::endl;
}

}  // namespace

void SetLinearCombinations(MurdelC& gc) {
  RINEXData& d = gc.rnxd;
  std::ostream& o = std::cout;

  Log(gc, "SETTING LINEAR COMBINATIONS OF OBSERVATIONS!");
  ProgramSubSubTitle("SETTING LINEAR COMBINATION OF OBSERVATIONS:", 0);

  // The phases are corrected before any combination, so every combination
  // sees them corrected.
  if (gc.ifL3) {
    if (gc.verbose) std::cerr << prgutil::PrgName << "::SetLinearCombinations():         Eliminating ms jumps: ";
    long n = 0;
    d.CorrMSJumps(n);
    if (gc.verbose) std::cerr << n << " jumps" << std::endl;
    o << "  Correcting observations for MS jumps: " << n << std::endl;
  }

  // A combination whose input types the file lacks is announced all the
  // same: its header flag stays false for the later steps to test.
  o << "  Observations linear combinations    :" << std::endl;
  if (gc.ifPc3) {
    Log(gc, "        P3[C1,P2/C7] Linear combination!");
    d.SetLC_PC3();
    o << "     P3[C1,P2/C7] Linear combination!" << std::endl;
  }
  if (gc.ifPp3) {
    Log(gc, "        P3[P1,P2/C7] Linear combination!");
    d.SetLC_PP3();
    o << "     P3[P1,P2/C7] Linear combination!" << std::endl;
  }
  if (gc.ifL3) {
    Log(gc, "        L3[L1,L2/L7] Linear combination!");
    d.SetLC_L3();
    o << "     L3[L1,L2/L7] Linear combination!" << std::endl;
    Log(gc, "        L4[L1,L2/L7] Linear combination - cycle slip detection!");
    d.SetLC_L4();
    o << "     L4[L1,L2/L7] Linear combination - cycle slip detection!" << std::endl;
    // MW takes the code of the ionosphere-free code selection: C1 with Pc3.
    if (gc.ifPc3) {
      Log(gc, "        Melbourne-Wuebbena[L1,L2/L7,C1,P2/C7] Linear combination!");
      d.SetLC_MW(true);
      o << "     Melbourne-Wuebbena[L1,L2/L7,C1,P2/C7] Linear combination!" << std::endl;
    } else {
      Log(gc, "        Melbourne-Wuebbena[L1,L2/L7,P1,P2/C7] Linear combination!");
      d.SetLC_MW(false);
      o << "     Melbourne-Wuebbena[L1,L2/L7,P1,P2/C7] Linear combination!" << std::endl;
    }
  }
  o << std::endl << std::endl;
}
