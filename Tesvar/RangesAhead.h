#ifndef TESVAR_RANGESAHEAD_H
#define TESVAR_RANGESAHEAD_H

// The satellite ranges of the records ahead of an epoch loop, for stations
// that stay at one position through the loop: formed on all cores a window
// of epochs at a time (a table of bounded size whatever the length of the
// run) and handed out in the loop's order. A range the window does not hold
// (another position or epoch, a source the window leaves, a message to
// draw) is left to the caller's SatelliteRange in the loop, so results and
// messages are those of ranges formed record by record.

#include <cstdint>
#include <vector>

#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/SatelliteRange.h"
#include "TesvarC.h"

class RangesAhead {
 public:
  // Stations formed ahead: base and rover at the positions given (m, kept
  // as they are now), a null pointer for a station not formed ahead.
  RangesAhead(const xyz* base, const xyz* rover);

  // Called at the start of epoch i, whose first record is k0: forms the
  // window from epoch i on when the window does not hold epoch i.
  void Epoch(TesvarC& gc, int32_t i, int32_t k0);

  // The range of record k for station c (0 base, 1 rover) receiving at t at
  // rec (m) as SatelliteRange gives it; false when the window does not hold
  // it, and the caller forms it.
  bool Take(int c, int32_t k, const mjd& t, const xyz& rec, long double& dist, xyzt& psat) const;

 private:
  bool on_[2];  // the station is formed ahead
  xyz pos_[2];  // m
  std::vector<RangeJob> jobs_;  // two per record of the window: base, rover
  int32_t e0_ = 0, e1_ = 0;     // epochs of the window
  int32_t k0_ = 0, k1_ = 0;     // records of the window
};

#endif
