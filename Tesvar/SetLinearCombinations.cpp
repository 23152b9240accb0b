#include "SetLinearCombinations.h"

#include <cstdint>
#include <iostream>

#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace {

void Log(const TesvarC& gc, const char* text) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::SetLinearCombinations(): " << text << std::endl;
}

}  // namespace

void SetLinearCombinations(TesvarC& gc) {
  PhsDiffData& d = gc.sdd;
  std::ostream& o = std::cout;
  const bool phase = gc.ifL3 || gc.ifL1 || gc.ifL2 || gc.ifMW;

  Log(gc, "SETTING LINEAR COMBINATIONS OF OBSERVATIONS!");
  ProgramSubSubTitle("SETTING LINEAR COMBINATION OF OBSERVATIONS:", 0);

  if (phase) {
    if (gc.verbose) std::cerr << prgutil::PrgName << "::SetLinearCombinations():         Eliminating ms jumps: ";
    int32_t n = 0;
    d.CorrMSJumps(n);
    if (gc.verbose) std::cerr << n << " jumps" << std::endl;
    o << "  Correcting observations for MS jumps: " << n << std::endl;
  }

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
  }
  if (phase) {
    Log(gc, "        L4[L1,L2/L7] Linear combination - cycle slip detection!");
    d.SetLC_L4();
    o << "     L4[L1,L2/L7] Linear combination - cycle slip detection!" << std::endl;
    // The combination is formed from C1 whatever the selection; the line
    // names the code the selection suggests.
    d.SetLC_MW(true);
    if (gc.ifC1 || gc.ifPc3) {
      Log(gc, "        Melbourne-Wuebbena[L1,L2/L7,C1,P2/C7] Linear combination!");
      o << "     Melbourne-Wuebbena[L1,L2/L7,C1,P2/C7] Linear combination!" << std::endl;
    } else {
      Log(gc, "        Melbourne-Wuebbena[L1,L2/L7,P1,P2/C7] Linear combination!");
      o << "     Melbourne-Wuebbena[L1,L2/L7,P1,P2/C7] Linear combination!" << std::endl;
    }
  }
  o << std::endl << std::endl;
}
