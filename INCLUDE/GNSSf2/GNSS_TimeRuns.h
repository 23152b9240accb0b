#ifndef GNSSF2_GNSS_TIMERUNS_H
#define GNSSF2_GNSS_TIMERUNS_H

// Runs of one satellite's epochs: a break longer than maxGap (strictly)
// between consecutive epochs starts a new run. Each run keeps its first and
// last epoch, its count and the range of a value carried along (the wind-up
// passes and the eclipse seasons of the reports).

#include <cstdint>
#include <vector>

#include "GNSS/mjd.h"

struct TimeRun {
  mjd start, end;
  long double vMin = 0, vMax = 0;  // the caller's unit
  int32_t n = 0;
};

class TimeRuns {
 public:
  explicit TimeRuns(long double maxGap) : maxGap_(maxGap) {}  // s
  // t opens a run: the first epoch, or one more than maxGap after the last.
  bool Opens(const mjd& t) const;
  void Add(const mjd& t, long double v = 0.0L);
  const std::vector<TimeRun>& Runs() const { return runs_; }
  int32_t Count() const;  // epochs of all runs

 private:
  long double maxGap_;  // s
  std::vector<TimeRun> runs_;
};

#endif
