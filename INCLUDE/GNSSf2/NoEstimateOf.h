#ifndef GNSSF2_NOESTIMATEOF_H
#define GNSSF2_NOESTIMATEOF_H

// The end of a run whose solution estimated nothing, for any state object
// with the members of these names (the state classes of both programs) and
// its observation data: the reason in the terms of the run's inputs.

#include <cstdint>
#include <string>
#include <vector>

#include "GNSS/GLNbEph.h"
#include "GNSS/GPSbEph.h"
#include "GNSS/mjd.h"
#include "GNSSf2/NoEstimate.h"
#include "GNSSf2/SystemCoefficients.h"

namespace noestimate {

// The precise orbit file and the navigation files the run uses, each with
// the epochs it serves.
template <class State>
std::vector<FileSpan> OrbitSpansOf(const State& gc) {
  std::vector<FileSpan> spans = OrbitSpans(gc.isPEph, gc.pephM, gc.sp3file);
  if (gc.isGPSnav) AddNavSpan("GPS NAVIGATION FILE", gc.gpsnav, gc.gnavfile, GPSbEph::ValidSpan, spans);
  if (gc.isGLNnav) AddNavSpan("GLONASS NAVIGATION FILE", gc.glnnav, gc.rnavfile, GLNbEph::ValidSpan, spans);
  if (gc.isGALnav) AddNavSpan("GALILEO NAVIGATION FILE", gc.galnav, gc.enavfile, GPSbEph::ValidSpan, spans);
  return spans;
}

// Why the GLONASS phases of data d give nothing for want of channels: no
// channel source, or one that gives no GLONASS satellite of d a channel (the
// channel step has filled the tables); empty when one has a channel.
template <class State, class Data>
std::string GlonassChannelReasonOf(const State& gc, const Data& d) {
  if (!(gc.isGLNfrch || gc.isGLNnav)) return kNoGlonassChannel;
  for (int32_t j = 0; j < static_cast<int32_t>(d.GetNSat()); ++j)
    if (syscoefns::GlnLamb(d.GetSat(j), 0) >= syscoefns::kMinLamb) return "";
  return "NO GLONASS SATELLITE HAS A FREQUENCY CHANNEL IN " +
         (gc.isGLNfrch ? "GLONASS FREQUENCY CHANNEL FILE " + gc.glnfreqch : "GLONASS NAVIGATION FILE " + gc.rnavfile);
}

// Ends the run with the reason for the counts c of the observation file
// obsFile (kind obsKind, data d); the state's problem file is named when its
// list removed them; clocks are the spans of the clock files the solution
// took its satellite clocks from.
template <class State, class Data>
[[noreturn]] void FailWithReason(const State& gc, const Data& d, const RecordCounts& c, const char* obsKind,
                                 const std::string& obsFile, const std::vector<FileSpan>& clocks = {}) {
  FileSpan obs{obsKind, obsFile, mjd(), mjd()};
  if (d.GetNEpoch() > 0) {
    obs.first = d.epoch(0);
    obs.last = d.epoch(static_cast<int32_t>(d.GetNEpoch() - 1));
  }
  std::vector<FileSpan> spans = OrbitSpansOf(gc);
  spans.insert(spans.end(), clocks.begin(), clocks.end());
  Fail(Reason(c, gc.NObs > 0, gc.MinElevation, obs, spans, gc.scrxfile));
}

}  // namespace noestimate

#endif
