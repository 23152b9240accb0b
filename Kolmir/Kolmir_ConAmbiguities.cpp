/*
 * Finds, for each pair of consecutive arcs of one satellite that lie less than dtmax apart, the
 * jumps of the Melbourne-Wuebbena and L4 values across the break, turns them into L1 and L2 slips
 * with FixSlip, and repairs the later arc when FixSlip asks for it. Pairs that FixSlip connects
 * are only marked in isFixAmb and merged afterwards in one pass, so the arc table keeps its rows
 * while the pairs are examined. The data and arc tables in gc are shared: a repair changes the
 * later arc's values before the next pair reads them, and the a-priori ambiguities are recomputed
 * only after the merge.
 */
#include "Kolmir_ConAmbiguities.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "GNSS/ObsPresent.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/SatWavelengths.h"
#include "GNSSf2/ArcConnectionReport.h"
#include "GNSSf2/GNSS_ArcConnection.h"
#include "GNSSf2/GNSS_WeightedValue.h"
#include "GNSSf2/RecordTables.h"
#include "GNSSf2/SystemCoefficients.h"
#include "Kolmir_SetAmbiguities.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace {

using obsrec::Present;

constexpr long double dtmax = 300.0L;  // s, largest gap between a candidate pair (exclusive)
constexpr long double MWth = 0.1L;     // cycles, largest wide-lane distance from its integer
constexpr long double sMWth = 0.15L;   // cycles, largest wide-lane deviation
constexpr long double L2th = 0.1L;     // cycles, largest L2 distance from its integer
constexpr long double sL2th = 0.15L;   // cycles, largest L2 deviation
constexpr int32_t MaxCSObs = 10;       // values (epochs for the earlier L4 window) on each side

constexpr SlipThresholds kThresholds{MWth, sMWth, L2th, sL2th};

void Log(const MurdelC& gc, const std::string& text) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::ConAmbiguities():" << text << std::endl;
}

// first(i): the first record of epoch i; first(nepoch): the record count.
matrix<int32_t> EpochStarts(const RINEXData& d) {
  // A negative epoch count is taken as none, which leaves a one-row table holding 0.
  const int32_t ne = static_cast<int32_t>(std::max(d.GetNEpoch(), 0L));
  matrix<int32_t> first(ne + 1, 1, 0);
  // Example: epochs with 3 and 2 records give first = {0, 3, 5}.
  for (int32_t i = 0; i < ne; ++i) first(i + 1) = first(i) + d.nsat(i);
  return first;
}

// Record of satellite sat at epoch e when table t holds its value, else -1.
int32_t ValueRecord(const MurdelC& gc, const matrix<int32_t>& first, const matrix<gnssobs>& t, int16_t sat,
                    int32_t e) {
  // RecordOf is handed the first record of epoch e as the offset of that epoch's records.
  const int32_t k = rectabns::RecordOf(gc.rnxd, sat, e, first(e));
  return Present(t, k) ? k : -1;
}

// Weighted MW values (m) of arc a: at most maxValues of them (all when 0),
// taken from the arc's end when fromEnd, else from its start.
std::vector<WeightedValue> MWValues(const MurdelC& gc, const matrix<int32_t>& first, int32_t a, int16_t sat,
                                    int32_t maxValues, bool fromEnd) {
  const RINEXData& d = gc.rnxd;
  std::vector<WeightedValue> v;
  // Columns 0 and 2 of AmbIndex hold the arc's first and last epoch, and they are used here as
  // epoch numbers.
  const int32_t e0 = gc.AmbIndex(a, 0), e1 = gc.AmbIndex(a, 2);
  for (int32_t j = 0; j <= e1 - e0; ++j) {
    // The cap counts values found, not epochs, so epochs without an MW value do not shorten the
    // window; maxValues 0 reads the whole arc.
    if (maxValues > 0 && static_cast<int32_t>(v.size()) == maxValues) break;
    const int32_t k = ValueRecord(gc, first, d.MW, sat, fromEnd ? e1 - j : e0 + j);
    if (k >= 0) v.push_back({d.MW(k).GetObs(), LowElevationWeight(gc.ELV(k))});
  }
  // Values read backwards from the end are put back into time order, so both sides reach MWJump
  // oldest first.
  if (fromEnd) std::reverse(v.begin(), v.end());
  return v;
}

void MWSlip(MurdelC& gc, int32_t iamb, long double lWL, int32_t maxValues, long double& dMW, long double& sdMW) {
  const matrix<int32_t> first = EpochStarts(gc.rnxd);
  // The satellite of the earlier arc serves both arcs, since the caller pairs only arcs of one
  // satellite.
  const int16_t sat = gc.AmbSat(iamb - 1);
  const ArcJump j = MWJump(MWValues(gc, first, iamb - 1, sat, maxValues, true),
                           MWValues(gc, first, iamb, sat, maxValues, false), lWL);
  dMW = j.jump;
  sdMW = j.sd;
}

// The arcs of the processed systems after the merge, with their new values.
void PrintConnected(const MurdelC& gc) {
  ProgramSubSubSubTitle("CONNECTED AMBIGUITIES", 2);
  PrintArcTableHead();
  for (int32_t r = 0; r < gc.nAmb; ++r) {
    const int16_t s = gc.AmbSat(r);
    if (!satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL)) continue;
    // The break follows the table, printed rows or not.
    if (r > 0 && s != gc.AmbSat(r - 1)) std::cout << std::endl;
    PrintArcLine(gc, r);
  }
  PrintArcTableRule();
  std::cout << std::endl << std::endl;
}

}  // namespace

void GetMWCSlip(MurdelC& gc, int32_t iamb, long double lWL, long double& dMW, long double& sdMW) {
  MWSlip(gc, iamb, lWL, MaxCSObs, dMW, sdMW);
}

void GetMWCSlipAll(MurdelC& gc, int32_t iamb, long double lWL, long double& dMW, long double& sdMW) {
  MWSlip(gc, iamb, lWL, 0, dMW, sdMW);
}

void GetL4CSlip(MurdelC& gc, int32_t iamb, long double& dL4, long double& sdL4) {
  const RINEXData& d = gc.rnxd;
  const matrix<int32_t> first = EpochStarts(d);
  const int32_t a = iamb - 1;
  const int16_t sat = gc.AmbSat(a);
  // Returns 1 when epoch e adds an L4 value and 0 when it has none, so L4JumpAcross can count the
  // values it got.
  const auto addEpoch = [&](L4Normals& ne, int32_t e, int32_t origin, bool later) {
    const int32_t k = ValueRecord(gc, first, d.L4, sat, e);
    if (k < 0) return 0;
    const long double tau = (d.GetMJD(e) - d.GetMJD(origin)) / 60.0L;  // min
    ne.Add(tau, d.L4(k).GetObs(), LowElevationWeight(gc.ELV(k)), later);
    return 1;
  };
  const ArcJump j =
      L4JumpAcross(gc.AmbIndex(a, 0), gc.AmbIndex(a, 2), gc.AmbIndex(iamb, 0), gc.AmbIndex(iamb, 2), MaxCSObs, addEpoch);
  dL4 = j.jump;
  sdL4 = j.sd;
}

void RepairAmb(MurdelC& gc, int32_t iamb, long double dL1, long double dL2) {
  const int16_t sat = gc.AmbSat(iamb);
  // The coefficients of the satellite's system must be in force before RepairArcSlip forms the L3,
  // L4 and MW changes.
  syscoefns::SetGLC(sat, syscoefns::kGLCAll);
  // L3 is always processed here: the step runs only with it.
  RepairArcSlip(gc.rnxd, EpochStarts(gc.rnxd), gc.AmbIndex(iamb, 0), gc.AmbIndex(iamb, 2), sat, dL1, dL2,
                gc.rnxh.HasL7(), true);
}

void ConAmbIntervals(MurdelC& gc, matrix<bool>& isFixAmb) {
  // The merge returns the new arc count and carries xAmb along with the rows it keeps, so nAmb
  // stays in step with AmbIndex and AmbSat.
  gc.nAmb = MergeConnectedArcs(isFixAmb, gc.AmbIndex, gc.AmbSat, {&gc.xAmb});
}

void ConAmbiguities(MurdelC& gc) {
  // This is set before the early return, so the fixed format stays on cerr whether or not the step
  // runs.
  std::cerr << std::fixed;
  if (!(gc.ifL3 && gc.CorrAmbig)) return;
  Log(gc, " CONNECTING AMBIGUITIES - DETERMINING CYCLE SLIPS!");
  ProgramSubSubTitle("CONNECTING CONSECUTIVE AMBIGUITIES:", 0);
  PrintConnectionSettings(dtmax, kThresholds);

  const RINEXData& d = gc.rnxd;
  // One flag per arc. Flag 0 always stays false because the first arc has nothing before it.
  matrix<bool> isFixAmb(std::max(gc.nAmb, 0), 1, false);
  int32_t nconp = 0, nfix = 0;
  for (int32_t i = 1; i < gc.nAmb; ++i) {
    const int16_t sat = gc.AmbSat(i);
    // Only arcs of one satellite that sit next to each other in the table are candidates.
    if (sat != gc.AmbSat(i - 1)) continue;
    // The gap runs from the end of arc i - 1 to the start of arc i, and the negated test also
    // drops a gap that is not a number. Example: an end at 3600 s and a start at 3900 s give 300
    // s, which is not below dtmax, so the pair is skipped.
    if (!(d.GetMJD(gc.AmbIndex(i, 0)) - d.GetMJD(gc.AmbIndex(i - 1, 2)) < dtmax)) continue;
    // A satellite without a system index is skipped before its wavelengths are asked for.
    if (satsys::Index(sat) < 0) continue;
    const Wavelengths w = SatWavelengths(sat);

    if (nconp == 0)
      PrintConnectionHeading();
    else
      std::cout << std::endl;
    long double dMW = 0, sdMW = 0, dL4 = 0, sdL4 = 0;
    // Both jumps are read before the repair, which changes arc i's MW and L4 values; arc i
    // therefore reaches the next pair already repaired.
    GetMWCSlip(gc, i, w.wl, dMW, sdMW);
    GetL4CSlip(gc, i, dL4, sdL4);
    const SlipFix f = FixSlip(dMW, sdMW, dL4, sdL4, w, kThresholds);
    if (f.NeedsRepair()) RepairAmb(gc, i, f.dL1F, f.dL2F);
    // Arcs are shown numbered from 1, so arc i - 1 is shown as i and arc i as i + 1.
    const ConnectionArc earlier{i, d.GetMJD(gc.AmbIndex(i - 1, 0)), d.GetMJD(gc.AmbIndex(i - 1, 2)),
                                gc.AmbIndex(i - 1, 3)};
    const ConnectionArc later{i + 1, d.GetMJD(gc.AmbIndex(i, 0)), d.GetMJD(gc.AmbIndex(i, 2)), gc.AmbIndex(i, 3)};
    PrintConnectionPair(sat, earlier, later, dMW, sdMW, f);

    isFixAmb(i) = f.Connect();
    if (f.Connect()) ++nfix;
    ++nconp;
  }
  if (nconp > 0) {
    PrintChar('-', 137, 3);
    std::cout << std::endl;
  }
  Log(gc, "         # of possible ambiguities to fix: " + std::to_string(nconp));
  Log(gc, "         # of finally fixed ambiguities: " + std::to_string(nfix));
  std::cout << "  # of possible ambiguities to fix    : " << std::setw(4) << nconp << std::endl;
  std::cout << "  # of fixed/connected ambiguities    : " << std::setw(4) << nfix << std::endl << std::endl
            << std::endl;

  // Without candidate pairs every flag is false, and the table is left as it is.
  if (nconp > 0) ConAmbIntervals(gc, isFixAmb);
  // This runs over the merged table, so nAmb here is the count after ConAmbIntervals.
  for (int32_t r = 0; r < gc.nAmb; ++r) AprioriAmbiguity(gc, r);
  PrintConnected(gc);
}
