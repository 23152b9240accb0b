/*
 * Blanks the phases of every record whose satellite is in eclipse and reports the satellites
 * concerned. For each selected satellite of the list, each of its records in every epoch is tested
 * with the satellite position and that epoch's Sun vector. A hit zeroes the record's phases and
 * adds its epoch to a run tracker. Satellites with at least one hit get a table row and an entry
 * in EclipsSat and EclipsNObs, whose fill count is NEclipsSat.
 */
#include "GetEclipsing.h"

#include <iomanip>
#include <iostream>
#include <vector>

#include "GNSS/SatEclipse.h"
#include "GNSSf2/EclipseReport.h"
#include "GNSSf2/GNSS_TimeRuns.h"
#include "GNSSf2/TimeRunsReport.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "SdRecords.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// s; a longer break between eclipsing records of a satellite ends a season.
constexpr long double kSeasonGap = 900.0L;

bool Selected(const TesvarC& gc, int32_t sat) { return satsys::Selected(sat, gc.isGPS, gc.isGLN, gc.isGAL); }

// Removes the phase data the file carries from record k.
void Zero(TesvarC& gc, int32_t sat, int32_t k) {
  PhsDiffData& d = gc.sdd;
  const PhsDiffHeader& h = gc.sdh;
  const auto clear = [k](bool has, matrix<gnssobs>& t) {
    // A table shorter than the record index is skipped, so a header flag set without matching rows
    // cannot index past the end.
    if (has && k < t.NRow()) t(k) = 0.0L;
  };
  clear(h.iL1, d.L1);
  // Galileo keeps its second frequency in L7 and the other systems in L2, so each satellite has
  // only one of the two cleared.
  if (!sdrec::IsGAL(sat)) clear(h.iL2, d.L2);
  if (sdrec::IsGAL(sat)) clear(h.iL7, d.L7);
  clear(h.iL3, d.L3);
  clear(h.iL4, d.L4);
  clear(h.iMW, d.MW);
}

}  // namespace

void GetEclipsing(TesvarC& gc) {
  if ((!gc.ifL1 && !gc.ifL2 && !gc.ifL3) || !gc.isEcclipsing) return;
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::GetEclipsing(): SETTING ECLIPSING SEASONS FOR SATELLITES!" << std::endl;
  PrintEclipseTitle(gc.satEclipsThres);

  PhsDiffData& d = gc.sdd;
  SizeEclipseTables(d.satList.NRow(), gc.EclipsSat, gc.EclipsNObs);
  gc.NEclipsSat = 0;
  // The records of epoch e are the rows first(e) up to first(e+1), so the last epoch also reads
  // the entry after it.
  const matrix<int32_t> first = sdrec::EpochStarts(d);
  bool header = false;
  for (int32_t is = 0; is < d.satList.NRow(); ++is) {
    const int32_t sat = d.satList(is);
    // Positions exist only for the selected systems.
    if (!Selected(gc, sat)) continue;
    TimeRuns seasons(kSeasonGap);
    for (int32_t e = 0; e < d.neph; ++e)
      for (int32_t k = first(e); k < first(e + 1); ++k) {
        if (d.sat(k) != sat || !gc.OKSAT(k)) continue;
        xyz P;
        P = gc.SAT_POS(k, 0);
        if (!IsEclipsing(P, gc.SunMag(e) * gc.posSunUnit(e), gc.satEclipsThres)) continue;
        Zero(gc, sat, k);
        seasons.Add(d.epoch(e));
      }
    const int32_t n = seasons.Count();
    if (n == 0) continue;
    // The table header is printed lazily, so a run without eclipses prints neither the header nor
    // the closing rule.
    if (!header) {
      header = true;
      PrintEclipseTableHeader();
    }
    PrintRunSpans(std::cout, gc.NEclipsSat + 1, sat, seasons.Runs(), n);
    gc.EclipsSat(gc.NEclipsSat) = static_cast<int16_t>(sat);
    gc.EclipsNObs(gc.NEclipsSat) = n;
    ++gc.NEclipsSat;
  }
  if (header) {
    PrintChar('-', 63, 3);
    std::cout << std::endl << std::endl;
  }
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::GetEclipsing():         #Eclipsing Satellites: " << gc.NEclipsSat << std::endl;
}
