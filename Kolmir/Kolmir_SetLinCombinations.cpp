#include "Kolmir_SetLinCombinations.h"

#include "GNSS/RINEXData.h"
#include "PROGINC/CombinationReport.h"

void SetLinearCombinations(MurdelC& gc) {
  RINEXData& d = gc.rnxd;

  CombinationsTitle(gc.verbose);

  // The phases are corrected before any combination, so every combination
  // sees them corrected.
  if (gc.ifL3) {
    long n = 0;
    d.CorrMSJumps(n);
    ReportMSJumps(gc.verbose, n);
  }

  // A combination whose input types the file lacks is announced all the
  // same: its header flag stays false for the later steps to test.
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
    AnnounceCombination(gc.verbose, kLcL4);
    d.SetLC_L4();
    // MW takes the code of the ionosphere-free code selection: C1 with Pc3.
    AnnounceCombination(gc.verbose, MelbourneWuebbenaName(gc.ifPc3));
    d.SetLC_MW(gc.ifPc3);
  }
  CombinationsEnd();
}
