#include "SetLinearCombinations.h"

#include <cstdint>

#include "PROGINC/CombinationReport.h"

void SetLinearCombinations(TesvarC& gc) {
  PhsDiffData& d = gc.sdd;
  const bool phase = gc.ifL3 || gc.ifL1 || gc.ifL2 || gc.ifMW;

  CombinationsTitle(gc.verbose);

  if (phase) {
    int32_t n = 0;
    d.CorrMSJumps(n);
    ReportMSJumps(gc.verbose, n);
  }

  CombinationsHeading();
  if (gc.ifPc3) {
    AnnounceCombination(gc.verbose, kLcPc3);
    d.SetLC_PC3();
  }
  if (gc.ifPp3) {
    AnnounceCombination(gc.verbose, kLcPp3);
    d.SetLC_PP3();
  }
  if (gc.ifL3) {
    AnnounceCombination(gc.verbose, kLcL3);
    d.SetLC_L3();
  }
  if (phase) {
    AnnounceCombination(gc.verbose, kLcL4);
    d.SetLC_L4();
    // The combination is formed from C1 whatever the selection; the line
    // names the code the selection suggests.
    AnnounceCombination(gc.verbose, MelbourneWuebbenaName(gc.ifC1 || gc.ifPc3));
    d.SetLC_MW(true);
  }
  CombinationsEnd();
}
