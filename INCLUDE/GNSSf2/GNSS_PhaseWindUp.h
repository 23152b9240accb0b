#ifndef GNSSF2_GNSS_PHASEWINDUP_H
#define GNSSF2_GNSS_PHASEWINDUP_H

// Carrier-phase wind-up with the crossed-dipole model: receiver dipoles
// along the local north and west directions (no antenna azimuth), satellite
// dipoles along the Sun-following body axes, reversed for Block IIR. Along a
// satellite's pass the value is kept continuous by removing whole cycles; a
// break longer than the caller's gap starts a new pass at the raw value.

#include <cstdint>

#include "GNSS/antexNew.h"
#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/GNSS_TimeRuns.h"

// Earth-fixed unit vectors of the receiver dipoles at a geodetic position.
struct ReceiverDipoles {
  xyz x;  // local north
  xyz y;  // local west
};
ReceiverDipoles ReceiverDipolesAt(const flh& station);

// cycles, in -0.5 .. 0.5: wind-up of the signal from a satellite at P to a
// receiver at R (m, Earth-fixed) with the Sun at sun (m).
long double WindUpCycles(const xyz& R, const xyzt& P, const xyz& sun, const ReceiverDipoles& rec, bool blockIIR);

// The satellite is a Block IIR one by its ANTEX block name at epoch t; never
// without ANTEX data (useAtx false). Selects the satellite in atx.
bool WindUpBlockIIR(antex& atx, bool useAtx, int16_t sat, const mjd& t);

// One satellite's wind-up along its records in time order.
class WindUpTrack {
 public:
  explicit WindUpTrack(long double maxGap) : runs_(maxGap) {}  // s
  // The continuous value (cycles) for the raw value w at epoch t: unshifted
  // when t opens a pass, else shifted by the whole cycles (halves away from
  // zero) nearest to its change against the previous value.
  long double Next(const mjd& t, long double w);
  // The passes with the range of their values.
  const std::vector<TimeRun>& Passes() const { return runs_.Runs(); }

 private:
  TimeRuns runs_;
  long double wPrev_ = 0;  // cycles
};

#endif
