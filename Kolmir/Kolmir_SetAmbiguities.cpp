/*
 * Builds the ambiguity arcs of the ionosphere-free phase. SetAmbiguities takes arc limits from the
 * observation interval and runs the L4 and MW screenings, which leave their arcs in d.AmbArcs. It
 * then averages L3 minus the a-priori code over each arc, keeps only arcs with at least one usable
 * record, and copies them into AmbSat, AmbIndex and xAmb. Finally it prints the arc table and
 * clears the phases that no kept arc covers. AprioriAmbiguity repeats the same averaging for one
 * stored row, so it relies on AmbIndex columns 0 to 2 holding the first epoch, that epoch's first
 * record and the last epoch.
 */
#include "Kolmir_SetAmbiguities.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSS/ObsPresent.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSSf2/AmbArcIndex.h"
#include "GNSSf2/ArcScreeningReport.h"
#include "GNSSf2/RecordTables.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

using obsrec::Present;

// Writes only when verbose; endLine false lets the caller append a number to the same line, as the
// MW screening does with its count.
void Log(const MurdelC& gc, const char* text, bool endLine = true) {
  if (!gc.verbose) return;
  std::cerr << prgutil::PrgName << "::SetAmbiguities(): " << text;
  if (endLine) std::cerr << std::endl;
}

// The code whose difference to L3 gives an arc's a-priori value.
const matrix<gnssobs>& AprioriCode(const MurdelC& gc) {
  // Pc3 wins over Pp3, and C1 is the fallback when neither ionosphere-free code is selected.
  if (gc.ifPc3) return gc.rnxd.PC3;
  if (gc.ifPp3) return gc.rnxd.PP3;
  return gc.rnxd.C1;
}

// The mean of L3 minus the code (m) over the arc's records with a satellite
// position; count = records used, 0 when none qualifies.
void AprioriValue(const MurdelC& gc, AmbArc& arc, long double& value) {
  const RINEXData& d = gc.rnxd;
  const matrix<gnssobs>& code = AprioriCode(gc);
  long double sum = 0.0L;  // m
  int32_t n = 0;
  // i walks the epochs from arc.first to arc.last while io is advanced by nsat(i), so io stays the
  // first record of epoch i; this only holds when firstRec is the first record of arc.first.
  for (int32_t i = std::max(arc.first, 0), io = arc.firstRec; i <= arc.last && i < d.GetNEpoch();
       io += d.nsat(i), ++i) {
    // RecordOf gives the record of the satellite in epoch i, or a negative value when the
    // satellite is not in that epoch.
    const int32_t k = rectabns::RecordOf(d, arc.sat, i, io);
    // The bound test keeps records beyond OKSAT from being read; a record without its OKSAT flag
    // does not count.
    if (k < 0 || k >= gc.OKSAT.NRow() || !gc.OKSAT(k)) continue;
    if (!Present(code, k) || !Present(d.L3, k)) continue;
    sum += d.L3(k).GetObs() - code(k).GetObs();
    ++n;
  }
  arc.count = n;
  // Example: three records with L3 minus code of 10.2, 10.4 and 10.6 m give count 3 and value 10.4
  // m; with no qualifying record both are 0, which SetAmbiguities uses to drop the arc.
  value = n > 0 ? sum / n : 0.0L;
}

}  // namespace

void AprioriAmbiguity(MurdelC& gc, int32_t r) {
  // The count starts at 0 and is overwritten by AprioriValue; the mean is written straight into
  // xAmb(r).
  AmbArc a{gc.AmbSat(r), gc.AmbIndex(r, 0), gc.AmbIndex(r, 1), gc.AmbIndex(r, 2), 0};
  AprioriValue(gc, a, gc.xAmb(r));
  gc.AmbIndex(r, 3) = a.count;
}

void PrintArcTableHead() {
  std::cout << std::setw(8) << "ID" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH" << std::setw(18)
            << "END EPOCH" << std::setw(16) << "L3 AMB [m]" << "  #OBS/AMB" << std::endl;
  PrintArcTableRule();
}

void PrintArcTableRule() { PrintChar('-', 73, 3); }

// The ID is 1-based. The system letter is printed only for a satellite of a known system, while
// the in-system number is printed for every satellite. std::fixed stays set on std::cout
// afterwards.
void PrintArcLine(const MurdelC& gc, int32_t r) {
  const int16_t s = gc.AmbSat(r);
  std::ostream& o = std::cout;
  o << std::setw(8) << r + 1;
  if (satsys::Index(s) >= 0) o << std::setw(4) << satsys::Letter(s);
  o << std::setw(2) << satsys::InSystem(s) << "    " << gc.rnxd.GetMJD(gc.AmbIndex(r, 0)) << "    "
    << gc.rnxd.GetMJD(gc.AmbIndex(r, 2)) << std::fixed << std::setw(16) << std::setprecision(4) << gc.xAmb(r)
    << std::setw(10) << gc.AmbIndex(r, 3) << std::endl;
}

namespace {

// Clears the phases of every record of a processed system that no arc
// covers; returns the number of such records when the file has L1.
int32_t RemoveUncovered(MurdelC& gc) {
  RINEXData& d = gc.rnxd;
  const RINEXHeader& h = gc.rnxh;
  // Find(s, i) is non-negative when some arc of satellite s covers epoch i; the index reads the
  // arc rows already stored in gc.
  const AmbArcIndex arcs(gc.AmbSat, gc.AmbIndex, gc.nAmb);
  int32_t removed = 0;
  for (int32_t i = 0, io = 0; i < d.GetNEpoch(); io += d.nsat(i), ++i) {
    // The k < GetNObs() bound stops the walk even if an epoch's nsat would run past the last
    // record.
    for (int32_t k = io; k < io + d.nsat(i) && k < d.GetNObs(); ++k) {
      const int16_t s = d.sat(k);
      // Records of systems that are not processed are left untouched.
      if (!satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL) || arcs.Find(s, i) >= 0) continue;
      if (rectabns::ClearPhases(h, d, k, s)) ++removed;
    }
  }
  return removed;
}

}  // namespace

// The interval is compared after adding 0.5 s. Example: a 1 s interval gives 1.5 and 120
// observations; 5 s gives 5.5, which means 30 observations and a gap of 25.5 s; 30 s falls through
// every test and keeps 15 observations with a 150.5 s gap.
ArcLimits AmbArcLimits(long double interval) {
  const long double I = interval + 0.5L;  // s
  ArcLimits lim{5.0L * interval + 0.5L, 15};
  if (I < 2.0L)
    lim.minObs = 120;
  else if (I < 3.0L)
    lim.minObs = 60;
  else if (I < 4.0L)
    lim.minObs = 40;
  else if (I < 10.0L)
    lim.minObs = 30;
  else if (I < 20.0L)
    lim.minObs = 25;
  return lim;
}

void SetAmbiguities(MurdelC& gc) {
  // Without L3 nothing is screened and the ambiguity tables keep what they held.
  if (!(gc.ifL3)) return;
  RINEXData& d = gc.rnxd;
  const long double mask = ElevationMask(gc.MinElevation);  // rad
  std::ostream& o = std::cout;
  Log(gc, "SETTING AMBIGUITIES FOR PHASE OBSERVATIONS!");
  ProgramSubSubTitle("DETERMINING PHASE AMBIGUITIES:", 0);
  o << std::fixed << "  Minimum elevation angle             : " << std::setw(6) << std::setprecision(1)
    << gc.MinElevation << std::endl;

  // Geometry-free screening.
  Log(gc, "        Screening L4 linear combination: ");
  const long double I = gc.rnxh.GetInterval();  // s
  const ArcLimits lim = AmbArcLimits(I);
  // The limits are stored in gc so that later steps, such as the midnight split with MinObsAmb,
  // use the same values.
  gc.MaxAmbTimeGap = lim.maxGap;
  gc.MinObsAmb = lim.minObs;
  // n receives each screening's ambiguity count and is reused for the MW screening.
  int32_t n = 0;
  if (gc.isL4ScreenConst) {
    Log(gc, "        L4 screening method: CONSTANT ");
    d.ScreenL4(gc.ELV, mask, gc.MinObsAmb, gc.ThresL40, gc.dThresL4, gc.MaxAmbTimeGap, n);
  } else {
    Log(gc, "        L4 screening method: LINEAR ");
    d.ScreenL4Linear(gc.ELV, mask, gc.MinObsAmb, gc.ThresL40, gc.dThresL4, gc.MaxAmbTimeGap, n);
  }
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::SetAmbiguities():         Number of L4 ambiguities: " << n << std::endl;
  o << "  Geometry free [L4] ambiguity search :" << std::endl;
  o << "   Minimum number of observations/arc : " << std::setw(4) << gc.MinObsAmb << std::endl;
  o << "   Maximum time gap                   : " << std::setw(6) << std::setprecision(1) << gc.MaxAmbTimeGap
    << " s" << std::endl;
  PrintL4Threshold(gc.isL4ScreenConst, gc.ThresL40, gc.dThresL4, I, gc.MaxAmbTimeGap);
  o << "   Number of L4 ambiguities           : " << std::setw(4) << n << std::endl << std::endl;

  // Melbourne-Wuebbena screening.
  Log(gc, "        Screening Melbourne-Wuebbena linear combination: ", false);
  d.ScreenMW(gc.MWRMSThres, gc.MinObsAmb, gc.ELV, n);
  if (gc.verbose) std::cerr << n << std::endl;
  o << "  Melbourne-Wuebbena [MW] amb. search :" << std::endl;
  o << "   Threshold for MW linear combination: " << std::setw(6) << std::setprecision(2) << gc.MWRMSThres
    << std::endl;
  o << "   Number of MW ambiguities           : " << std::setw(4) << n << std::endl << std::endl;

  // A-priori values; arcs without a usable record are dropped.
  Log(gc, "        Testing ambiguities!");
  o << "  Testing all ambiguities - # of OK   : ";
  std::vector<AmbArc> arcs;
  std::vector<long double> values;  // m
  arcs.reserve(d.AmbArcs.size());
  values.reserve(d.AmbArcs.size());
  // a is a copy, so the count that AprioriValue writes never reaches d.AmbArcs, which is cleared
  // below anyway.
  for (AmbArc a : d.AmbArcs) {
    long double v = 0.0L;
    AprioriValue(gc, a, v);
    // Arcs without a usable record are dropped; the others keep their screening order.
    if (a.count == 0) continue;
    arcs.push_back(a);
    values.push_back(v);
  }
  // Nothing of the screening stays behind.
  d.AmbArcs.clear();
  // shrink_to_fit is only a request to release the vector's memory.
  d.AmbArcs.shrink_to_fit();
  const int32_t nOK = static_cast<int32_t>(arcs.size());
  o << std::setw(4) << nOK << std::endl << std::endl;

  // Every row of the resized tables is overwritten in the loop below, so the fill values never
  // survive.
  gc.nAmb = nOK;
  gc.xAmb.Resize(nOK, 1, 0.0L);
  gc.AmbIndex.Resize(nOK, 4, 0);
  gc.AmbSat.Resize(nOK, 1, static_cast<int16_t>(-1));
  for (int32_t r = 0; r < nOK; ++r) {
    const AmbArc& a = arcs[static_cast<std::size_t>(r)];
    gc.AmbSat(r) = a.sat;
    gc.AmbIndex(r, 0) = a.first;
    gc.AmbIndex(r, 1) = a.firstRec;
    gc.AmbIndex(r, 2) = a.last;
    gc.AmbIndex(r, 3) = a.count;
    gc.xAmb(r) = values[static_cast<std::size_t>(r)];
  }

  ProgramSubSubSubTitle("A-PRIORI VALUES OF AMBIGUITIES:", 2);
  PrintArcTableHead();
  for (int32_t r = 0; r < nOK; ++r) {
    // A blank line separates consecutive rows of different satellites.
    if (r > 0 && gc.AmbSat(r) != gc.AmbSat(r - 1)) o << std::endl;
    PrintArcLine(gc, r);
  }
  if (gc.verbose) std::cerr << prgutil::PrgName << "::SetAmbiguities():         #of ambiguities: " << nOK << std::endl;
  PrintArcTableRule();
  o << std::endl;

  o << "  Removing unusable phase observations: ";
  // Must run after the kept arcs are stored in gc, because AmbArcIndex reads AmbSat, AmbIndex and
  // nAmb; run earlier, it would test against the old arcs.
  const int32_t removed = RemoveUncovered(gc);
  o << std::setw(6) << removed << std::endl << std::endl << std::endl;
}
