/*
 * Removes the carrier phase wind-up from the single-difference phases. Records are first grouped
 * by satellite in epoch order. Each station then gets one pass: for each selected satellite, a
 * WindUpTrack turns the wind-up of every usable record into a continuous value in cycles. That
 * wind-up is computed from the reference point, satellite position, Sun vector and receiver
 * dipoles. The value is added to the phases for the base and subtracted for the rover. Each
 * satellite with tracked passes gets report rows of its ranges.
 */
#include "PhaseWindUp.h"

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSS/GNSSLinCombs.h"
#include "GNSS/PhsDiffHeader.h"
#include "GNSSf2/GNSS_PhaseWindUp.h"
#include "GNSSf2/SystemCoefficients.h"
#include "GNSSf2/GNSS_TimeRuns.h"
#include "GNSSf2/TimeRunsReport.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "SdRecords.h"

namespace {

// s; a longer break in a satellite's corrected records starts the wind-up
// afresh, without removing whole cycles.
constexpr long double kMaxGap = 1800.0L;

// One record of a satellite: its epoch and row.
struct Rec {
  int32_t e;
  int32_t k;
};

bool Selected(const TesvarC& gc, int32_t sat) { return satsys::Selected(sat, gc.isGPS, gc.isGLN, gc.isGAL); }

// Records of every satellite of the list, in epoch order.
std::vector<std::vector<Rec>> RecordsBySatellite(const PhsDiffData& d) {
  // Satellite numbers 0 to 999 map to their list row, and -1 marks a number that is not listed.
  // Records with numbers outside that range fall into no group.
  std::vector<int32_t> pos(1000, -1);
  for (int32_t s = 0; s < d.satList.NRow(); ++s) {
    const int32_t sat = d.satList(s);
    if (sat >= 0 && sat < 1000) pos[static_cast<std::size_t>(sat)] = s;
  }
  std::vector<std::vector<Rec>> recs(static_cast<std::size_t>(d.satList.NRow()));
  // k walks the flat record tables, which hold each epoch's nsat(e) records one after another.
  int32_t k = 0;
  for (int32_t e = 0; e < d.neph; ++e)
    for (int32_t j = 0; j < d.nsat(e); ++j, ++k) {
      const int32_t sat = d.sat(k);
      if (sat >= 0 && sat < 1000 && pos[static_cast<std::size_t>(sat)] >= 0)
        recs[static_cast<std::size_t>(pos[static_cast<std::size_t>(sat)])].push_back({e, k});
    }
  return recs;
}

// Adds s times the wind-up w (cycles) to the record's selected phases.
void Correct(TesvarC& gc, int32_t sat, int32_t k, long double w, long double s) {
  PhsDiffData& d = gc.sdd;
  if (gc.ifL1 && sdrec::Present(d.L1, k)) d.L1(k) += s * w;
  if (gc.ifL2) {
    if (!sdrec::IsGAL(sat) && sdrec::Present(d.L2, k)) d.L2(k) += s * w;
    if (sdrec::IsGAL(sat) && gc.sdh.iL7 && sdrec::Present(d.L7, k)) d.L7(k) += s * w;
  }
  if (gc.ifL3 && sdrec::Present(d.L3, k)) d.L3(k) += s * GNSS_L3(w, w);
}

// One station: base (column 0, correction added) or rover (column 1,
// subtracted: the single differences are rover minus base).
void StationPass(TesvarC& gc, const std::vector<std::vector<Rec>>& recs, bool base) {
  const int col = base ? 0 : 1;
  const long double s = base ? 1.0L : -1.0L;
  const xyz R = base ? gc.RecPosFC_BASE : gc.RecPosFC_ROVER;
  const ReceiverDipoles dipoles = ReceiverDipolesAt(base ? gc.RecPosFCG_BASE : gc.RecPosFCG_ROVER);

  char title[128];
  std::snprintf(title, sizeof title, base ? "PHASE WIND-UP BIAS FOR BASE STATION: %s" : "PHASE WIND-UP BIAS FOR ROVER STATION: %s",
                gc.sdh.mname[base ? PhsDiffHeader::BASE : PhsDiffHeader::ROVER]);
  ProgramSubSubSubTitle(title, 2);
  std::cout << std::setw(8) << "ID" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH" << std::setw(18)
            << "END EPOCH" << std::setw(12) << "MIN[cy]" << std::setw(10) << "MAX[cy]" << std::endl;
  PrintChar('-', 69, 3);

  const PhsDiffData& d = gc.sdd;
  int32_t nShown = 0;
  for (int32_t is = 0; is < d.satList.NRow(); ++is) {
    const int32_t sat = d.satList(is);
    if (!Selected(gc, sat)) continue;
    if (is > 0) std::cout << std::endl;
    // The block flag is looked up once per satellite at the file's first epoch; with no epochs it
    // stays false.
    const bool blockIIR = d.neph > 0 && WindUpBlockIIR(gc.atx, gc.isAtx, static_cast<int16_t>(sat), d.epoch(0));
    // Sets this satellite's combination coefficients before its records are corrected; Correct
    // forms the L3 term only after this call.
    syscoefns::SetGLC(sat, syscoefns::kGLCIon | syscoefns::kGLCLamb);

    WindUpTrack track(kMaxGap);
    for (const Rec& r : recs[static_cast<std::size_t>(is)]) {
      // Records failing OKSAT are neither corrected nor fed to the track, so the track sees a gap
      // at them.
      if (!gc.OKSAT(r.k)) continue;
      const xyz sun = gc.SunMag(r.e) * gc.posSunUnit(r.e);
      // WindUpCycles gives this record's raw wind-up, and Next returns it continued from the
      // satellite's previous tracked record.
      const long double w = track.Next(d.epoch(r.e), WindUpCycles(R, gc.SAT_POS(r.k, col), sun, dipoles, blockIIR));
      Correct(gc, sat, r.k, w, s);
    }
    if (!track.Passes().empty()) PrintRunRanges(std::cout, ++nShown, sat, track.Passes());
  }
  PrintChar('-', 69, 3);
  std::cout << std::endl;
}

}  // namespace

void PhaseWindUp(TesvarC& gc) {
  if ((!gc.ifL1 && !gc.ifL2 && !gc.ifL3) || !gc.isPhaseWindUp) return;
  if (gc.verbose) std::cerr << prgutil::PrgName << "::PhaseWindUp(): APPLYING PHASE WIND-UP BIAS!" << std::endl;
  std::cout << std::fixed;
  ProgramSubSubTitle("APPLYING PHASE WIND-UP BIAS:", 0);
  const std::vector<std::vector<Rec>> recs = RecordsBySatellite(gc.sdd);
  // The base pass adds the base wind-up and the rover pass subtracts the rover wind-up. Together
  // they remove the rover minus base wind-up from each phase.
  StationPass(gc, recs, true);
  StationPass(gc, recs, false);
}
