/*
 * Passes each input path whose is* flag is set to the matching reader member of gc, logging each
 * step when verbose is set. Each call stands alone, except that the troposphere selector trpmodel
 * receives its model and mapping codes before the VMF1 and GPT2 paths. Readers not flagged are
 * left untouched.
 */
#include "SetFiles.h"

#include <iostream>

#include "PROGINC/ProgramError.h"

namespace {
void Log(bool verbose, const char* text) {
  // The padding lines these messages up under the heading printed by SetFiles.
  if (verbose) std::cerr << prgutil::PrgName << "::SetFiles():         " << text << std::endl;
}
}  // namespace

void SetFiles(TesvarC& gc) {
  const bool v = gc.verbose;
  if (v) std::cerr << prgutil::PrgName << "::SetFiles(): SETTING INPUT FILE NAMES AND PROCESSING SETTINGS!" << std::endl;

  // Each reader is set only when its flag is on, so a flag that is off leaves that reader without
  // a file.
  if (gc.isSDfile) {
    gc.sd.SetFile(gc.sdfile.c_str());
    Log(v, "setting SINGLE DIFFERENCES file!");
  }
  if (gc.isGPSnav) {
    gc.gpsnav.SetFile(gc.gnavfile.c_str());
    Log(v, "setting GPS NAVIGATION file!");
  }
  if (gc.isGLNnav) {
    gc.glnnav.SetFile(gc.rnavfile.c_str());
    Log(v, "setting GLONASS NAVIGATION file!");
  }
  if (gc.isGALnav) {
    gc.galnav.SetFile(gc.enavfile.c_str());
    Log(v, "setting GALILEO NAVIGATION file!");
  }
  if (gc.isPEph) {
    gc.pephM.SetFile(gc.sp3file.c_str());
    Log(v, "setting MULTI-GNSS PRECISE EPHEMERIS file!");
  }
  if (gc.isPclk) {
    gc.pclkM.SetFile(gc.pclkfile.c_str());
    Log(v, "setting MULTI-GNSS PRECISE SATELLITE CLOCK file!");
  }
  if (gc.isGLNfrch) {
    gc.glnfc.SetFile(gc.glnfreqch.c_str());
    Log(v, "setting GLONASS FREQUENCY CHANNEL file!");
  }
  if (gc.isPTide) {
    gc.ptide.SetFile(gc.ptidefile.c_str());
    Log(v, "setting EARTH ROTATION PARAMETERS file!");
  }
  if (gc.isOTide) {
    gc.otide.SetFile(gc.otidefile.c_str());
    Log(v, "setting OCEAN LOADING TIDE file!");
  }
  if (gc.isSCrx) {
    gc.scrx.SetFile(gc.scrxfile.c_str());
    Log(v, "setting GPS AND GLONASS SATELLITE PROBLEM file!");
  }
  if (gc.isIonx) {
    // The IONEX and ANTEX readers take the std::string itself; the other readers take the C string
    // from c_str().
    gc.ionx.SetFile(gc.ionxfile);
    Log(v, "setting IONEX file!");
  }
  if (gc.isMyion) {
    gc.myion.SetFile(gc.myionfile.c_str());
    Log(v, "setting DIZEDA file!");
  }
  if (gc.isAtx) {
    gc.atx.SetFile(gc.atxfile);
    Log(v, "setting ANTEX file!");
  }
  if (gc.isAprCrd) {
    gc.acrd.SetFile(gc.aprcrdfile.c_str());
    Log(v, "setting APRIORI COORDINATE file!");
  }
  if (gc.isTrpModel) {
    // The model and mapping codes are set first, before the file paths below.
    gc.trpmodel.SetTropModel(gc.TrpModel);
    gc.trpmodel.SetMappFunction(gc.TrpMappFun);
    if (v)
      std::cerr << prgutil::PrgName << "::SetFiles():         setting TROPOSPHERE model and mapping function: "
                << gc.TrpModel << "/" << gc.TrpMappFun << std::endl;
  }
  // The selector passes each path only to the models that read that kind of
  // file: the VMF1 point series to the VMF1 zenith model and mapping function,
  // the GPT2 grid to the GPT2 model.
  if (gc.isVMF1file) {
    gc.trpmodel.SetVMF1File(gc.vmf1file.c_str());
    Log(v, "setting VIENNA TROPOSPHERE MODEL/MAPPING FUNCTION file!");
  }
  if (gc.isGPT2file) {
    gc.trpmodel.SetGPT2File(gc.gpt2file.c_str());
    Log(v, "setting GPT2 TROPOSPHERE MODEL/MAPPING FUNCTION file!");
  }
}
