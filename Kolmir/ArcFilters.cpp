/*
 * Collects the records of one ambiguity arc by walking its epochs with a running flat record
 * offset. It adds the accepted residuals of the arc tests into totals and prints each arc's head
 * and the closing totals. Values that are not finite print as a placeholder instead of a number.
 */
#include "ArcFilters.h"

#include <cmath>
#include <iomanip>
#include <limits>

#include "GNSS/RINEXData.h"
#include "GNSS/SatSystem.h"
#include "GNSSf2/RecordTables.h"

std::vector<int32_t> ArcRecords(const MurdelC& gc, int32_t iA) {
  const RINEXData& d = gc.rnxd;
  const int16_t s = gc.AmbSat(iA);
  std::vector<int32_t> recs;
  // io starts at AmbIndex(iA, 1) and grows by each epoch's nsat, so it stays the flat offset of
  // epoch i's first record for RecordOf; the loop also stops at the data's last epoch.
  for (int32_t i = gc.AmbIndex(iA, 0), io = gc.AmbIndex(iA, 1); i <= gc.AmbIndex(iA, 2) && i < d.GetNEpoch();
       io += d.nsat(i), ++i) {
    const int32_t k = rectabns::RecordOf(d, s, i, io);
    // An epoch where the satellite has no record gives k < 0 and is skipped.
    if (k >= 0) recs.push_back(k);
  }
  return recs;
}

void ArcTotals::Add(const OutlierMean& m) {
  // An arc without accepted values adds nothing to svv, whatever its vv holds; its outliers are
  // still counted.
  if (m.nAccepted > 0) svv += m.vv;
  nAll += m.nAccepted;
  nOutliers += m.nOutliers;
}

// The sums hold accepted values only: outliers take no degree of freedom.
long double ArcTotals::Variance() const {
  return nAll > 1 ? svv / (nAll - 1) : std::numeric_limits<long double>::quiet_NaN();
}

void PrintArcHead(std::ostream& o, const MurdelC& gc, int32_t iA) {
  const int16_t s = gc.AmbSat(iA);
  // Arcs of one satellite form one block only when they follow each other in the ambiguity list.
  if (iA > 0 && gc.AmbSat(iA - 1) != s) o << std::endl;
  o << std::setw(8) << iA + 1;
  if (satsys::Index(s) >= 0) o << std::setw(4) << satsys::Letter(s) << std::setw(2) << satsys::InSystem(s);
  o << "    " << gc.rnxd.GetMJD(gc.AmbIndex(iA, 0)) << "    " << gc.rnxd.GetMJD(gc.AmbIndex(iA, 2));
}

void PrintValue(std::ostream& o, long double v, int w, int dec, const char* none) {
  if (std::isfinite(v))
    o << std::setw(w) << std::setprecision(dec) << v;
  else
    o << std::setw(w) << none;
}

void PrintFilterTotals(std::ostream& o, const FilterTotals& t) {
  o << t.all << std::setw(10) << t.nAll << std::endl;
  o << t.outliers << std::setw(10) << t.nOutliers << "  [";
  // With nAll zero the ratio is not finite, so the placeholder prints.
  PrintValue(o, 100.0L * t.nOutliers / t.nAll, 5, 1, "-.-");
  o << "%]" << std::endl << t.precision;
  PrintValue(o, 100.0L * t.prec, 10, 1, "-.-");
  o << " cm" << std::endl << "  Estimated precision of CODE obs : ";
  PrintValue(o, 100.0L * t.code, 10, 1, "-.-");
  o << " cm" << std::endl << std::endl << std::endl;
}
