/*
 * Copies and filters one pair of code observations per satellite. A CodePair names the target and
 * other code tables of RINEXData by member pointers, with a sign and the report texts.
 * CopyCodePair fills the target from the other code, but only for satellites that never have both
 * codes. FilterCodePair estimates each satellite's bias of the signed difference with a weighted
 * mean and outlier test, then merges the bias-shifted other code into the target. Both steps group
 * records by satellite list position, and the print functions read their results by that same
 * position.
 */
#include "CodePair.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>

#include "GNSS/ObsPresent.h"
#include "GNSS/SatLabel.h"
#include "GNSS/SatSystem.h"
#include "GNSSf2/CodeArcFilter.h"
#include "GNSSf2/GNSS_WeightedMeanOutliers.h"
#include "GNSSf2/GNSS_WeightedValue.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// m: a larger difference is left out of the first mean (but tested).
constexpr long double kFitBound = 50.0L;

// Records of each satellite of the list, in time order; a satellite of a
// switched-off system (or of none) has none.
std::vector<std::vector<int32_t>> RecordsBySatellite(const MurdelC& gc) {
  const RINEXData& d = gc.rnxd;
  // Maps a satellite number below 300 to its position in the satellite list; unselected satellites
  // stay at -1.
  std::vector<int32_t> listIndex(300, -1);
  for (int32_t iS = 0; iS < d.GetNSat(); ++iS) {
    const int32_t s = d.GetSat(iS);
    if (satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL)) listIndex[static_cast<std::size_t>(s)] = iS;
  }
  // One group per list entry, selected or not, so group iS and list position iS match in every
  // report.
  std::vector<std::vector<int32_t>> recs(static_cast<std::size_t>(d.GetNSat()));
  for (int32_t k = 0; k < d.GetNObs(); ++k) {
    const int32_t s = d.sat(k);
    // Records whose satellite number is not in 1..299 or is not selected join no group.
    if (s > 0 && s < 300 && listIndex[static_cast<std::size_t>(s)] >= 0)
      recs[static_cast<std::size_t>(listIndex[static_cast<std::size_t>(s)])].push_back(k);
  }
  return recs;
}

// The first columns of a satellite's report line: its place in the list and
// its name.
void SatColumns(std::ostream& o, int32_t iS, int32_t sat) {
  o << std::setw(8) << iS + 1;
  satsys::PrintSat(o, sat);
}

}  // namespace

const CodePair& C1P1Pair() {
  // Built once on first use. The difference is sign * (other - target); here that is P1 - C1, the
  // label in diff.
  static const CodePair p{&RINEXData::C1,
                          &RINEXData::P1,
                          1.0L,
                          "::C1P1Copy(): COPYING P1/C1 ONLY OBSERVATIONS INTO C1!",
                          "COPYING  C1/P1 TO C1 OBSERVATIONS:",
                          "#C1 COPIED FROM P1",
                          "  Number of all P1/C1 copied to C1: ",
                          "::C1P1Filter(): FILTERING C1/P1 OBSERVATIONS!",
                          "C1/P1",
                          "P1-C1",
                          "C1-P1"};
  return p;
}

const CodePair& C2P2Pair() {
  // Target is P2 and other is C2, so sign -1 turns C2 - P2 into P2 - C2, matching diff.
  static const CodePair p{&RINEXData::P2,
                          &RINEXData::C2,
                          -1.0L,
                          "::C2P2Copy(): COPYING P2/C2 ONLY OBSERVATIONS INTO P2!",
                          "COPYING  C2/P2 TO P2 OBSERVATIONS:",
                          "#P2 COPIED FROM C2",
                          "  Number of all C2/P2 copied to P2: ",
                          "::C2P2Filter(): FILTERING C2/P2 OBSERVATIONS!",
                          "C2/P2",
                          "P2-C2",
                          "C2-P2"};
  return p;
}

CodeCopyResult CopyCodePair(MurdelC& gc, const CodePair& cp) {
  matrix<gnssobs>& target = gc.rnxd.*cp.target;
  const matrix<gnssobs>& other = gc.rnxd.*cp.other;
  const std::vector<std::vector<int32_t>> recs = RecordsBySatellite(gc);
  CodeCopyResult r;
  r.nCopied.assign(recs.size(), 0);
  for (std::size_t iS = 0; iS < recs.size(); ++iS) {
    bool both = false;
    // The whole arc of records is scanned first, so a single epoch with both codes spares every
    // record of the satellite.
    for (int32_t k : recs[iS]) both = both || (obsrec::Present(target, k) && obsrec::Present(other, k));
    // A satellite that tracks both codes even once keeps its own target code.
    if (both) continue;
    for (int32_t k : recs[iS]) {
      // Only records that lack the target code and hold the other code are filled.
      if (obsrec::Present(target, k) || !obsrec::Present(other, k)) continue;
      target(k).SetObs(other(k).GetObs());
      ++r.nCopied[iS];
    }
    r.total += r.nCopied[iS];
    // nSat counts satellites that received at least one copy.
    if (r.nCopied[iS] > 0) ++r.nSat;
  }
  return r;
}

void PrintCodeCopy(const MurdelC& gc, const CodePair& cp, const CodeCopyResult& r) {
  std::ostream& o = std::cout;
  const RINEXData& d = gc.rnxd;
  ProgramSubSubTitle(cp.copyTitle, 0);
  o << "      ID   PRN      " << cp.copyColumn << std::endl;
  PrintChar('-', 35, 3);
  for (int32_t iS = 0; iS < d.GetNSat(); ++iS) {
    const int32_t s = d.GetSat(iS);
    if (!satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL)) continue;
    SatColumns(o, iS, s);
    // The count's field also sets the precision, which later reports inherit.
    if (r.nCopied[static_cast<std::size_t>(iS)] > 0)
      o << std::setw(24) << std::setprecision(24) << r.nCopied[static_cast<std::size_t>(iS)];
    o << std::endl;
  }
  PrintChar('-', 35, 3);
  o << std::endl;
  o << cp.copyTotal << std::setw(10) << r.total << std::endl;
  o << "  Number of problematic satellites: " << std::setw(10) << r.nSat << std::endl << std::endl << std::endl;
}

CodeFilterResult FilterCodePair(MurdelC& gc, const CodePair& cp) {
  RINEXData& d = gc.rnxd;
  matrix<gnssobs>& target = d.*cp.target;
  matrix<gnssobs>& other = d.*cp.other;
  const long double minE = static_cast<long double>(deg2rad(30.0));
  const std::vector<std::vector<int32_t>> recs = RecordsBySatellite(gc);
  CodeFilterResult r;
  r.sat.assign(recs.size(), CodePairBias());
  std::vector<WeightedValue> diffs;
  std::vector<int32_t> diffRecs;
  for (std::size_t iS = 0; iS < recs.size(); ++iS) {
    diffs.clear();
    diffRecs.clear();
    for (int32_t k : recs[iS]) {
      if (!obsrec::Present(target, k) || !obsrec::Present(other, k)) continue;
      // A record past the elevation table's rows is weighted as at elevation zero.
      const long double e = k < gc.ELV.NRow() ? gc.ELV(k, 0) : 0.0L;
      diffs.push_back({cp.sign * (other(k).GetObs() - target(k).GetObs()), CodeDiffWeight(e, minE)});
      diffRecs.push_back(k);
    }
    const OutlierMean m = WeightedMeanOutliers(diffs, gc.P3OutliersThres, kFitBound);
    // A satellite without a single pair keeps its default bias and gets no combination, so its
    // target code is not filled from the other.
    if (m.nAccepted + m.nOutliers == 0) continue;
    for (std::size_t j = 0; j < diffs.size(); ++j)
      if (m.outlier[j]) {
        target(diffRecs[j]) = 0.0L;
        other(diffRecs[j]) = 0.0L;
      }
    CodePairBias& b = r.sat[iS];
    b.x = m.mean;
    b.sx = m.sigma;
    b.vv = m.vv;
    b.nAccepted = m.nAccepted;
    b.nRejected = m.nOutliers;
    // Example (C1/P1, sign 1): x = 0.3 m, P1 = 100.3 and C1 = 100.1 give fromOther = 100.0 and C1
    // = 100.05. For C2/P2, sign -1 makes shift the mean C2 - P2, so the other code is moved onto
    // the P2 level.
    const long double shift = cp.sign * b.x;  // m, other code minus target code
    for (int32_t k : recs[iS]) {
      const bool hasTarget = obsrec::Present(target, k), hasOther = obsrec::Present(other, k);
      if (!hasOther) continue;
      const long double fromOther = other(k).GetObs() - shift;
      target(k).SetObs(hasTarget ? (target(k).GetObs() + fromOther) / 2.0L : fromOther);
      // Counts each record holding the other code, whether averaged or copied.
      ++b.nCombined;
    }
    r.nAccepted += b.nAccepted;
    r.nRejected += b.nRejected;
    r.vv += b.vv;
  }
  return r;
}

void PrintCodeFilter(const MurdelC& gc, const CodePair& cp, const CodeFilterResult& r) {
  std::ostream& o = std::cout;
  const RINEXData& d = gc.rnxd;
  const std::string title = std::string("FILTERING  ") + cp.names + " OBSERVATIONS:";
  ProgramSubSubTitle(title.c_str(), 0);
  // std::fixed stays set on the stream for all later output.
  o << std::fixed << "  Outlier detection threshold         : " << std::setw(6) << std::setprecision(1)
    << gc.P3OutliersThres << " * STD_V" << std::endl
    << std::endl;
  o << "      ID   PRN          " << cp.diff << " BIAS       STD           #OBS     OUTLIERS-STATS     #COMBINED"
    << std::endl;
  PrintChar('-', 89, 3);
  for (int32_t iS = 0; iS < d.GetNSat(); ++iS) {
    const int32_t s = d.GetSat(iS);
    if (!satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL)) continue;
    SatColumns(o, iS, s);
    const CodePairBias& b = r.sat[static_cast<std::size_t>(iS)];
    // The outlier percentage is taken against accepted values, not against all values.
    if (b.nAccepted > 0)
      o << std::setprecision(4) << std::setw(20) << b.x << std::setw(10) << b.sx << std::setw(15) << b.nAccepted
        << std::setw(10) << b.nRejected << std::setw(8) << std::setprecision(1)
        << 100.0L * b.nRejected / b.nAccepted << "%" << std::setw(14) << b.nCombined;
    o << std::endl;
  }
  PrintChar('-', 89, 3);
  o << std::endl;
  // cm, from the summed squared residuals over all satellites.
  const long double sigma = 100.0L * std::sqrt(r.vv / (r.nAccepted - 1));  // cm
  o << "  Number of all " << cp.diff << " observations: " << std::setw(10) << r.nAccepted << std::endl;
  o << "  Number of " << cp.diff << " outliers        : " << std::setw(10) << r.nRejected << "  [" << std::setw(5)
    << std::setprecision(1) << 100.0L * r.nRejected / r.nAccepted << "%]" << std::endl;
  o << "  Estimated precision of " << cp.diffBack << " obs: " << std::setw(10) << sigma << " cm" << std::endl;
  // If both codes have equal precision, their difference has √2 times one code's sigma. Each
  // code's precision is therefore the difference's divided by √2.
  o << "  Estimated precision of " << cp.names << " obs: " << std::setw(10) << sigma / std::sqrt(2.0L) << " cm"
    << std::endl
    << std::endl
    << std::endl;
}
