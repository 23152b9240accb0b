/*
 * Makes two passes over each satellite's records that have a satellite position, in time order,
 * and both run only when L3 is chosen. PhaseWindUp follows the wind-up of each selected satellite
 * through a WindUpTrack, subtracts it from the records' L3 and prints the passes it tracked.
 * GetEclipsing finds the records whose satellite is eclipsed by the Sun, clears their phases,
 * groups their times into seasons, and keeps the eclipsed satellites and their counts in
 * NEclipsSat, EclipsSat and EclipsNObs. Both passes take the Sun position that gc holds for each
 * epoch.
 */
#include "Kolmir_Eclipsing.h"

#include <cstdint>
#include <iomanip>
#include <iostream>

#include "GNSS/GNSSLinCombs.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatEclipse.h"
#include "GNSSf2/EclipseReport.h"
#include "GNSS/SatSystem.h"
#include "GNSSf2/GNSS_PhaseWindUp.h"
#include "GNSSf2/GNSS_TimeRuns.h"
#include "GNSSf2/RecordTables.h"
#include "GNSSf2/SystemCoefficients.h"
#include "GNSSf2/TimeRunsReport.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// s; a longer break in a satellite's records starts the wind-up afresh,
// without removing whole cycles.
constexpr long double kWindUpGap = 1800.0L;
// s; a longer break between eclipsed records of a satellite ends a season.
constexpr long double kSeasonGap = 900.0L;

// m, Earth-fixed Sun position at epoch i.
xyz SunAt(const MurdelC& gc, int32_t i) { return gc.SunMag(i) * gc.posSunUnit(i); }

// Calls f(i, k) for every record k of satellite s (epoch i) with a satellite
// position, in time order.
template <class F>
void ForRecords(const MurdelC& gc, int16_t s, F f) {
  const RINEXData& d = gc.rnxd;
  // io grows by the records of epoch i before i is incremented, so it always holds the first
  // record of the current epoch.
  for (int32_t i = 0, io = 0; i < d.GetNEpoch(); io += d.nsat(i), ++i) {
    const int32_t k = rectabns::RecordOf(d, s, i, io);
    // Records without a satellite position are passed over, so for the callers they appear as
    // breaks in time.
    if (k >= 0 && gc.OKSAT(k)) f(i, k);
  }
}

}  // namespace

void PhaseWindUp(MurdelC& gc) {
  if (!(gc.ifL3)) return;
  if (gc.verbose) std::cerr << prgutil::PrgName << "::PhaseWindUp(): APPLYING PHASE WIND-UP BIAS!" << std::endl;
  std::ostream& o = std::cout;
  o << std::fixed;
  ProgramSubSubTitle("APPLYING PHASE WIND-UP BIAS:", 0);
  o << std::setw(8) << "ID" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH" << std::setw(18) << "END EPOCH"
    << std::setw(12) << "MIN[cy]" << std::setw(10) << "MAX[cy]" << std::endl;
  PrintChar('-', 69, 3);

  RINEXData& d = gc.rnxd;
  const ReceiverDipoles dipoles = ReceiverDipolesAt(gc.RecPosFCG);
  int32_t nShown = 0;
  for (int32_t is = 0; is < d.satList.NRow(); ++is) {
    const int16_t s = d.satList(is);
    if (!satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL)) continue;
    // Sets the ionosphere and wavelength coefficients of the satellite's system, which GNSS_L3
    // below uses.
    syscoefns::SetGLC(s, syscoefns::kGLCIon | syscoefns::kGLCLamb);
    // Decided once per satellite at the first epoch's time; with no epochs it is false.
    const bool blockIIR = d.GetNEpoch() > 0 && WindUpBlockIIR(gc.atx, gc.isAtx, s, d.GetMJD(0));
    if (is > 0) o << std::endl;

    // A fresh track for each satellite, so no wind-up carries over from one satellite to the next.
    WindUpTrack track(kWindUpGap);
    ForRecords(gc, s, [&](int32_t i, int32_t k) {
      const long double w =
          track.Next(d.GetMJD(i), WindUpCycles(gc.RecPosFC, gc.SAT_POS(k), SunAt(gc, i), dipoles, blockIIR));
      // The wind-up is tracked at every positioned record, but only records that hold L3 are
      // changed; the same cycles on both frequencies are combined as L3 is.
      if (rectabns::Present(d.L3, k)) d.L3(k).SetObs(d.L3(k).GetObs() - GNSS_L3(w, w));
    });
    // nShown numbers only the satellites that are printed.
    if (!track.Passes().empty()) PrintRunRanges(o, ++nShown, s, track.Passes());
  }
  PrintChar('-', 69, 3);
  o << std::endl << std::endl;
}

void GetEclipsing(MurdelC& gc) {
  if (!(gc.ifL3)) return;
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::GetEclipsing(): SETTING ECLIPSING SEASONS FOR SATELLITES!" << std::endl;
  PrintEclipseTitle(gc.satEclipsThres);
  std::ostream& o = std::cout;

  RINEXData& d = gc.rnxd;
  // One row per listed satellite is enough, since each eclipsed satellite takes a single row.
  SizeEclipseTables(d.satList.NRow(), gc.EclipsSat, gc.EclipsNObs);
  // The count restarts at zero on every call.
  gc.NEclipsSat = 0;
  bool header = false;
  for (int32_t is = 0; is < d.satList.NRow(); ++is) {
    const int16_t s = d.satList(is);
    TimeRuns seasons(kSeasonGap);
    ForRecords(gc, s, [&](int32_t i, int32_t k) {
      xyz P;
      P = gc.SAT_POS(k);
      if (!IsEclipsing(P, SunAt(gc, i), gc.satEclipsThres)) return;
      rectabns::ClearPhases(gc.rnxh, d, k, s);
      seasons.Add(d.GetMJD(i));
    });
    const int32_t n = seasons.Count();
    // A satellite that is never eclipsed gets no row.
    if (n == 0) continue;
    if (!header) {
      header = true;
      PrintEclipseTableHeader();
    }
    // Rows are numbered from 1, so the number is taken before the count is advanced.
    PrintRunSpans(o, gc.NEclipsSat + 1, s, seasons.Runs(), n);
    gc.EclipsSat(gc.NEclipsSat) = s;
    gc.EclipsNObs(gc.NEclipsSat) = n;
    ++gc.NEclipsSat;
  }
  if (header) {
    PrintChar('-', 63, 3);
    o << std::endl;
  }
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::GetEclipsing():         #Eclipsing Satellites: " << gc.NEclipsSat << std::endl;
  o << "  # satellites in eclipsing seasons   : " << std::setw(4) << gc.NEclipsSat << std::endl << std::endl << std::endl;
}
