/*
 * Forms a satellite's position, clock and range from the orbit source chosen for its system.
 * Broadcast readers take precedence, and the precise orbits are used only when no broadcast file
 * covers the satellite's system. On the precise path the clock file, if one is given, can replace
 * or withdraw the clock. That path records its result in the precise reader's PSisOK and DTisOK,
 * which OrbitLacks and the final check then read. FormRanges runs the GPS and Galileo broadcast
 * jobs in parallel and leaves the rest of the jobs to the caller.
 */
#include "GNSSf2/SatelliteRange.h"

#include <cmath>

#include "GNSS/SatSystem.h"
#include "funkcije/ParallelFor.h"

ClockSource ChooseClockSource(ClockAnswer answer) {
  switch (answer) {
    case ClockAnswer::FORMED:
      return ClockSource::CLOCK_FILE;
    case ClockAnswer::NOT_SERVED:
    case ClockAnswer::OUTSIDE_FILE:
      return ClockSource::NONE;
    case ClockAnswer::NOT_HELD:
      break;
  }
  // Both NOT_HELD and any value outside the cases reach this line.
  return ClockSource::ORBIT_FILE;
}

namespace {

// The precise orbits give sat's position: no broadcast file of its system is
// used.
bool FromPrecise(const OrbitSources& o, int32_t sat) {
  // If the system has a broadcast reader, its satellites never use the precise orbits, even when
  // peph is set.
  if ((satsys::IsGPS(sat) && o.gpsnav) || (satsys::IsGLN(sat) && o.glnnav) || (satsys::IsGAL(sat) && o.galnav))
    return false;
  return satsys::Selected(sat, true, true, true) && o.peph;
}

}  // namespace

// Reads state that peph kept from the most recent SatelliteRange call.
bool OrbitLacks(const OrbitSources& o, int32_t sat) { return FromPrecise(o, sat) && o.peph->Lacked(); }

bool SatelliteRange(const OrbitSources& o, int32_t sat, const mjd& t, const xyz& rec, long double& dist, xyzt& psat) {
  xyzt vsat;
  long double tgd = 0.0L;
  bool ok = false;  // the orbit class formed a position
  // If no branch runs, dist stays -1 and ok stays false, so the result is false.
  dist = -1.0L;
  if (satsys::IsGPS(sat) && o.gpsnav) {
    dist = o.gpsnav->CalcSatPosition(static_cast<uint16_t>(sat), t, t, rec, psat, &tgd, 0, 0);
    ok = o.gpsnav->PSisOK;
  } else if (satsys::IsGLN(sat) && o.glnnav) {
    // The GLONASS reader takes the satellite number less 100.
    dist = o.glnnav->CalcSatPosition(static_cast<int16_t>(sat - 100), t, t, rec, psat, vsat, 0);
    ok = o.glnnav->PSisOK;
  } else if (satsys::IsGAL(sat) && o.galnav) {
    dist = o.galnav->CalcSatPosition(static_cast<uint16_t>(sat), t, t, rec, psat, &tgd, 0, 0);
    ok = o.galnav->PSisOK;
  } else if (FromPrecise(o, sat)) {
    dist = o.peph->CalcSatPosition(static_cast<uint16_t>(sat), t, rec, psat, vsat);
    // The clock file is consulted only after the precise position has been formed.
    if (o.pclk && o.peph->PSisOK) {
      long double dt = 0.0L;  // s
      const ClockAnswer answer = o.pclk->GetSatelliteClock(static_cast<int16_t>(sat), t, dt);
      o.pclk->ReportAnswer(static_cast<int16_t>(sat), t, answer);
      switch (ChooseClockSource(answer)) {
        case ClockSource::CLOCK_FILE:
          // The same relativistic clock term as the orbit file's clock.
          psat.SetT(dt - o.peph->Relativity);
          // DTisOK is shared state on peph and is read at the ok test below.
          o.peph->DTisOK = true;
          break;
        case ClockSource::ORBIT_FILE:
          break;
        case ClockSource::NONE:
          o.peph->DTisOK = false;
          break;
      }
    }
    // Without needClock, a position with no clock still counts.
    ok = o.peph->PSisOK && (!o.needClock || o.peph->DTisOK);
  }
  return ok && std::isfinite(dist) && dist > 0.0L;
}

void FormRanges(const OrbitSources& o, std::vector<RangeJob>& jobs) {
  // Fewer jobs than this are formed faster than a thread starts.
  constexpr int32_t kMinJobsPerThread = 64;
  ParallelFor(static_cast<int32_t>(jobs.size()), kMinJobsPerThread, [&](int32_t begin, int32_t end) {
    // Each chunk has its own caches, one per system, so threads share no mutable cache.
    GPSbEph::ToeCache gpsToe, galToe;
    for (int32_t j = begin; j < end; ++j) {
      RangeJob& job = jobs[static_cast<size_t>(j)];
      // Reset first, so that a job left over from an earlier call is not taken as formed.
      job.formed = false;
      const bool gps = satsys::IsGPS(job.sat);
      const GPSbEph* nav = gps ? o.gpsnav : satsys::IsGAL(job.sat) ? o.galnav : nullptr;
      if (nav == nullptr) continue;
      GPSbEph::ToeCache& toe = gps ? gpsToe : galToe;
      long double dist = 0.0L;
      // If QuietRange fails, the job stays unformed, and the caller's SatelliteRange later
      // produces any messages in order.
      if (!nav->QuietRange(static_cast<uint16_t>(job.sat), job.t, job.rec, toe, job.psat, dist)) continue;
      job.dist = dist;
      job.formed = std::isfinite(dist) && dist > 0.0L;
    }
  });
}
