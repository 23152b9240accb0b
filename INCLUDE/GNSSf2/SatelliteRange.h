#ifndef GNSSF2_SATELLITERANGE_H
#define GNSSF2_SATELLITERANGE_H

// The satellite position and clock at emission, and the geometric range, for
// one receiver: from the broadcast orbits of the satellite's system when the
// run uses them, else from the precise orbits.

#include <cstdint>

#include "GNSS/GLNbEph.h"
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
};

// The orbit readers of a program's state: its broadcast readers gpsnav,
// glnnav, galnav and precise reader pephM, each where its switch (isGPSnav,
// isGLNnav, isGALnav, isPEph) is on.
template <class State>
OrbitSources RunOrbits(State& gc) {
  OrbitSources o;
  if (gc.isGPSnav) o.gpsnav = &gc.gpsnav;
  if (gc.isGLNnav) o.glnnav = &gc.glnnav;
  if (gc.isGALnav) o.galnav = &gc.galnav;
  if (gc.isPEph) o.peph = &gc.pephM;
  return o;
}

// Range dist (m) and satellite position and clock at emission psat (m, s)
// for a receiver at rec (m, Earth-fixed) receiving at t. False when no
// position can be formed: no orbit source for the satellite's system, a
// satellite the source lacks, an epoch it does not cover, a number outside
// the three systems.
bool SatelliteRange(const OrbitSources& o, int32_t sat, const mjd& t, const xyz& rec, long double& dist, xyzt& psat);

#endif
