#ifndef GNSSF2_GLONASSCHANNELS_H
#define GNSSF2_GLONASSCHANNELS_H

// The frequency channel of every GLONASS satellite of an observation file,
// from a channel file or else from the broadcast navigation file, written
// into the per-slot tables of GLONASSc with one report line per satellite.

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "GNSS/GLNSat.h"
#include "GNSS/GLNbEph.h"
#include "GNSS/GLNbEphData.h"
#include "GNSS/ReaderSteps.h"
#include "GNSS/SatSystem.h"
#include "GNSS/mjd.h"
#include "GNSSf2/GNSS_ExcludeProblemSat.h"
#include "GNSSf2/NoEstimate.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/UnusedFiles.h"

struct GlonassChannelSource {
  GLNSat* file = nullptr;            // channel file; wins over the navigation file
  const GLNbEphData* nav = nullptr;  // broadcast navigation records
  mjd first;                         // first epoch of the data: picks the channel file's interval
};

// GLONASS satellites the per-slot tables cannot hold: slot 0 and slots above
// their rows.
inline bool OutsideGlonassSlots(int32_t sat) {
  return sat == 100 || (sat > 100 + satsys::kGLNSlots && sat <= 199);
}

// Channel k of GLONASS satellite sat (101 ..); found false and k = 0 when
// the source does not list it.
long double GlonassChannel(const GlonassChannelSource& src, int16_t sat, bool& found);

// What the channel step did with the satellites it was given.
struct GlonassChannelsSet {
  int32_t outside = 0;        // GLONASS satellites the tables have no row for
  std::vector<int16_t> none;  // GLONASS satellites without a channel, in list order
};

// Sets the tables of every GLONASS satellite of sats the tables hold, in
// list order, with its report line on o. A satellite the source gives no
// channel keeps a row of zeros: it has no wavelength, and its phases must be
// left out (LeaveOutPhases).
GlonassChannelsSet SetGlonassChannels(const GlonassChannelSource& src, const std::vector<int16_t>& sats,
                                      std::ostream& o);

// The warning for the satellites without a channel (none, not empty): the
// source (kind and file) with the epochs it covers (span, "" when it holds
// nothing), the first epoch of the data for a channel file, why each
// satellite has none, and the number of phases left out.
std::string NoChannelWarning(const GlonassChannelSource& src, const std::vector<int16_t>& none,
                             const std::string& file, const std::string& span, int32_t phasesLeftOut);

// Sets to 0 (missing) the L1 and L2 phases of the satellites sats on any
// observation header and data pair with the type flags iL1, iL2 and the
// per-record tables sat, L1, L2; returns the number removed.
template <class Header, class Data>
int32_t LeaveOutPhases(const Header& h, Data& d, const std::vector<int16_t>& sats) {
  int32_t n = 0;
  for (int32_t k = 0; k < static_cast<int32_t>(d.GetNObs()); ++k) {
    if (std::find(sats.begin(), sats.end(), d.sat(k)) == sats.end()) continue;
    n += exclprobns::Remove(h.iL1, d.L1, k) ? 1 : 0;
    n += exclprobns::Remove(h.iL2, d.L2, k) ? 1 : 0;
  }
  return n;
}

// A GLONASS phase needs its satellite's channel for its wavelength: without
// a channel source every GLONASS phase is dropped, so the report says so
// once, with the remedy (with precise orbits the navigation files are not
// read). Nothing when sats holds no GLONASS satellite or no phase is chosen.
void WarnGlonassPhasesWithoutChannel(const std::vector<int16_t>& sats, bool phasesChosen, bool preciseOrbits);

// The corrections step's block of channels for a program state with the
// members of these names: without GLONASS nothing; without a channel source
// only the warning above (phasesChosen: the solution uses phases); sats are
// the satellites of the observation file (header h, data d), first its first
// epoch. The phases of satellites without a channel are left out of d, with
// one warning.
template <class State, class Header, class Data>
void SetGlonassFrequencyOf(State& gc, const Header& h, Data& d, const mjd& first, const std::vector<int16_t>& sats,
                           bool phasesChosen) {
  if (!gc.isGLN) {
    WarnIfNotApplied(gc.isGLNfrch, 0, "GLONASS FREQUENCY CHANNEL FILE", gc.glnfreqch,
                     "NO GLONASS SATELLITE IS PROCESSED!");
    return;
  }
  if (!(gc.isGLNfrch || gc.isGLNnav)) {
    WarnGlonassPhasesWithoutChannel(sats, phasesChosen, gc.isPEph);
    return;
  }
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::ApplyCorrections():         GLONASS frequency channel determination!"
              << std::endl;
  ProgramSubSubTitle("SETTING GLONASS FREQUENCY CHANNEL:", 0);
  std::ostream& o = std::cout;
  o << "  GLONASS frequency channel source    : ";
  GlonassChannelSource src;
  std::string file, span;
  if (gc.isGLNfrch) {
    o << "GLONASS frequency channel file [" << gc.glnfreqch << "]" << std::endl;
    src.file = &gc.glnfc;
    src.first = first;
    file = gc.glnfreqch;
    mjd from, to;
    if (gc.glnfc.Span(from, to)) span = SpanText(from, to);
  } else {
    o << "GLONASS broadcast navigation file [" << gc.rnavfile << "]" << std::endl;
    src.nav = &gc.glnnav.rdata;
    file = gc.rnavfile;
    std::vector<noestimate::FileSpan> spans;
    noestimate::AddNavSpan("", gc.glnnav, file, GLNbEph::ValidSpan, spans);
    if (!spans.empty()) span = SpanText(spans[0].first, spans[0].last);
  }
  const GlonassChannelsSet set = SetGlonassChannels(src, sats, o);
  o << std::endl << std::endl;
  if (set.none.empty()) return;
  const int32_t removed = LeaveOutPhases(h, d, set.none);
  ProgramWarningCout(prgutil::PrgName, NoChannelWarning(src, set.none, file, span, removed).c_str());
}

#endif
