#include "ReadFiles.h"

#include <fstream>
#include <iostream>

#include "PROGINC/ProgramError.h"

namespace {

std::ostream& Log() { return std::cerr << prgutil::PrgName << "::ReadFiles():        "; }

void Systems(TesvarC& gc) {
  if (gc.isGPS && !gc.sdd.HasGPSObs()) {
    gc.isGPS = false;
    ProgramWarningCout(prgutil::PrgName,
                       "NO OR NOT ENOUGH GPS DATA IN OBSERVATION FILE - NOT USING GPS OBSERVATIONS IN PROCESSING!");
  }
  if (gc.isGLN && !gc.sdd.HasGLONASSObs()) {
    gc.isGLN = false;
    ProgramWarningCout(
        prgutil::PrgName,
        "NO OR NOT ENOUGH GLONASS DATA IN OBSERVATION FILE - NOT USING GLONASS OBSERVATIONS IN PROCESSING!");
  }
  if (gc.isGAL && !gc.sdd.HasGALILEOObs()) {
    gc.isGAL = false;
    ProgramWarningCout(
        prgutil::PrgName,
        "NO OR NOT ENOUGH GALILEO DATA IN OBSERVATION FILE - NOT USING GALILEO OBSERVATIONS IN PROCESSING!");
  }
  if (!gc.isGPS && !gc.isGLN && !gc.isGAL)
    ProgramError(prgutil::PrgName, "NO OR NOT ENOUGH GNSS (G|R|E) DATA IN OBSERVATION FILE - PROBLEMATIC RINEX FILE!");
  if (!gc.sdh.HasP2() && gc.sdh.HasC2()) {
    ProgramWarning(prgutil::PrgName,
                   "SINGLE DIFFERENCES FILE HAS ONLY C2 CODE OBSERVATIONS ON L2 - COPYING VALUES TO P2!");
    gc.sd.copyC2toP2();
  }
}

}  // namespace

void ReadFiles(TesvarC& gc) {
  const bool v = gc.verbose;
  if (v) std::cerr << prgutil::PrgName << "::ReadFiles(): READING INPUT DATA FILES!" << std::endl;

  if (gc.isSDfile) {
    gc.sd.ReadFile();
    if (v)
      Log() << "reading SINGLE DIFFERENCES file - " << gc.sdd.GetNEpoch() << " epochs, " << gc.sdd.GetNObs()
            << " C1 observations, " << gc.sdh.GetNObs() << " obs types" << std::endl;
  }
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
            << gc.pephM.GetNSat() << " satellites" << std::endl;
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
  if (gc.isKlob) {
    if (v) Log() << "reading KLOBUCHAR ionosphere file" << std::endl;
    std::ifstream in(gc.ionkfile);
    in >> gc.ionk;
    in.close();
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
  // The selector reads every file its codes call for in one call, so it is
  // read once even when both troposphere files are given.
  if (gc.isVMF1file || gc.isGPT2file) gc.trpmodel.ReadFile();
  if (v && gc.isVMF1file) Log() << "reading VIENNA TROP. MODEL/MAPP. FUNCTION file!" << std::endl;
  if (v && gc.isGPT2file) Log() << "reading GPT2 TROP. MODEL/MAPP. FUNCTION file!" << std::endl;

  Systems(gc);
}
