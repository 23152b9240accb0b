/*
 * Loads the single-difference file when one is given, then the orbit, tide, ionosphere, antenna
 * and troposphere inputs. Only after everything is read does it thin the satellite systems and
 * check that the rotation, ionosphere and troposphere data cover the observation span.
 */
#include "ReadFiles.h"

#include <iostream>

#include "GNSSf2/InputFiles.h"
#include "PROGINC/ArgumentChecks.h"

void ReadFiles(TesvarC& gc) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::ReadFiles(): READING INPUT DATA FILES!" << std::endl;

  if (gc.isSDfile) {
    gc.sd.ReadFile();
    if (gc.verbose)
      inputfiles::Log() << "reading SINGLE DIFFERENCES file - " << gc.sdd.GetNEpoch() << " epochs, "
                        << gc.sdd.GetNObs() << " C1 observations, " << gc.sdh.GetNObs() << " obs types" << std::endl;
  }
  inputfiles::ReadOrbitsAndTides(gc);
  inputfiles::ReadIonosphereAndAntennas(gc);
  inputfiles::ReadTroposphere(gc);

  inputfiles::DropSparseSystems(gc.sdd, gc.isGPS, gc.isGLN, gc.isGAL, "OBSERVATION FILE");
  inputfiles::CopyC2WithoutP2(gc.sdh, gc.sd, "SINGLE DIFFERENCES FILE");
  inputfiles::CheckRotationSpan(gc, gc.sdd, "SINGLE DIFFERENCES FILE", gc.sdfile);
  inputfiles::CheckIonexSpan(gc, gc.sdd, "SINGLE DIFFERENCES FILE", gc.sdfile);
  inputfiles::CheckTroposphereSpan(gc, gc.sdd, {gc.sdh.mname[PhsDiffHeader::BASE], gc.sdh.mname[PhsDiffHeader::ROVER]},
                                   "SINGLE DIFFERENCES FILE", gc.sdfile);

  const int32_t n = gc.sdd.GetNEpoch();
  // An empty file has no first or last epoch, so the spacing check, which takes the run length
  // from them, is skipped.
  if (n > 0)
    CheckTroposphereSpacing(gc.ifEstTropo, gc.TropoInterval, gc.ifEstTropoGrad, gc.nTropoGradInt,
                            gc.sdh.GetInterval(), gc.sdd.GetMJD(n - 1) - gc.sdd.GetMJD(0));
}
