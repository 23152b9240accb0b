/*
 * Groups epochs into runs by their gap to the last run's end; Add both decides and extends, so
 * callers need not call Opens first.
 */
#include "GNSSf2/GNSS_TimeRuns.h"

#include <algorithm>

bool TimeRuns::Opens(const mjd& t) const { return runs_.empty() || t - runs_.back().end > maxGap_; }

void TimeRuns::Add(const mjd& t, long double v) {
  if (Opens(t)) {
    TimeRun r;
    r.start = t;
    r.vMin = r.vMax = v;
    runs_.push_back(r);
  }
  TimeRun& r = runs_.back();
  r.end = t;
  r.vMin = std::min(r.vMin, v);
  r.vMax = std::max(r.vMax, v);
  ++r.n;
}

int32_t TimeRuns::Count() const {
  int32_t n = 0;
  for (const TimeRun& r : runs_) n += r.n;
  return n;
}
