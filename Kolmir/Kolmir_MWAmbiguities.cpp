/*
 * Checks each ambiguity arc with the Melbourne-Wuebbena combination and removes wide-lane outliers
 * from the observation tables. Each arc goes through TestArc with its usable MW values and their
 * weights. The outliers it flags have their phases and ionosphere-free codes zeroed, and each
 * arc's result is printed in cycles of the satellite's wide-lane wavelength. Totals over all arcs
 * give the MW precision and the code precision derived from it.
 */
#include "Kolmir_MWAmbiguities.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <utility>

#include "ArcFilters.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/SatWavelengths.h"
#include "GNSSf2/RecordTables.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// GPS (f1^2 + f2^2) / (f1 + f2)^2: the noise of the Melbourne-Wuebbena
// combination in units of the noise of one code.
constexpr long double kMWCodeRatio = 0.5076988651499813472L;

// An outlier's wide lane is unusable: its phases and ionosphere-free codes
// go; the MW value and the single codes stay.
void ClearOutlier(const RINEXHeader& h, RINEXData& d, int32_t k, int16_t s) {
  // Galileo phases are held in L7 and other systems' second phase in L2, so only one of the two is
  // cleared for a given satellite.
  const bool gal = satsys::IsGAL(s);
  const std::pair<bool, matrix<gnssobs>*> tables[] = {
      {h.iL1, &d.L1},   {h.iL2 && !gal, &d.L2}, {h.iL7 && gal, &d.L7}, {h.iL4, &d.L4},
      {h.iL3, &d.L3},   {h.iPC3, &d.PC3},       {h.iPP3, &d.PP3}};
  // Tables that are off in the header, or shorter than record k, are left untouched.
  for (const auto& t : tables)
    if (t.first && k < t.second->NRow()) (*t.second)(k) = 0.0L;
}

}  // namespace

void MWAmbiguities(MurdelC& gc) {
  if (!(gc.ifL3)) return;
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::MWAmbiguities(): ESTIMATING MELBOURNE-WUEBBENA AMBIGUITIES!" << std::endl;
  std::ostream& o = std::cout;
  o << std::fixed;
  ProgramSubSubTitle("ESTIMATING MELBOURNE-WUEBBENA AMBIGUITIES:", 0);
  o << "  Outlier detection threshold         : " << std::setw(6) << std::setprecision(1) << gc.MWOutliersThres
    << " * STD_V" << std::endl;
  o << "  Ambiguity units                     :  full cycles" << std::endl << std::endl;
  o << "      ID   PRN       START EPOCH         END EPOCH  #OBS/AMB           AMBIGUITY       STD     "
       "OUTLIERS-STATS"
    << std::endl;
  PrintChar('-', 106, 3);

  RINEXData& d = gc.rnxd;
  const long double eMask = ElevationMask(gc.MinElevation);
  ArcTotals all;
  for (int32_t iA = 0; iA < gc.nAmb; ++iA) {
    const int16_t s = gc.AmbSat(iA);
    // Arcs of satellites without a system index are skipped whole: they are neither printed nor
    // counted in the totals.
    if (satsys::Index(s) < 0) continue;
    const long double lWL = SatWavelengths(s).wl;  // m

    const ArcTest t = TestArc(gc, iA, gc.MWOutliersThres, [&](int32_t k, WeightedValue& v) {
      // A record is used only when it has an MW value and its elevation is strictly above the
      // mask.
      if (!rectabns::Present(d.MW, k) || !(gc.ELV(k) > eMask)) return false;
      v = {d.MW(k).GetObs(), LowElevationWeight(gc.ELV(k))};
      return true;
    });
    const OutlierMean& m = t.m;
    for (std::size_t i = 0; i < t.recs.size(); ++i)
      if (m.outlier[i]) ClearOutlier(gc.rnxh, d, t.recs[i], s);
    all.Add(m);

    PrintArcHead(o, gc, iA);
    o << std::setw(10) << m.nAccepted;
    if (m.nAccepted > 0) {
      // The mean and sigma are in metres and become cycles here; for example, 2.58 m over a 0.86 m
      // wide lane is 3.0 cycles.
      PrintValue(o, m.mean / lWL, 20, 4, "-.----");
      PrintValue(o, m.sigma / lWL, 10, 4, "-.----");
      // The outlier share is taken of the accepted count, not of all tested records.
      o << std::setw(10) << m.nOutliers << std::setw(8) << std::setprecision(1)
        << 100.0L * m.nOutliers / m.nAccepted << "%" << std::endl;
    } else {
      o << std::setw(20) << "-.----" << std::setw(10) << "-.----" << std::setw(10) << "--" << std::setw(8) << "-.-"
        << "%" << std::endl;
    }
  }
  PrintChar('-', 106, 3);
  o << std::endl;

  const long double var = all.Variance();  // m^2
  // The code precision follows from the MW precision: a variance of 0.04 m^2 gives 0.200 m for MW
  // and sqrt(0.04 / 0.5077) = 0.281 m for one code.
  PrintFilterTotals(o, {"  Number of all MW observations   : ", "  Number of MW outliers           : ",
                        "  Estimated precision of MW obs   : ", all.nAll, all.nOutliers, std::sqrt(var),
                        std::sqrt(var / kMWCodeRatio)});
}
