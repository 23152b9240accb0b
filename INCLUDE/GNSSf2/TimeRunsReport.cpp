/*
 * Prints one satellite's runs, one line per run. RunStart lays out the part common to each line,
 * and the two printers add what ends it.
 */
#include "GNSSf2/TimeRunsReport.h"

#include <iomanip>

#include "GNSS/SatSystem.h"

namespace {

void RunStart(std::ostream& o, int32_t id, int32_t sat, std::size_t i, const TimeRun& r) {
  // Only the first run carries the ID (8), the system letter (4) and the number (2). Later runs
  // get 14 blank columns so their epochs line up.
  if (i == 0)
    o << std::setw(8) << id << std::setw(4) << satsys::Letter(sat) << std::setw(2) << satsys::InSystem(sat);
  else
    o << std::setw(14) << " ";
  o << "    " << r.start << "    " << r.end;
}

}  // namespace

void PrintRunRanges(std::ostream& o, int32_t id, int32_t sat, const std::vector<TimeRun>& runs) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    RunStart(o, id, sat, i, runs[i]);
    o << std::setprecision(4) << std::setw(12) << runs[i].vMin << std::setw(10) << runs[i].vMax << std::endl;
  }
}

void PrintRunSpans(std::ostream& o, int32_t id, int32_t sat, const std::vector<TimeRun>& runs, int32_t n) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    RunStart(o, id, sat, i, runs[i]);
    // No line end after the last run, because the count n is written on that same line.
    if (i + 1 < runs.size()) o << std::endl;
  }
  o << std::setw(16) << n << std::endl;
}
