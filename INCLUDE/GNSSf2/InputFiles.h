#ifndef GNSSF2_INPUTFILES_H
#define GNSSF2_INPUTFILES_H

// The reading of the input files that both programs share: the product
// readers each program fills alike, and the checks of the observation data
// as a whole that follow the reading. State is the program's state object;
// both name these flags and readers alike. Every log line goes to the
// standard error stream only with verbose.

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <string>

#include "GNSS/mjd.h"
#include "PROGINC/ProgramError.h"

namespace inputfiles {

// The program name and "::ReadFiles():        ", the head of a log line.
std::ostream& Log();

// Orbits, clocks, GLONASS channels, Earth rotation, ocean loading and the
// satellite problem list, in that order, each when its flag is set.
template <class State>
void ReadOrbitsAndTides(State& gc) {
  const bool v = gc.verbose;
  if (gc.isGPSnav) {
    gc.gpsnav.ReadFile();
    if (v) Log() << "reading GPS NAVIGATION file - " << gc.gpsnav.GetNSat() << " records" << std::endl;
  }
  if (gc.isGLNnav) {
    gc.glnnav.ReadFile();
    if (v) Log() << "reading GLONASS NAVIGATION file - " << gc.glnnav.GetNSat() << " records" << std::endl;
  }
  if (gc.isGALnav) {
    gc.galnav.ReadFile();
    if (v) Log() << "reading GALILEO NAVIGATION file - " << gc.galnav.GetNSat() << " records" << std::endl;
  }
  if (gc.isPEph) {
    gc.pephM.ReadFile();
    if (v)
      Log() << "reading MULTI-GNSS PRECISE EPHEMERIS file - " << gc.pephM.GetNEpoch() << " epochs "
            << gc.pephM.GetNSatList() << " satellites" << std::endl;
  }
  if (gc.isPclk) {
    gc.pclkM.ReadFile();
    if (v)
      Log() << "reading MULTI-GNSS PRECISE SATELLITE CLOCK file - " << gc.pclkM.GetNEpoch() << " epochs "
            << gc.pclkM.GetNSatList() << " satellites" << std::endl;
  }
  if (gc.isGLNfrch) {
    gc.glnfc.ReadFile();
    if (v) Log() << "reading GLONASS FREQUENCY CHANNEL file" << std::endl;
  }
  if (gc.isPTide) {
    gc.ptide.ReadFile();
    if (v) Log() << "reading EARTH ROTATION PARAMETERS file - " << gc.ptide.GetNEpoch() << " epochs " << std::endl;
  }
  if (gc.isOTide) {
    gc.otide.ReadFile();
    if (v) Log() << "reading OCEAN LOADING TIDE file - " << gc.otide.GetNStation() << " stations " << std::endl;
  }
  if (gc.isSCrx) {
    gc.scrx.ReadFile();
    if (v)
      Log() << "reading GPS AND GLONASS SATELLITE PROBLEM file - " << gc.scrx.GetNSat()
            << " problematic epochs/satellites!" << std::endl;
  }
}

// The ionosphere source (Klobuchar, IONEX or dizeda) and the antenna models.
template <class State>
void ReadIonosphereAndAntennas(State& gc) {
  const bool v = gc.verbose;
  if (gc.isKlob) {
    // The coefficients come from the header of a navigation file, which has
    // no reader object of its own.
    if (v) Log() << "reading KLOBUCHAR ionosphere file" << std::endl;
    gc.ionk.ReadFile(gc.ionkfile);
    if (v) Log() << "reading KLOBUCHAR ionosphere file" << std::endl;
  }
  if (gc.isIonx) {
    gc.ionx.ReadFile();
    if (v) Log() << "reading IONEX ionosphere file" << std::endl;
  }
  if (gc.isMyion) {
    gc.myion.ReadFile();
    if (v) Log() << "reading DIZEDA file!" << std::endl;
  }
  if (gc.isAtx) {
    gc.atx.ReadFile();
    if (v)
      Log() << "reading ANTEX file - " << gc.atx.GetNGPSSat() << " GPS SWs  " << gc.atx.GetNGLNSat()
            << " GLONASS SWs  " << gc.atx.GetNGALSat() << " GALILEO SWs  " << gc.atx.GetNRec() << " RECs"
            << std::endl;
  }
}

// The selector reads every file its codes call for in one call, so it is
// read once even when both troposphere files are given.
template <class State>
void ReadTroposphere(State& gc) {
  if (gc.isVMF1file || gc.isGPT2file) gc.trpmodel.ReadFile();
  if (gc.verbose && gc.isVMF1file) Log() << "reading VIENNA TROP. MODEL/MAPP. FUNCTION file!" << std::endl;
  if (gc.verbose && gc.isGPT2file) Log() << "reading GPT2 TROP. MODEL/MAPP. FUNCTION file!" << std::endl;
}

// First and last epoch of the observation data d; false when it holds none.
template <class Data>
bool DataSpan(const Data& d, mjd& first, mjd& last) {
  const int64_t n = static_cast<int64_t>(d.GetNEpoch());
  if (n < 1) return false;
  first = d.GetMJD(0);
  last = d.GetMJD(0);
  for (int64_t i = 1; i < n; ++i) {
    const mjd& t = d.GetMJD(static_cast<int32_t>(i));
    if (first > t) first = t;
    if (t > last) last = t;
  }
  return true;
}

// An Earth rotation file whose records lie more than a day from an epoch of
// the observation data d (of kind obsKind, e.g. "OBSERVATION FILE", from
// obsFile) draws one warning naming both spans, or ends the run beyond
// seven days (PoleTide::CheckCovers).
template <class State, class Data>
void CheckRotationSpan(State& gc, const Data& d, const char* obsKind, const std::string& obsFile) {
  mjd first, last;
  if (!gc.isPTide || !DataSpan(d, first, last)) return;
  gc.ptide.CheckCovers(first, last, obsKind, obsFile);
}

// A VMF1 file that lacks a station's records, or whose records do not
// serve every epoch of the observation data d, ends the run naming the
// file, the station and both spans: its delays or coefficients would be 0
// or another day's.
template <class State, class Data>
void CheckTroposphereSpan(const State& gc, const Data& d, std::initializer_list<const char*> points,
                          const char* obsKind, const std::string& obsFile) {
  mjd first, last;
  if (!gc.isTrpModel || !DataSpan(d, first, last)) return;
  for (const char* p : points) {
    const std::string msg = gc.trpmodel.VMF1Coverage(p, first, last, obsKind, obsFile);
    if (!msg.empty()) ProgramError(prgutil::PrgName, msg.c_str());
  }
}

// An IONEX file whose maps do not reach every epoch of the observation data
// d ends the run, naming both spans.
template <class State, class Data>
void CheckIonexSpan(const State& gc, const Data& d, const char* obsKind, const std::string& obsFile) {
  mjd first, last;
  if (!gc.isIonx || !DataSpan(d, first, last)) return;
  gc.ionx.CheckCovers(first, last, obsKind, obsFile);
}

// Clears the flag of each selected system whose records are too few (a
// warning inside the report names fileKind, e.g. "RINEX FILE") and ends the
// run when no system is left. Data is the program's observation data.
template <class Data>
void DropSparseSystems(const Data& d, bool& isGPS, bool& isGLN, bool& isGAL, const std::string& fileKind) {
  auto drop = [&](bool& is, bool has, const char* system) {
    if (!is || has) return;
    is = false;
    const std::string msg = std::string("NO OR NOT ENOUGH ") + system + " DATA IN " + fileKind + " - NOT USING " +
                            system + " OBSERVATIONS IN PROCESSING!";
    ProgramWarningCout(prgutil::PrgName, msg.c_str());
  };
  drop(isGPS, isGPS && d.HasGPSObs(), "GPS");
  drop(isGLN, isGLN && d.HasGLONASSObs(), "GLONASS");
  drop(isGAL, isGAL && d.HasGALILEOObs(), "GALILEO");
  if (!isGPS && !isGLN && !isGAL) {
    const std::string msg = "NO OR NOT ENOUGH GNSS (G|R|E) DATA IN " + fileKind + " - PROBLEMATIC RINEX FILE!";
    ProgramError(prgutil::PrgName, msg.c_str());
  }
}

// A file with C2 but no P2 gets P2 = C2, with a warning on the standard
// error stream naming fileKind.
template <class Header, class File>
void CopyC2WithoutP2(const Header& h, File& f, const std::string& fileKind) {
  if (h.HasP2() || !h.HasC2()) return;
  const std::string msg = fileKind + " HAS ONLY C2 CODE OBSERVATIONS ON L2 - COPYING VALUES TO P2!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
  f.copyC2toP2();
}

}  // namespace inputfiles

#endif
