/*
 * Removes outlying second-frequency codes against C1 in the single differences. FilterCodeArcs
 * works per satellite arc, takes only satellites of the selected systems, and weights by the
 * elevations in ELV, with a floor at 30 degrees. A report is printed only when the totals nFit and
 * nOut differ.
 */
#include "C1P2Filter.h"

#include <cstdint>
#include <iostream>
#include <vector>

#include "GNSS/SatSystem.h"
#include "GNSSf2/CodeArcFilter.h"
#include "GNSSf2/CodeArcReport.h"
#include "PROGINC/ProgramError.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// deg: below this elevation the weight is that of this elevation.
constexpr long double kMinWeightElev = 30.0L;

}  // namespace

void C1P2Filter(TesvarC& gc) {
  // Needs C1 and at least one of P2 or C7; without them the filter does nothing.
  if (!gc.sdh.HasC1() || (!gc.sdh.HasP2() && !gc.sdh.HasC7())) return;
  if (gc.verbose) std::cerr << prgutil::PrgName << "::C1P2Filter(): FILTERING P2/C7-C1 OBSERVATIONS!" << std::endl;

  const CodeArcLimits lim;
  const std::vector<CodeArc> arcs = FilterCodeArcs(
      gc.sdd, gc.ELV, deg2rad(kMinWeightElev),
      [&gc](int32_t s) { return satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL); }, lim);
  const CodeArcTotals tot = SumCodeArcs(arcs);
  if (tot.nFit != tot.nOut) PrintCodeArcReport(gc.sdd, arcs, lim, "FILTERING  P2/C7-C1 OBSERVATIONS:");
}
