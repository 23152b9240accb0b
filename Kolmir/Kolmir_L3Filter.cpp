#include "Kolmir_L3Filter.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "ArcFilters.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSSf2/RecordTables.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// GPS (f1^4 + f2^4) / (f1^2 - f2^2)^2: the noise of the ionosphere-free code
// in units of the noise of one code.
constexpr long double kPC3NoiseFactor = 8.870004301062581787L;

// The ionosphere-free code L3 is compared with; none without a selected one.
const matrix<gnssobs>* FilterCode(const MurdelC& gc) {
  if (gc.ifPc3) return &gc.rnxd.PC3;
  if (gc.ifPp3) return &gc.rnxd.PP3;
  return nullptr;
}

}  // namespace

void L3Filter(MurdelC& gc) {
  if (!(gc.ifL3)) return;
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::L3Filter(): FILTERING L3 OBSERVATIONS - CODE BASED OUTLIERS DETECTION!"
              << std::endl;
  std::ostream& o = std::cout;
  o << std::fixed;
  ProgramSubSubTitle("FILTERING L3 OBSERVATIONS - CODE BASED OUTLIERS DETECTION:", 0);
  o << "  Outlier detection threshold         : " << std::setw(6) << std::setprecision(1) << gc.P3OutliersThres
    << " * STD_V" << std::endl
    << std::endl;
  o << "      ID   PRN       START EPOCH         END EPOCH  #OBS/AMB        L3 AMBIGUITY       STD   REF STD     "
       "OUTLIERS-STATS"
    << std::endl;
  PrintChar('-', 116, 3);

  RINEXData& d = gc.rnxd;
  const matrix<gnssobs>* code = FilterCode(gc);
  const long double eMask = ElevationMask(gc.MinElevation);
  ArcTotals all;
  for (int32_t iA = 0; iA < gc.nAmb; ++iA) {
    const ArcTest t = TestArc(gc, iA, gc.P3OutliersThres, [&](int32_t k, WeightedValue& v) {
      if (!code || !gc.OKSAT(k) || !rectabns::Present(*code, k) || !rectabns::Present(d.L3, k)) return false;
      const long double el = gc.ELV(k);  // rad
      if (!(el > eMask)) return false;
      // sin^2 of the elevation down to the mask: the code's noise grows
      // toward the horizon.
      v = {d.L3(k).GetObs() - (*code)(k).GetObs(), std::sin(el) * std::sin(el)};
      return true;
    });
    const OutlierMean& m = t.m;
    for (std::size_t i = 0; i < t.recs.size(); ++i)
      if (m.outlier[i] && gc.rnxh.iL3) d.L3(t.recs[i]) = 0.0L;
    // Without an accepted value the mean is 0 / 0: the arc keeps the value
    // of its set-up.
    if (m.nAccepted > 0) gc.xAmb(iA) = m.mean;
    gc.AmbIndex(iA, 3) = m.nAccepted;
    all.Add(m);

    PrintArcHead(o, gc, iA);
    o << std::setw(10) << m.nAccepted;
    if (m.nAccepted > 0) {
      PrintValue(o, m.mean, 20, 4, "-.----");
      PrintValue(o, m.sigma, 10, 4, "-.----");
      PrintValue(o, m.RefSigma(), 10, 4, "--");
      o << std::setw(10) << m.nOutliers << std::setw(8) << std::setprecision(1)
        << 100.0L * m.nOutliers / m.nAccepted << "%" << std::endl;
    } else {
      o << std::setw(20) << "-.----" << std::setw(10) << "-.----" << std::setw(10) << "--" << std::setw(10) << "--"
        << std::setw(8) << "-.-" << "%" << std::endl;
    }
  }
  PrintChar('-', 116, 3);

  const long double prec = std::sqrt(all.Variance());  // m
  PrintFilterTotals(o, {"  Number of all L3-P3 observations: ", "  Number of L3-P3 outliers        : ",
                        "  Estimated precision of L3-P3 obs: ", all.nAll, all.nOutliers, prec,
                        prec / std::sqrt(kPC3NoiseFactor)});
}
