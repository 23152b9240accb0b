/*
 * Splits each ambiguity arc whose first and last epochs fall on different MJD days into a part
 * before and a part after the day change. This happens only when L3 and splitting are selected and
 * the data span more than one day. A part shorter than MinObsAmb epochs is dropped, so an arc
 * becomes two, one or no rows, while an arc within one day passes unchanged. The rows are
 * collected in order and then replace AmbSat, AmbIndex and xAmb, with nAmb updated; each part
 * inherits its arc's a-priori value. A table of the arcs and their parts, with the counts, is
 * printed.
 */
#include "Kolmir_SplitMidnightAmbs.h"

#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "GNSS/RINEXData.h"
#include "GNSS/SatSystem.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace {

void Log(const MurdelC& gc, const std::string& text) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::SplitMidnightAmbs():" << text << std::endl;
}

// The integer MJD day of epoch e.
uint32_t Day(const RINEXData& d, int32_t e) { return d.GetMJD(e).GetMJDay(); }

struct ArcRow {
  int32_t index[4];  // first epoch, its first record, last epoch, count
  long double x;     // m
  int16_t sat;
};

void PrintRule() { PrintChar('-', 67, 3); }

void PrintPart(const RINEXData& d, int32_t e0, int32_t e1, int32_t n, const char* part) {
  std::cout << std::string(18, ' ') << d.GetMJD(e0) << "    " << d.GetMJD(e1) << std::setw(10) << n << std::setw(10)
            << part << std::endl;
}

}  // namespace

void SplitMidnightAmbs(MurdelC& gc) {
  if (!(gc.ifL3 && gc.splitMidnightAmbs)) return;
  const RINEXData& d = gc.rnxd;
  // With no epochs, or with the first and last epoch on the same day, the arc tables are left
  // untouched.
  if (d.GetNEpoch() < 1 || Day(d, 0) == Day(d, static_cast<int32_t>(d.GetNEpoch()) - 1)) return;
  Log(gc, " SPLITTING MIDNIGHT AMBIGUITIES!");

  std::ostream& o = std::cout;
  ProgramSubSubTitle("SPLITTING MIDNIGHT AMBIGUITIES - PRECISE CLKS MISSALIGMENT:", 0);
  o << std::setw(8) << "ID" << std::setw(6) << "PRN" << std::setw(18) << "START EPOCH" << std::setw(18)
    << "END EPOCH" << "  #OBS/AMB     SPLIT" << std::endl;
  PrintRule();

  std::vector<ArcRow> rows;
  rows.reserve(2 * static_cast<std::size_t>(std::max(gc.nAmb, 0)));
  int32_t nSplit = 0, nAdd = 0, nRem = 0;
  for (int32_t iA = 0; iA < gc.nAmb; ++iA) {
    const int16_t sat = gc.AmbSat(iA);
    const int32_t s = gc.AmbIndex(iA, 0), e = gc.AmbIndex(iA, 2);
    const ArcRow arc{{s, gc.AmbIndex(iA, 1), e, gc.AmbIndex(iA, 3)}, gc.xAmb(iA), sat};
    o << std::setw(8) << iA + 1;
    if (satsys::Index(sat) >= 0) o << std::setw(4) << satsys::Letter(sat) << std::setw(2) << satsys::InSystem(sat);
    o << "    " << d.GetMJD(s) << "    " << d.GetMJD(e) << std::setw(10) << arc.index[3];

    const uint32_t mdStart = Day(d, s), mdEnd = Day(d, e);
    if (mdStart == mdEnd) {
      o << std::setw(10) << "NO" << std::endl;
      rows.push_back(arc);
    } else {
      ++nSplit;
      o << std::setw(10) << "YES" << std::endl;
      // The loop records the last epoch of the start day and stops at the first epoch of the end
      // day, with io advanced by GetEphNSat to that epoch's first record.
      int32_t ieMNbefore = s, ieMNafter = e, ioMNafter = arc.index[1];
      for (int32_t ie = s, io = arc.index[1]; ie <= e; io += d.GetEphNSat(ie), ++ie) {
        const uint32_t day = Day(d, ie);
        if (day == mdStart) ieMNbefore = ie;
        if (day == mdEnd) {
          ieMNafter = ie;
          ioMNafter = io;
          break;
        }
      }
      // Example: an arc over epochs 100 to 150 with the day change at 120 gives ieMNbefore 119, 20
      // epochs before and 31 after; with MinObsAmb 25 only the AFTER part is kept, which counts as
      // neither added nor removed.
      const int32_t nEphBefore = ieMNafter - s, nEphAfter = e - ieMNafter + 1;
      const bool isBefore = nEphBefore >= gc.MinObsAmb, isAfter = nEphAfter >= gc.MinObsAmb;
      if (isBefore) {
        // Column 3 of a part holds its epoch count.
        rows.push_back({{s, arc.index[1], ieMNbefore, nEphBefore}, arc.x, sat});
        PrintPart(d, s, ieMNbefore, nEphBefore, "BEFORE");
      }
      if (isAfter) {
        rows.push_back({{ieMNafter, ioMNafter, e, nEphAfter}, arc.x, sat});
        PrintPart(d, ieMNafter, e, nEphAfter, "AFTER");
      }
      // Two kept parts add one row; no kept part removes the arc.
      if (isBefore && isAfter) ++nAdd;
      if (!isBefore && !isAfter) ++nRem;
    }
    // A blank line separates consecutive rows of different satellites in the table.
    if (iA + 1 < gc.nAmb && gc.AmbSat(iA + 1) != sat) o << std::endl;
  }
  Log(gc, "         # of ambiguities to split: " + std::to_string(nSplit));
  Log(gc, "         # of additional ambiguities: " + std::to_string(nAdd));
  Log(gc, "         # of removed ambiguities: " + std::to_string(nRem));
  PrintRule();
  o << std::endl;
  o << "  # of splitted ambiguities    : " << std::setw(4) << nSplit << std::endl;
  o << "  # of additional ambiguities  : " << std::setw(4) << nAdd << std::endl;
  o << "  # of removed ambiguities     : " << std::setw(4) << nRem << std::endl << std::endl << std::endl;

  // The collected rows replace the arc tables in full, so the row count may grow, shrink or stay
  // the same.
  gc.nAmb = static_cast<int32_t>(rows.size());
  gc.xAmb.Resize(gc.nAmb, 1, 0.0L);
  gc.AmbIndex.Resize(gc.nAmb, 4, 0);
  gc.AmbSat.Resize(gc.nAmb, 1, static_cast<int16_t>(-1));
  for (int32_t r = 0; r < gc.nAmb; ++r) {
    const ArcRow& a = rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < 4; ++c) gc.AmbIndex(r, c) = a.index[c];
    gc.xAmb(r) = a.x;
    gc.AmbSat(r) = a.sat;
  }
}
