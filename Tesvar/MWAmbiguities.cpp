/*
 * Estimates the Melbourne-Wuebbena ambiguity of each arc and prints one table row per arc. For an
 * arc of a GPS, GLONASS or Galileo satellite, it collects the records of the arc's epochs that
 * belong to its satellite, carry an MW value and lie above the elevation mask, each with a
 * low-elevation weight. WeightedMeanOutliers gives the mean and the sigma, and both are divided by
 * the satellite's wide-lane wavelength to give cycles.
 */
#include "MWAmbiguities.h"

#include <cstdint>
#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSS/SatWavelengths.h"
#include "GNSSf2/GNSS_WeightedMeanOutliers.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "SdRecords.h"
#include "funkcije/KotnePretvorbe.h"

void MWAmbiguities(TesvarC& gc) {
  if (!gc.ifL1 && !gc.ifL2 && !gc.ifL3 && !gc.ifMW) return;
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::MWAmbiguities(): ESTIMATING MELBOURNE-WUEBBENA AMBIGUITIES!" << std::endl;

  const int32_t nA = gc.nAmbL1;
  const long double eMask = ElevationMask(gc.MinElevation);
  const matrix<int32_t> first = sdrec::EpochStarts(gc.sdd);

  // Filled with zeros, so arcs of other systems keep 0 in both tables.
  gc.xAmbMW.Resize(nA, 1, 0.0L);
  gc.sAmbMW.Resize(nA, 1, 0.0L);

  std::cout << std::fixed;
  ProgramSubSubTitle("ESTIMATING MELBOURNE-WUEBBENA AMBIGUITIES:", 0);
  std::cout << "  Outlier detection threshold         : " << std::setw(6) << std::setprecision(1)
            << gc.MWOutliersThres << " * STD_V" << std::endl;
  std::cout << "  Ambiguity units                     :  full cycles" << std::endl << std::endl;
  std::cout << "      ID   PRN       START EPOCH         END EPOCH  #OBS/AMB           AMBIGUITY       STD     "
               "OUTLIERS-STATS"
            << std::endl;
  PrintChar('-', 106, 3);

  std::vector<WeightedValue> used;
  int32_t lastSat = -1;
  for (int32_t a = 0; a < nA; ++a) {
    const int32_t sat = gc.AmbSat(a);
    // Arcs of other systems keep no value and no report row.
    if (!sdrec::IsGPS(sat) && !sdrec::IsGLN(sat) && !sdrec::IsGAL(sat)) continue;
    const long double lWL = SatWavelengths(sat).wl;

    used.clear();
    // Epoch indices AmbIndex(a, 0) and AmbIndex(a, 2) are the printed start and end of the arc,
    // and both are included.
    for (int32_t e = gc.AmbIndex(a, 0); e <= gc.AmbIndex(a, 2); ++e)
      for (int32_t k = first(e); k < first(e + 1); ++k) {
        if (gc.sdd.sat(k) != sat || !sdrec::Present(gc.sdd.MW, k)) continue;
        const long double el = gc.ELV(k, 0);
        // Written as a negated comparison, so an elevation that is not a number also drops the
        // record.
        if (!(el > eMask)) continue;
        used.push_back({gc.sdd.MW(k).GetObs(), LowElevationWeight(el)});
      }

    const OutlierMean m = WeightedMeanOutliers(used, gc.MWOutliersThres);
    gc.xAmbMW(a) = m.mean / lWL;
    gc.sAmbMW(a) = m.sigma / lWL;

    // A blank line comes before the first row of each new satellite.
    if (lastSat >= 0 && sat != lastSat) std::cout << std::endl;
    lastSat = sat;
    std::cout << std::setw(8) << a + 1;
    sdrec::PrintSat(std::cout, sat);
    std::cout << "    " << gc.sdd.epoch(gc.AmbIndex(a, 0)) << "    " << gc.sdd.epoch(gc.AmbIndex(a, 2));
    // The outlier share is relative to the accepted count; 3 outliers with 60 accepted print 5.0%.
    // The branch keeps a count of 0 out of the division.
    if (m.nAccepted > 0) {
      std::cout << std::setw(10) << m.nAccepted << std::setprecision(4) << std::setw(20) << gc.xAmbMW(a) << std::setw(10)
                << gc.sAmbMW(a) << std::setw(10) << m.nOutliers << std::setprecision(1) << std::setw(8)
                << 100.0L * m.nOutliers / m.nAccepted << "%" << std::endl;
    } else {
      std::cout << std::setw(10) << 0 << std::setw(20) << "-.----" << std::setw(10) << "-.----" << std::setw(10)
                << "--" << std::setw(8) << "-.-" << "%" << std::endl;
    }
  }

  PrintChar('-', 106, 3);
  std::cout << std::endl << std::endl;
}
