#ifndef GNSSF2_SATELLITERANGE_H
#define GNSSF2_SATELLITERANGE_H

// The satellite position and clock at emission, and the geometric range, for
// one receiver: from the broadcast orbits of the satellite's system when the
// run uses them, else from the precise orbits.

#include <cstdint>
#include <vector>

#include "GNSS/GLNbEph.h"
#include "GNSS/GNSSpClk.h"
#include "GNSS/GNSSpEph.h"
#include "GNSS/GPSbEph.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"

// The orbit readers a run uses; a null pointer is a source not in use.
struct OrbitSources {
  GPSbEph* gpsnav = nullptr;  // GPS broadcast orbits
  GLNbEph* glnnav = nullptr;  // GLONASS broadcast orbits
  GPSbEph* galnav = nullptr;  // Galileo broadcast orbits (read by the GPS reader)
  GNSSpEph* peph = nullptr;   // precise orbits and clocks
  // Precise clocks that replace those of the orbit file; the caller sets
  // the clock file's epoch index for the reception epoch.
  GNSSpClk* pclk = nullptr;
  // A precise position counts only with a clock: in point positioning the
  // satellite clock does not cancel.
  bool needClock = false;
};

// Where the clock of a satellite with a precise position comes from when a
// clock file replaces the orbit file's clocks.
enum class ClockSource {
  CLOCK_FILE,  // the clock file's clock
  ORBIT_FILE,  // the orbit file's clock, when it has one
  NONE,        // no clock: the record is not usable
};

// The source for the clock file's answer. A satellite the file holds takes
// its clock from the file or from nowhere, and so does every satellite at an
// epoch outside the file: another product's clock differs from it by
// decimetres. Only a satellite the file lacks altogether keeps the orbit
// file's clock.
ClockSource ChooseClockSource(ClockAnswer answer);

// Range dist (m) and satellite position and clock at emission psat (m, s)
// for a receiver at rec (m, Earth-fixed) receiving at t. False when no
// position can be formed: no orbit source for the satellite's system, a
// satellite the source lacks, an epoch it does not cover, a number outside
// the three systems, or (needClock) a precise position without a clock
// (ChooseClockSource; the clock file reports once per satellite).
bool SatelliteRange(const OrbitSources& o, int32_t sat, const mjd& t, const xyz& rec, long double& dist, xyzt& psat);

// The last SatelliteRange of sat failed because its precise orbit file
// lacks the satellite or a node it needed (the file's ReportLacks names
// them once).
bool OrbitLacks(const OrbitSources& o, int32_t sat);

// One range a batch may form ahead of a loop: satellite sat received at t
// by a receiver at rec (m, Earth-fixed), and what SatelliteRange gives.
struct RangeJob {
  int32_t sat = 0;
  mjd t;
  xyz rec;
  bool formed = false;      // dist and psat hold SatelliteRange's range
  long double dist = 0.0L;  // m
  xyzt psat;                // m, s
};

// SatelliteRange of the jobs of GPS and Galileo satellites whose broadcast
// orbits the run uses, spread over the machine's cores, for each job the
// orbit class forms without a message; every other job is left unformed for
// the caller's own SatelliteRange in its order, so that messages and results
// are those of a plain loop.
void FormRanges(const OrbitSources& o, std::vector<RangeJob>& jobs);

#endif
