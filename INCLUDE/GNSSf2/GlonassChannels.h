#ifndef GNSSF2_GLONASSCHANNELS_H
#define GNSSF2_GLONASSCHANNELS_H

// The frequency channel of every GLONASS satellite of an observation file,
// from a channel file or else from the broadcast navigation file, written
// into the per-slot tables of GLONASSc with one report line per satellite.

#include <cstdint>
#include <iostream>
#include <ostream>
#include <vector>

#include "GNSS/GLNSat.h"
#include "GNSS/GLNbEphData.h"
#include "GNSS/SatSystem.h"
#include "GNSS/mjd.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

struct GlonassChannelSource {
  GLNSat* file = nullptr;            // channel file; wins over the navigation file
  const GLNbEphData* nav = nullptr;  // broadcast navigation records
  mjd first;                         // first epoch of the data: picks the channel file's interval
  // Warnings for a satellite a source lacks, each with one %3d: the full
  // satellite number, or for the navigation file the slot when navBySlot.
  const char* fileWarning = "";
  const char* navWarning = "";
  bool navBySlot = false;
};

// GLONASS satellites the per-slot tables cannot hold: slot 0 and slots above
// their rows.
inline bool OutsideGlonassSlots(int32_t sat) {
  return sat == 100 || (sat > 100 + satsys::kGLNSlots && sat <= 199);
}

// Channel k of GLONASS satellite sat (101 ..); found false and k = 0 when
// the source does not list it.
long double GlonassChannel(const GlonassChannelSource& src, int16_t sat, bool& found);

// Sets the tables of every GLONASS satellite of sats the tables hold, in
// list order, with its report line on o; a satellite a source lacks gets
// channel 0 and its warning. Returns the GLONASS satellites passed over
// because the tables have no row for them.
int32_t SetGlonassChannels(const GlonassChannelSource& src, const std::vector<int16_t>& sats, std::ostream& o);

// A GLONASS phase needs its satellite's channel for its wavelength: without
// a channel source every GLONASS phase is dropped, so the report says so
// once, with the remedy (with precise orbits the navigation files are not
// read). Nothing when sats holds no GLONASS satellite or no phase is chosen.
void WarnGlonassPhasesWithoutChannel(const std::vector<int16_t>& sats, bool phasesChosen, bool preciseOrbits);

// The corrections step's block of channels for a program state with the
// members of these names: without GLONASS nothing; without a channel source
// only the warning above (phasesChosen: the solution uses phases); sats are
// the satellites of the observation file, first its first epoch; the warning
// of the navigation file as in GlonassChannelSource.
template <class State>
void SetGlonassFrequencyOf(State& gc, const mjd& first, const std::vector<int16_t>& sats, const char* navWarning,
                           bool navBySlot, bool phasesChosen) {
  if (!gc.isGLN) return;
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
  if (gc.isGLNfrch) {
    o << "GLONASS frequency channel file [" << gc.glnfreqch << "]" << std::endl;
    src.file = &gc.glnfc;
    src.first = first;
  } else {
    o << "GLONASS broadcast navigation file [" << gc.rnavfile << "]" << std::endl;
    src.nav = &gc.glnnav.rdata;
  }
  src.fileWarning = "GLONASS SATELLITE %3d NOT LISTED IN GLONASS FREQUENCY CHANNEL FILE - USING FREQ. CHANNEL k = 0!";
  src.navWarning = navWarning;
  src.navBySlot = navBySlot;
  SetGlonassChannels(src, sats, o);
  o << std::endl << std::endl;
}

#endif
