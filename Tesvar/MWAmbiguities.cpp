#include "MWAmbiguities.h"

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <limits>
#include <vector>

#include "GNSS/mGNSSc.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "SdRecords.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// m, wide-lane wavelength of the arc's satellite (GLONASS from its slot's
// frequency channel).
long double WideLane(int32_t sat) {
  if (sdrec::IsGPS(sat)) return GPSc::lamWL;
  if (sdrec::IsGLN(sat)) return GLONASSc::lambWL(sat - 101);
  return GALILEOc::lamWL;
}

// Weighted sums of one pass, the values taken relative to the first one so
// that the squares keep their precision.
struct Sums {
  long double S = 0;    // sum of weights
  long double Sl = 0;   // m
  long double Sll = 0;  // m^2
  int32_t n = 0;
  void Add(long double p, long double l) {
    S += p;
    Sl += p * l;
    Sll += p * l * l;
    ++n;
  }
  long double Variance() const { return (Sll - Sl * Sl / S) / (n - 1); }  // m^2
};

struct Used {
  long double L;  // m, Melbourne-Wuebbena value
  long double p;  // weight
};

}  // namespace

void MWAmbiguities(TesvarC& gc) {
  if (!gc.ifL1 && !gc.ifL2 && !gc.ifL3 && !gc.ifMW) return;
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::MWAmbiguities(): ESTIMATING MELBOURNE-WUEBBENA AMBIGUITIES!" << std::endl;

  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const int32_t nA = gc.nAmbL1;
  // rad; below 30 degrees a value weighs 2 sin(e), which is 1 at 30 degrees.
  const long double minE = deg2rad(30.0);
  const long double eMask = gc.MinElevation * 3.141592653589793L / 180.0L;
  const matrix<int32_t> first = sdrec::EpochStarts(gc.sdd);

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

  std::vector<Used> used;
  int32_t lastSat = -1;
  for (int32_t a = 0; a < nA; ++a) {
    const int32_t sat = gc.AmbSat(a);
    // Arcs of other systems keep no value and no report row.
    if (!sdrec::IsGPS(sat) && !sdrec::IsGLN(sat) && !sdrec::IsGAL(sat)) continue;
    const long double lWL = WideLane(sat);

    used.clear();
    for (int32_t e = gc.AmbIndex(a, 0); e <= gc.AmbIndex(a, 2); ++e)
      for (int32_t k = first(e); k < first(e + 1); ++k) {
        if (gc.sdd.sat(k) != sat || !sdrec::Present(gc.sdd.MW, k)) continue;
        const long double el = gc.ELV(k, 0);
        if (!(el > eMask)) continue;
        used.push_back({gc.sdd.MW(k).GetObs(), el < minE ? 2.0L * std::sin(el) : 1.0L});
      }

    // Pass 1: weighted mean and variance of unit weight of all values.
    Sums s1;
    const long double x0 = used.empty() ? 0.0L : used.front().L;
    for (const Used& u : used) s1.Add(u.p, u.L - x0);
    const long double x = x0 + s1.Sl / s1.S;
    const long double q = 1.0L / s1.S;
    const long double V = s1.Variance();

    // Pass 2: values whose standardized residual against the first mean
    // exceeds the threshold are left out; the rest are summed afresh.
    Sums s2;
    int32_t nOut = 0;
    for (const Used& u : used) {
      const long double w = (x - u.L) / std::sqrt(V * (1.0L / u.p - q));
      if (std::fabs(w) > gc.MWOutliersThres) {
        ++nOut;
        continue;
      }
      s2.Add(u.p, u.L - x0);
    }
    const long double xs = s2.n > 0 ? x0 + s2.Sl / s2.S : 0.0L;
    const long double sig = s2.n > 1 ? std::sqrt(s2.Variance() / s2.S) : nan;
    gc.xAmbMW(a) = xs / lWL;
    gc.sAmbMW(a) = sig / lWL;

    if (lastSat >= 0 && sat != lastSat) std::cout << std::endl;
    lastSat = sat;
    std::cout << std::setw(8) << a + 1;
    sdrec::PrintSat(std::cout, sat);
    std::cout << "    " << gc.sdd.epoch(gc.AmbIndex(a, 0)) << "    " << gc.sdd.epoch(gc.AmbIndex(a, 2));
    if (s2.n > 0) {
      std::cout << std::setw(10) << s2.n << std::setprecision(4) << std::setw(20) << gc.xAmbMW(a) << std::setw(10)
                << gc.sAmbMW(a) << std::setw(10) << nOut << std::setprecision(1) << std::setw(8)
                << 100.0L * nOut / s2.n << "%" << std::endl;
    } else {
      std::cout << std::setw(10) << 0 << std::setw(20) << "-.----" << std::setw(10) << "-.----" << std::setw(10)
                << "--" << std::setw(8) << "-.-" << "%" << std::endl;
    }
  }

  PrintChar('-', 106, 3);
  std::cout << std::endl << std::endl;
}
