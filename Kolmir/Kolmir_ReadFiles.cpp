/*
 * Reads each input file whose flag is set into its reader held in gc, logging sizes when verbose.
 * When observations were read, it then checks them as a whole. ReadFiles fixes the order of the
 * reads, and the checks come last because they compare the observation epochs and header with what
 * the other readers hold. The checks can stop the run through ProgramError or clear flags in gc,
 * such as systems, their code-bias estimation or the clock file, that later steps read.
 */
#include "Kolmir_ReadFiles.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "GNSS/RINEX.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "GNSSf2/InputFiles.h"
#include "PROGINC/ArgumentChecks.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/UnusedFiles.h"

namespace {

// s: the clock file holds its epochs to the millisecond.
constexpr long double kClockEpochTol = 1.0e-3L;

// The a-priori clock file is only read here; MatchClockFile ties its epochs to the observation
// epochs later, once the observation data have been checked.
void ReadObservations(MurdelC& gc) {
  if (gc.isRnx) {
    gc.rnx.ReadFile();
    if (gc.verbose)
      inputfiles::Log() << "reading RINEX file - " << gc.rnxd.GetNEpoch() << " epochs, " << gc.rnxd.GetNObs()
                        << " C1 observations, " << gc.rnxh.GetNObs() << " obs types" << std::endl;
  }
  if (gc.isClkErr) {
    gc.clkerr.ReadFile();
    if (gc.verbose)
      inputfiles::Log() << "reading APRIORI RECEIVER CLOCK ERROR file - " << gc.clkerr.GetNEpoch() << " epochs!"
                        << std::endl;
  }
}

void ReadMultipath(MurdelC& gc) {
  if (gc.isMP1) {
    gc.mp1.ReadFile();
    if (gc.verbose)
      inputfiles::Log() << "reading MULTIPATH ON C1/P1 file - " << gc.mp1.NEph() << " epochs " << gc.mp1.NObs()
                        << " observations" << std::endl;
  }
  if (gc.isMP2) {
    gc.mp2.ReadFile();
    if (gc.verbose)
      inputfiles::Log() << "reading MULTIPATH ON P2 file - " << gc.mp2.NEph() << " epochs " << gc.mp2.NObs()
                        << " observations" << std::endl;
  }
  // The values are kept for completeness only: no step corrects with them.
  const char* const why = "NO STEP CORRECTS OBSERVATIONS WITH MULTIPATH VALUES!";
  WarnIfNotApplied(gc.isMP1, 0, "MULTIPATH FILE (P1)", gc.mp1file, why);
  WarnIfNotApplied(gc.isMP2, 0, "MULTIPATH FILE (P2)", gc.mp2file, why);
}

void ReadCodeBiases(MurdelC& gc) {
  // The three monthly bias files share one table and are read in the order P1P2, P1C1, P2C2. The
  // reference member binds to the reader inside gc, so ReadFile fills gc's own object.
  const struct {
    bool is;
    DCB& reader;
    const char* log;
  } monthly[] = {{gc.isP1P2, gc.p1p2, "reading P1P2 DCB file!"},
                 {gc.isP1C1, gc.p1c1, "reading P1C1 DCB file!"},
                 {gc.isP2C2, gc.p2c2, "reading P2C2 DCB file!"}};
  for (const auto& m : monthly) {
    if (!m.is) continue;
    m.reader.ReadFile();
    if (gc.verbose) inputfiles::Log() << m.log << std::endl;
  }
  if (gc.isMyDCB) {
    gc.mydcb.ReadFile();
    if (gc.verbose) inputfiles::Log() << "reading Rimbel - DCB file!" << std::endl;
  }
}

// The data belong to the day when they reach into it from either side.
void CheckDay(const MurdelC& gc) {
  // The day runs from d to d + 1 in MJD. For example, with d = 60000, data from 59999.9 to 60000.2
  // pass, but data ending at 59999.99 fail.
  if (!gc.isDateChkDaily) return;
  const long double d = gc.DateChkDaily.GetMJDDec();
  const long double r1 = gc.rnxd.GetMJD(0).GetMJDDec();
  const long double r2 = gc.rnxd.GetMJD(gc.rnxd.GetNEpoch() - 1).GetMJDDec();
  if (r2 > d && r1 < d + 1) return;
  const ymdhms day = mjd2ymdhms(gc.DateChkDaily);
  char msg[96];
  std::snprintf(msg, sizeof msg, "CHECKING DAILY DATA PROBLEM: GNSS DATA NOT FOR DAY %hu-%hu-%hu!",
                static_cast<unsigned short>(day.GetYear()), static_cast<unsigned short>(day.GetMonth()),
                static_cast<unsigned short>(day.GetDay()));
  ProgramError(prgutil::PrgName, msg);
}

// The a-priori clock of each observation epoch from the file's epoch at the
// same time; an epoch the file does not hold (no estimate in the run that
// wrote it) keeps the a-priori clock of a run without the file. A file
// without any of the epochs is not used.
void MatchClockFile(MurdelC& gc) {
  // Each observation epoch is matched to a clock epoch within 1 ms; a negative index means the
  // file has no clock for it.
  if (!gc.isClkErr) return;
  const long n = gc.rnxd.GetNEpoch();
  std::vector<mjd> epochs;
  epochs.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (long i = 0; i < n; ++i) epochs.push_back(gc.rnxd.GetMJD(i));
  gc.clkerrIx = gc.clkerr.EpochIndices(epochs, kClockEpochTol);
  long missing = 0;
  for (const int32_t k : gc.clkerrIx)
    if (k < 0) ++missing;
  // With zero epochs, missing equals n as well, so the file is dropped with the same warning. For
  // example, 10 epochs absent out of 2880 only warn, and the file is kept.
  if (missing == n) {
    ProgramWarningCout(prgutil::PrgName,
                       "APRIORI CLOCK ERROR FILE HOLDS NO EPOCH OF THE RINEX FILE - NOT USING RECEIVER CLOCK ERROR "
                       "FILE!");
    gc.isClkErr = false;
  } else if (missing > 0) {
    const std::string msg = "APRIORI CLOCK ERROR FILE HOLDS NO CLOCK FOR " + std::to_string(missing) + " OF " +
                            std::to_string(n) + " RINEX EPOCHS - THESE ARE PROCESSED AS WITHOUT THE FILE!";
    ProgramWarningCout(prgutil::PrgName, msg.c_str());
  }
}

void CheckObservations(MurdelC& gc) {
  CheckDay(gc);

  // The flags are saved first because DropSparseSystems may clear them. Only a system dropped here
  // loses its code-bias estimation, while systems that were already off keep their xdcb flag as it
  // was.
  const bool wasGPS = gc.isGPS, wasGLN = gc.isGLN, wasGAL = gc.isGAL;
  inputfiles::DropSparseSystems(gc.rnxd, gc.isGPS, gc.isGLN, gc.isGAL, "RINEX FILE");
  // Code biases are estimated only for the systems still processed.
  if (wasGPS && !gc.isGPS) gc.isGPSxdcb = false;
  if (wasGLN && !gc.isGLN) gc.isGLNxdcb = false;
  if (wasGAL && !gc.isGAL) gc.isGALxdcb = false;

  MatchClockFile(gc);
  inputfiles::CheckRotationSpan(gc, gc.rnxd, "OBSERVATION FILE", gc.rnxfile);
  inputfiles::CheckIonexSpan(gc, gc.rnxd, "OBSERVATION FILE", gc.rnxfile);
  inputfiles::CheckTroposphereSpan(gc, gc.rnxd, {gc.rnxh.mname.c_str()}, "OBSERVATION FILE", gc.rnxfile);

  // Both C1 and L1 are required; the message goes to standard output before ProgramError stops the
  // run.
  if (!gc.rnxh.HasC1() || !gc.rnxh.HasL1()) {
    std::cout << "  *** PROBLEMATIC DATA - FIRST CARRIER OBSERVATIONS ARE MISSING (C1, L1)!!" << std::endl
              << std::endl;
    ProgramError(prgutil::PrgName, "OBSERVATIONS (C1, L1) ON FIRST CARRIER ARE MISSING!");
  }
  inputfiles::CopyC2WithoutP2(gc.rnxh, gc.rnx, "RINEX FILE");

  const long n = gc.rnxd.GetNEpoch();
  // The troposphere interval is checked against the sampling interval and the span from the first
  // to the last epoch, which is skipped when there are no epochs.
  if (n > 0)
    CheckTroposphereSpacing(gc.ifEstTropo, gc.TropoInterval, gc.ifEstTropoGrad, gc.nTropoGradInt,
                            gc.rnxh.GetInterval(), gc.rnxd.GetMJD(n - 1) - gc.rnxd.GetMJD(0));
}

}  // namespace

void ReadFiles(MurdelC& gc) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::ReadFiles(): READING INPUT DATA FILES!" << std::endl;

  ReadObservations(gc);
  inputfiles::ReadOrbitsAndTides(gc);
  ReadMultipath(gc);
  inputfiles::ReadIonosphereAndAntennas(gc);
  ReadCodeBiases(gc);
  inputfiles::ReadTroposphere(gc);

  // All observation checks depend on the RINEX data, so they run only when that file was read.
  if (gc.isRnx) CheckObservations(gc);
}
