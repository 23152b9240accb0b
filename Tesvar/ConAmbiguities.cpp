/*
 * Walks the ambiguity rows in order. For each row of the same satellite as the row before that
 * starts less than dtmax after that row ends, it estimates the MW and L4 jumps across the break
 * and lets FixSlip decide. The later arc's phases are repaired when needed and the row is flagged
 * for joining. The flags then merge the tables, RecomputeApriori rebuilds every a-priori ambiguity
 * from the repaired data, and the final table is printed. In AmbIndex, columns 0 and 2 hold an
 * arc's first and last epoch indices and column 3 its count of observations.
 */
#include "ConAmbiguities.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "GNSS/PhsDiffHeader.h"
#include "GNSS/SatWavelengths.h"
#include "GNSSf2/ArcConnectionReport.h"
#include "GNSSf2/GNSS_ArcConnection.h"
#include "GNSSf2/SystemCoefficients.h"
#include "GNSSf2/GNSS_WeightedValue.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "SdRecords.h"

namespace {

constexpr long double dtmax = 300.0L;  // s, largest gap between a candidate pair (exclusive)
constexpr long double MWth = 0.1L;     // cycles, largest wide-lane distance from its integer
constexpr long double sMWth = 0.15L;   // cycles, largest wide-lane deviation
constexpr long double L2th = 0.1L;     // cycles, largest L2 distance from its integer
constexpr long double sL2th = 0.15L;   // cycles, largest L2 deviation
constexpr int32_t MaxCSObs = 10;       // epochs of the earlier L4 window, values of the later one

constexpr SlipThresholds kThresholds{MWth, sMWth, L2th, sL2th};

void Log(bool verbose, const std::string& text) {
  if (verbose) std::cerr << prgutil::PrgName << "::ConAmbiguities():" << text << std::endl;
}

bool SystemSelected(const TesvarC& gc, int32_t sat) { return satsys::Selected(sat, gc.isGPS, gc.isGLN, gc.isGAL); }

// Melbourne-Wuebbena values (m) of arc a's satellite over the whole arc,
// weighted by elevation.
std::vector<WeightedValue> MWValues(TesvarC& gc, const matrix<int32_t>& first, int32_t a) {
  const int32_t sat = gc.AmbSat(a);
  std::vector<WeightedValue> v;
  // An arc covers epochs AmbIndex(a, 0) to AmbIndex(a, 2) inclusive; the records of epoch e are
  // first(e) to first(e + 1) - 1.
  for (int32_t e = gc.AmbIndex(a, 0); e <= gc.AmbIndex(a, 2); ++e)
    for (int32_t k = first(e); k < first(e + 1); ++k) {
      if (gc.sdd.sat(k) != sat || !sdrec::Present(gc.sdd.MW, k)) continue;
      // The weight comes from the base receiver's elevation ELV(k, 0) only.
      v.push_back({gc.sdd.MW(k).GetObs(), LowElevationWeight(gc.ELV(k, 0))});
    }
  return v;
}

// The a-priori ambiguities of every arc from the (corrected) observations:
// the mean of the phase in metres minus C1, per selected type.
void RecomputeApriori(TesvarC& gc, const matrix<int32_t>& first) {
  const PhsDiffData& d = gc.sdd;
  const int32_t n = gc.AmbSat.NRow();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t sat = gc.AmbSat(i);
    // Arcs of satellites outside the three systems keep their earlier a-priori values.
    if (!sdrec::IsGPS(sat) && !sdrec::IsGLN(sat) && !sdrec::IsGAL(sat)) continue;
    const Wavelengths w = SatWavelengths(sat);
    const bool gal = sdrec::IsGAL(sat);
    long double sum[3] = {0, 0, 0};  // m
    int32_t cnt[3] = {0, 0, 0};
    for (int32_t e = gc.AmbIndex(i, 0); e <= gc.AmbIndex(i, 2); ++e)
      for (int32_t k = first(e); k < first(e + 1); ++k) {
        // A record without C1 adds to no type, even when its phases are present.
        if (d.sat(k) != sat || !sdrec::Present(d.C1, k)) continue;
        const long double c1 = d.C1(k).GetObs();
        if (gc.ifL1 && sdrec::Present(d.L1, k)) {
          sum[0] += c1 - w.l1 * d.L1(k).GetObs();
          ++cnt[0];
        }
        if (gc.ifL2) {
          // For Galileo, E5b (L7) fills the L2 slot and is scaled by w.l2.
          if (!gal && gc.sdh.iL2 && sdrec::Present(d.L2, k)) {
            sum[1] += c1 - w.l2 * d.L2(k).GetObs();
            ++cnt[1];
          } else if (gal && gc.sdh.iL7 && sdrec::Present(d.L7, k)) {
            sum[1] += c1 - w.l2 * d.L7(k).GetObs();
            ++cnt[1];
          }
        }
        if (gc.ifL3 && sdrec::Present(d.L3, k)) {
          // L3 is already in metres, so no wavelength is applied.
          sum[2] += c1 - d.L3(k).GetObs();
          ++cnt[2];
        }
      }
    const bool sel[3] = {gc.ifL1, gc.ifL2, gc.ifL3};
    matrix<long double>* x[3] = {&gc.xAmbL1, &gc.xAmbL2, &gc.xAmbL3};
    for (int t = 0; t < 3; ++t) {
      if (!sel[t] || cnt[t] == 0) continue;
      // Each selected type with data overwrites column 3, so the last one wins. For example, with
      // 50 L1 values and 48 L3 values, the count ends as 48.
      gc.AmbIndex(i, 3) = cnt[t];
      (*x[t])(i) = -sum[t] / cnt[t];
    }
  }
}

void PrintFinalTable(TesvarC& gc) {
  ProgramSubSubSubTitle("FINAL SET OF AMBIGUITIES", 2);
  // m is the number of selected phase columns; the rule spans 3 + 47 characters plus 16 per column
  // and 10 for the count.
  const int m = (gc.ifL1 ? 1 : 0) + (gc.ifL2 ? 1 : 0) + (gc.ifL3 ? 1 : 0);
  std::cout << std::setw(8) << "ID" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH" << std::setw(18)
            << "END EPOCH";
  if (gc.ifL1) std::cout << std::setw(16) << "L1 AMB [m]";
  if (gc.ifL2) std::cout << std::setw(16) << "L2 AMB [m]";
  if (gc.ifL3) std::cout << std::setw(16) << "L3 AMB [m]";
  std::cout << "  #OBS/AMB" << std::endl;
  const auto rule = [m]() {
    std::cout << "   " << std::string(47, '-');
    PrintChar('-', 16 * m + 10, 0);
  };
  rule();
  const int32_t n = gc.AmbSat.NRow();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t sat = gc.AmbSat(i);
    // Skipped rows still use up their index, so the printed IDs (i + 1) can have gaps.
    if (!SystemSelected(gc, sat)) continue;
    if (i > 0 && sat != gc.AmbSat(i - 1)) std::cout << std::endl;
    std::cout << std::setw(8) << i + 1;
    sdrec::PrintSat(std::cout, sat);
    std::cout << "    " << gc.sdd.epoch(gc.AmbIndex(i, 0)) << "    " << gc.sdd.epoch(gc.AmbIndex(i, 2))
              << std::setprecision(4);
    if (gc.ifL1) std::cout << std::setw(16) << gc.xAmbL1(i);
    if (gc.ifL2) std::cout << std::setw(16) << gc.xAmbL2(i);
    if (gc.ifL3) std::cout << std::setw(16) << gc.xAmbL3(i);
    std::cout << std::setw(10) << gc.AmbIndex(i, 3) << std::endl;
  }
  rule();
  std::cout << std::endl << std::endl;
}

}  // namespace

void GetMWCSlip(TesvarC& gc, int32_t iamb, long double lWL, long double& dMW, long double& sdMW) {
  const matrix<int32_t> first = sdrec::EpochStarts(gc.sdd);
  // Compares arc iamb - 1 with arc iamb, so iamb must be at least 1. The epoch starts are rebuilt
  // on every call.
  const ArcJump j = MWJump(MWValues(gc, first, iamb - 1), MWValues(gc, first, iamb), lWL);
  dMW = j.jump;
  sdMW = j.sd;
}

void GetL4CSlip(TesvarC& gc, int32_t iamb, long double& dL4, long double& sdL4) {
  const long double minE = LowElevationLimit();
  const matrix<int32_t> first = sdrec::EpochStarts(gc.sdd);
  const PhsDiffData& d = gc.sdd;
  const int32_t a = iamb - 1;
  // The satellite is taken from the later arc; the caller only passes pairs of one satellite.
  const int32_t sat = gc.AmbSat(iamb);
  const auto addEpoch = [&](L4Normals& ne, int32_t e, int32_t origin, bool later) {
    // tau is in minutes from the origin epoch that L4JumpAcross supplies.
    const long double tau = (d.epoch(e) - d.epoch(origin)) / 60.0L;  // min
    int32_t used = 0;
    for (int32_t k = first(e); k < first(e + 1); ++k) {
      if (d.sat(k) != sat || !sdrec::Present(d.L4, k)) continue;
      const long double eB = gc.ELV(k, 0);
      // Down-weighted only when low at both stations, by the base elevation.
      const long double p = gc.ELV(k, 1) < minE ? LowElevationWeight(eB) : 1.0L;
      ne.Add(tau, d.L4(k).GetObs(), p, later);
      ++used;
    }
    // Returns how many L4 values epoch e added.
    return used;
  };
  const ArcJump j =
      L4JumpAcross(gc.AmbIndex(a, 0), gc.AmbIndex(a, 2), gc.AmbIndex(iamb, 0), gc.AmbIndex(iamb, 2), MaxCSObs, addEpoch);
  dL4 = j.jump;
  sdL4 = j.sd;
}

void RepairAmb(TesvarC& gc, int32_t iamb, long double dL1, long double dL2) {
  const int32_t sat = gc.AmbSat(iamb);
  syscoefns::SetGLC(sat, syscoefns::kGLCAll);
  // Shifts every record of the epochs of arc iamb, passing whether the header has L7 and whether
  // L3 is processed.
  RepairArcSlip(gc.sdd, sdrec::EpochStarts(gc.sdd), gc.AmbIndex(iamb, 0), gc.AmbIndex(iamb, 2), sat, dL1, dL2,
                gc.sdh.HasL7(), gc.ifL3);
}

void ConAmbIntervals(TesvarC& gc, matrix<bool>& isFixAmb) {
  std::vector<matrix<long double>*> kept;
  if (gc.ifL1) kept.push_back(&gc.xAmbL1);
  if (gc.ifL2) kept.push_back(&gc.xAmbL2);
  if (gc.ifL3) kept.push_back(&gc.xAmbL3);
  // Only the selected types' a-priori values are carried through the merge; nNew is the number of
  // merged rows.
  const int32_t nNew = MergeConnectedArcs(isFixAmb, gc.AmbIndex, gc.AmbSat, kept);
  // The a-priori values of a type not processed become 0.
  if (!gc.ifL1) gc.xAmbL1 = matrix<long double>(nNew, 1, 0.0L);
  if (!gc.ifL2) gc.xAmbL2 = matrix<long double>(nNew, 1, 0.0L);
  if (!gc.ifL3) gc.xAmbL3 = matrix<long double>(nNew, 1, 0.0L);
  // All three counts take the merged row count, even for types that are not processed.
  gc.nAmbL1 = gc.nAmbL2 = gc.nAmbL3 = nNew;
}

void ConAmbiguities(TesvarC& gc) {
  std::cerr << std::fixed;
  // Nothing is done without a phase type or when CorrAmbig is off; std::cerr is set to fixed
  // format either way.
  if ((!gc.ifL1 && !gc.ifL2 && !gc.ifL3 && !gc.ifMW) || !gc.CorrAmbig) return;
  Log(gc.verbose, " CONNECTING AMBIGUITIES - DETERMINING CYCLE SLIPS!");

  std::cout << std::fixed;
  ProgramSubSubTitle("CONNECTING CONSECUTIVE AMBIGUITIES:", 0);
  PrintConnectionSettings(dtmax, kThresholds);

  const int32_t n = gc.AmbSat.NRow();
  matrix<bool> isAmbFix(n, 1, false);
  int32_t nconp = 0, nfix = 0;
  // Starts at 1, because row 0 has no earlier arc.
  for (int32_t i = 1; i < n; ++i) {
    const int32_t sat = gc.AmbSat(i);
    if (sat != gc.AmbSat(i - 1) || satsys::Index(sat) < 0) continue;
    // The gap runs from the last epoch of the earlier arc to the first epoch of the later arc.
    const long double dt = gc.sdd.epoch(gc.AmbIndex(i, 0)) - gc.sdd.epoch(gc.AmbIndex(i - 1, 2));
    // Written as a negation, so a gap of exactly 300 s, or a gap that is not a number, is skipped.
    if (!(dt < dtmax)) continue;

    const Wavelengths w = SatWavelengths(sat);
    long double dMW = 0, sdMW = 0, dL4 = 0, sdL4 = 0;
    GetMWCSlip(gc, i, w.wl, dMW, sdMW);
    GetL4CSlip(gc, i, dL4, sdL4);

    const SlipFix f = FixSlip(dMW, sdMW, dL4, sdL4, w, kThresholds);
    // The repair changes the data read by the next pair: after arc i is repaired, the pair (i, i +
    // 1) uses its corrected MW and L4.
    if (f.NeedsRepair()) RepairAmb(gc, i, f.dL1F, f.dL2F);
    isAmbFix(i) = f.Connect();

    if (nconp == 0)
      PrintConnectionHeading();
    else
      std::cout << std::endl;
    ++nconp;
    if (f.Connect()) ++nfix;
    const PhsDiffData& d = gc.sdd;
    // Arc numbers are 1-based: i is the earlier row (i - 1) and i + 1 the later one.
    const ConnectionArc earlier{i, d.epoch(gc.AmbIndex(i - 1, 0)), d.epoch(gc.AmbIndex(i - 1, 2)),
                                gc.AmbIndex(i - 1, 3)};
    const ConnectionArc later{i + 1, d.epoch(gc.AmbIndex(i, 0)), d.epoch(gc.AmbIndex(i, 2)), gc.AmbIndex(i, 3)};
    PrintConnectionPair(sat, earlier, later, dMW, sdMW, f);
  }
  PrintChar('-', 137, 3);
  std::cout << std::endl;
  std::cout << "  # of possible ambiguities to fix    : " << std::setw(4) << nconp << std::endl;
  std::cout << "  # of fixed/connected ambiguities    : " << std::setw(4) << nfix << std::endl << std::endl << std::endl;
  Log(gc.verbose, "         # of possible ambiguities to fix: " + std::to_string(nconp));
  Log(gc.verbose, "         # of finally fixed ambiguities: " + std::to_string(nfix));

  // The tables merge whenever at least one pair was examined, even if none was connected.
  if (nconp > 0) ConAmbIntervals(gc, isAmbFix);

  const matrix<int32_t> first = sdrec::EpochStarts(gc.sdd);
  // Runs even when no tables were merged, so every a-priori value always comes from the current
  // data.
  RecomputeApriori(gc, first);
  // Each selected type gets the same count of connected pairs.
  if (gc.ifL1) gc.nAmbCorrL1 = nfix;
  if (gc.ifL2) gc.nAmbCorrL2 = nfix;
  if (gc.ifL3) gc.nAmbCorrL3 = nfix;

  PrintFinalTable(gc);
}
