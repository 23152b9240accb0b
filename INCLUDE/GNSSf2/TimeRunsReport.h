#ifndef GNSSF2_TIMERUNSREPORT_H
#define GNSSF2_TIMERUNSREPORT_H

// Report lines of one satellite's runs (wind-up passes, eclipse seasons):
// the ID and the satellite on the first line, every further run on a
// continuation line, each with its first and last epoch.

#include <cstdint>
#include <ostream>
#include <vector>

#include "GNSSf2/GNSS_TimeRuns.h"

// Each run ends with the range of its value (4 decimals).
void PrintRunRanges(std::ostream& o, int32_t id, int32_t sat, const std::vector<TimeRun>& runs);

// The count n of all the satellite's epochs ends the last run.
void PrintRunSpans(std::ostream& o, int32_t id, int32_t sat, const std::vector<TimeRun>& runs, int32_t n);

#endif
