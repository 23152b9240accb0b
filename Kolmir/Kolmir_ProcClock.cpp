/*
 * Gives every epoch an a-priori receiver clock and reports how the screening went. EpochClocks
 * walks the records epoch by epoch. For each usable record and each listed code type it forms one
 * value: the code minus the geometric range to RecPosFC, plus the satellite clock term.
 * FindOutliers turns an epoch's values into a Cauchy-reweighted mean and flags the values far from
 * it. ProcClock copies the means into gc.dtAll, which later steps read, and prints the counts per
 * system and epoch.
 */
#include "Kolmir_ProcClock.h"

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/SatSystem.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/mGNSSc.h"
#include "GNSSf2/RecordTables.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "funkcije/KotnePretvorbe.h"

long double FindOutliers(long double* f, bool* fo, long& n, long double ThresBlunder, bool* atLimit) {
  long double m = 0.0L;  // m
  // Each term is divided by n before summing, so the start is the plain arithmetic mean.
  for (long k = 0; k < n; ++k) m += f[k] / static_cast<long double>(n);
  if (atLimit != nullptr) *atLimit = false;
  for (long pass = 1;; ++pass) {
    long double sw = 0.0L, swf = 0.0L;
    for (long k = 0; k < n; ++k) {
      const long double r = f[k] - m;
      // Flags are compared with the mean this pass starts from, not with m1.
      fo[k] = std::fabs(r) > ThresBlunder;
      // Cauchy weight: a value metres away hardly counts, a blunder not at all.
      const long double w = 1.0L / (r * r + 1.0L);
      sw += w;
      swf += w * f[k];
    }
    const long double m1 = swf / sw;
    // The flags belong to m: it is returned, not the newer mean.
    if (std::fabs(m - m1) < 0.0001L) return m;
    // Reaching the limit still returns a usable mean, the last one the flags were compared with;
    // only *atLimit tells the caller.
    if (pass >= kFindOutliersMaxPass) {
      if (atLimit != nullptr) *atLimit = true;
      return m;
    }
    m = m1;
  }
}

namespace {

// What one epoch gave.
struct EpochClock {
  // Stays 0 for an epoch without values. The count in nSys is of values, not satellites: one
  // record can add up to four.
  long double dt = 0.0L;                   // m
  int32_t nSys[satsys::kNSys] = {0, 0, 0};  // values per system
  // Values flagged by FindOutliers in this epoch.
  int32_t nFlagged = 0;
  // Set when FindOutliers stopped at kFindOutliersMaxPass.
  bool atLimit = false;
};

// One code table of the RINEX data with the header's flag saying whether that type is listed.
struct CodeTable {
  const matrix<gnssobs>& t;
  bool listed;
};

// Records are stored consecutively per epoch, nsat(i) of them for epoch i, and io is the first
// record of the current epoch. A record is skipped if it is not OK, at or below the elevation
// mask, or of a system not selected. The result has one entry per epoch of the file.
std::vector<EpochClock> EpochClocks(MurdelC& gc) {
  const RINEXHeader& h = gc.rnxh;
  const RINEXData& d = gc.rnxd;
  const int32_t neph = static_cast<int32_t>(d.nepochall);
  const long double mask = ElevationMask(gc.MinElevation);
  // Order C1, P1, P2, C7; an unlisted type is skipped for every record.
  const CodeTable codes[] = {{d.C1, h.iC1}, {d.P1, h.iP1}, {d.P2, h.iP2}, {d.C7, h.iC7}};
  std::vector<EpochClock> out(static_cast<std::size_t>(neph));
  // m, the epoch's values: up to four per record, grown as needed
  std::vector<long double> fval;
  int32_t io = 0;
  for (int32_t i = 0; i < neph; ++i) {
    EpochClock& e = out[static_cast<std::size_t>(i)];
    fval.clear();
    const int32_t end = io + d.nsat(i);
    for (int32_t k = io; k < end; ++k) {
      const int32_t s = d.sat(k);
      if (!gc.OKSAT(k) || !(gc.ELV(k) > mask) || !satsys::Selected(s, gc.isGPS, gc.isGLN, gc.isGAL)) continue;
      const xyzt& sp = gc.SAT_POS(k);
      const long double dx = sp.GetX() - gc.RecPosFC.GetX();
      const long double dy = sp.GetY() - gc.RecPosFC.GetY();
      const long double dz = sp.GetZ() - gc.RecPosFC.GetZ();
      const long double range = std::sqrt(dx * dx + dy * dy + dz * dz);
      for (const CodeTable& c : codes) {
        if (!c.listed || !rectabns::Present(c.t, k)) continue;
        // Code minus range leaves receiver clock plus satellite clock; adding the satellite clock
        // term scaled by GPSc::c leaves the receiver clock in metres.
        fval.push_back(rectabns::Obs(c.t, k) - range + sp.GetT() * GPSc::c);
        ++e.nSys[satsys::Index(s)];
      }
    }
    // io advances past all records of the epoch, skipped ones included, so the next epoch starts
    // at its own first record.
    io = end;
    long n = static_cast<long>(fval.size());
    // An epoch without values keeps dt = 0 and no flags.
    if (n == 0) continue;
    const std::unique_ptr<bool[]> fo(new bool[fval.size()]);
    // Values more than twice MaxfDiff from the mean are flagged; e.g. MaxfDiff = 30 m flags beyond
    // 60 m.
    e.dt = FindOutliers(fval.data(), fo.get(), n, 2.0L * gc.MaxfDiff, &e.atLimit);
    for (long k = 0; k < n; ++k)
      if (fo[k]) ++e.nFlagged;
  }
  return out;
}

}  // namespace

// dtAll is filled before any printing, so the report only reads the stored EpochClock values.
void ProcClock(MurdelC& gc) {
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::ProcClock(): DETERMINING A-PRIORI VALUE OF CLOCK CORRECTION!" << std::endl;
  const RINEXData& d = gc.rnxd;
  const int32_t neph = static_cast<int32_t>(d.nepochall);
  const std::vector<EpochClock> ep = EpochClocks(gc);

  // Resize zeroes every epoch first; epochs without values therefore keep 0.
  gc.dtAll.Resize(neph, 1, 0.0L);
  for (int32_t i = 0; i < neph; ++i) gc.dtAll(i) = ep[static_cast<std::size_t>(i)].dt;

  std::ostream& o = std::cout;
  ProgramSubSubTitle("DETERMINATION OF A-PRIORI CLOCK ERORRS:", 0);
  ProgramSubSubSubTitle("Epoch-by-epoch screening:", 2);
  const bool on[satsys::kNSys] = {gc.isGPS, gc.isGLN, gc.isGAL};
  const char* missing[satsys::kNSys] = {"]     NO GPS OBSERVATIONS!", "]     NO GLONASS OBSERVATIONS!",
                                        "]     NO GALILEO OBSERVATIONS!"};
  int32_t nSysEph[satsys::kNSys] = {0, 0, 0};
  int32_t nOK = 0, nExceeded = 0, nOutl = 0, nAtLimit = 0;
  bool anyMissing = false;
  for (int32_t i = 0; i < neph; ++i) {
    const EpochClock& e = ep[static_cast<std::size_t>(i)];
    int32_t nAll = 0;
    for (int32_t s = 0; s < satsys::kNSys; ++s) {
      nAll += e.nSys[s];
      if (e.nSys[s] > 0) ++nSysEph[s];
      // A missing line is printed only for a system that is switched on and gave no value in that
      // epoch.
      if (!on[s] || e.nSys[s] > 0) continue;
      o << "    EPOCH: " << std::setw(7) << i + 1 << " [" << mjd2ymdhms(d.epoch(i)) << missing[s] << std::endl;
      anyMissing = true;
    }
    // An epoch is OK when any system gave at least one value.
    if (nAll > 0) ++nOK;
    // nExceeded counts epochs with at least one flagged value; nOutl counts the flagged values
    // themselves.
    if (e.nFlagged > 0) ++nExceeded;
    nOutl += e.nFlagged;
    if (e.atLimit) ++nAtLimit;
  }
  // The blank lines separate the missing-epoch list from the counts and are printed only when that
  // list exists.
  if (anyMissing) o << std::endl << std::endl;
  o << "  # of ALL EPOCHS IN RINEX FILE: " << std::setw(18) << neph << std::endl;
  const char* sysLine[satsys::kNSys] = {"    # of GPS EPOCHS            : ", "    # of GLONASS EPOCHS        : ",
                                        "    # of GALILEO EPOCHS        : "};
  for (int32_t s = 0; s < satsys::kNSys; ++s)
    if (on[s]) o << sysLine[s] << std::setw(18) << nSysEph[s] << std::endl;
  o << "    # of ALL GNSS OK EPOCHS    : " << std::setw(18) << nOK << std::endl;
  o << "  # of EXCEEDED F VALUES : " << std::setw(10) << nExceeded << std::endl;
  o << "  # of ESTIMATED OUTLIERS: " << std::setw(10) << nOutl << std::endl;
  o << std::endl;
  // The mean of such an epoch is the last pass's; say so once.
  if (nAtLimit > 0)
    ProgramWarningCout(prgutil::PrgName,
                       ("A-PRIORI CLOCK MEAN NOT SETTLED AT " + std::to_string(nAtLimit) + " EPOCHS!").c_str());
}
