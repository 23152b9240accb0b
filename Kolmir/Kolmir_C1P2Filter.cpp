/*
 * Filters arcs of C1 against the P2 or C7 codes when an ionosphere-free code or L3 is processed.
 * Unlike the C1/P1 and C2/P2 filters, it does not need the copy/filter option.
 */
#include "Kolmir_C1P2Filter.h"

#include <cstdint>
#include <iostream>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSSf2/CodeArcFilter.h"
#include "GNSSf2/CodeArcReport.h"
#include "PROGINC/ProgramError.h"
#include "funkcije/KotnePretvorbe.h"

void C1P2Filter(MurdelC& gc) {
  if (!((gc.ifPc3 || gc.ifPp3 || gc.ifL3) && gc.rnxh.HasC1() && (gc.rnxh.HasP2() || gc.rnxh.HasC7()))) return;
  if (gc.verbose) std::cerr << prgutil::PrgName << "::C1P2Filter(): FILTERING P2/C7 OBSERVATIONS!" << std::endl;

  // Arcs are kept in a growable table: multi-system and multi-day files find
  // many more than a fixed few hundred.
  const CodeArcLimits lim;
  // The arcs use the elevations stored by CalculateAE, with 30 degrees as the elevation argument,
  // and only satellites of the selected systems.
  const std::vector<CodeArc> arcs = FilterCodeArcs(
      gc.rnxd, gc.ELV, static_cast<long double>(deg2rad(30.0)),
      [&gc](int32_t s) { return satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL); }, lim);
  const CodeArcTotals tot = SumCodeArcs(arcs);
  // The report is printed only when the totals nFit and nOut differ.
  if (tot.nFit != tot.nOut) PrintCodeArcReport(gc.rnxd, arcs, lim, "FILTERING  P2/C7-C1/P1 OBSERVATIONS:");
}
