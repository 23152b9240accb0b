/*
 * Passes each selected input file path in MurdelC to its reader object and configures the
 * troposphere selector; no file is opened here. Bind1 makes each binding depend on its own flag
 * and logs it only in verbose mode. The troposphere model and mapping function are set before the
 * VMF1 and GPT2 paths are handed to the same selector.
 */
#include "Kolmir_SetFiles.h"

#include <iostream>

#include "GNSS/RINEX.h"
#include "PROGINC/ProgramError.h"

namespace {

// Binds one file when its flag is set, then logs the binding.
template <class Bind>
void Bind1(bool verbose, bool isFile, const char* text, Bind bind) {
  // With the flag false the reader keeps whatever file it had and nothing is logged.
  if (!isFile) return;
  // The lambdas capture gc by reference, so the path is read at the moment of binding.
  bind();
  if (verbose) std::cerr << prgutil::PrgName << "::SetFiles():         " << text << std::endl;
}

}  // namespace

void SetFiles(MurdelC& gc) {
  const bool v = gc.verbose;
  if (v) std::cerr << prgutil::PrgName << "::SetFiles(): SETTING INPUT FILE NAMES AND PROCESSING SETTINGS!" << std::endl;

  // Each line pairs one flag with one reader member and one path member; a wrong pairing would
  // bind a file to the wrong reader without any error here.
  Bind1(v, gc.isRnx, "setting RINEX file!", [&] { gc.rnx.SetFile(gc.rnxfile.c_str()); });
  Bind1(v, gc.isClkErr, "setting APRIORI RECEIVER CLOCK ERROR file!", [&] { gc.clkerr.SetFile(gc.clkFName.c_str()); });
  Bind1(v, gc.isGPSnav, "setting GPS NAVIGATION file!", [&] { gc.gpsnav.SetFile(gc.gnavfile.c_str()); });
  Bind1(v, gc.isGLNnav, "setting GLONASS NAVIGATION file!", [&] { gc.glnnav.SetFile(gc.rnavfile.c_str()); });
  Bind1(v, gc.isGALnav, "setting GALILEO NAVIGATION file!", [&] { gc.galnav.SetFile(gc.enavfile.c_str()); });
  Bind1(v, gc.isPEph, "setting MULTI-GNSS PRECISE EPHEMERIS file!", [&] { gc.pephM.SetFile(gc.sp3file.c_str()); });
  Bind1(v, gc.isPclk, "setting MULTI-GNSS PRECISE SATELLITE CLOCK file!",
        [&] { gc.pclkM.SetFile(gc.pclkfile.c_str()); });
  Bind1(v, gc.isGLNfrch, "setting GLONASS FREQUENCY CHANNEL file!", [&] { gc.glnfc.SetFile(gc.glnfreqch.c_str()); });
  Bind1(v, gc.isPTide, "setting EARTH ROTATION PARAMETERS file!", [&] { gc.ptide.SetFile(gc.ptidefile.c_str()); });
  Bind1(v, gc.isOTide, "setting OCEAN LOADING TIDE file!", [&] { gc.otide.SetFile(gc.otidefile.c_str()); });
  Bind1(v, gc.isSCrx, "setting GPS AND GLONASS SATELLITE PROBLEM file!", [&] { gc.scrx.SetFile(gc.scrxfile.c_str()); });
  Bind1(v, gc.isMP1, "MULTIPATH ON C1/P1 file!", [&] { gc.mp1.SetFile(gc.mp1file.c_str()); });
  Bind1(v, gc.isMP2, "MULTIPATH ON P2 file!", [&] { gc.mp2.SetFile(gc.mp2file.c_str()); });
  // The IONEX reader takes the path string itself, as does the ANTEX reader below, while the other
  // readers take a C string.
  Bind1(v, gc.isIonx, "setting IONEX file!", [&] { gc.ionx.SetFile(gc.ionxfile); });
  Bind1(v, gc.isMyion, "setting DIZEDA file!", [&] { gc.myion.SetFile(gc.myionfile.c_str()); });
  Bind1(v, gc.isAtx, "setting ANTEX file!", [&] { gc.atx.SetFile(gc.atxfile); });
  Bind1(v, gc.isP1P2, "setting P1P2 DCB file!", [&] { gc.p1p2.SetFile(gc.dcbp1p2file.c_str()); });
  Bind1(v, gc.isP1C1, "setting P1C1 DCB file!", [&] { gc.p1c1.SetFile(gc.dcbp1c1file.c_str()); });
  Bind1(v, gc.isP2C2, "setting P2C2 DCB file!", [&] { gc.p2c2.SetFile(gc.dcbp2c2file.c_str()); });
  Bind1(v, gc.isMyDCB, "setting Rimbel - DCB file!", [&] { gc.mydcb.SetFile(gc.mydbcfile.c_str()); });
  Bind1(v, gc.isRCodTrc, "setting RECEIVER CODE TRACKING file!", [&] { gc.rctrack.SetFile(gc.rctrackfile.c_str()); });
  Bind1(v, gc.isAprCrd, "setting APRIORI COORDINATE file!", [&] { gc.acrd.SetFile(gc.aprcrdfile.c_str()); });

  // Model and mapping function are set only under isTrpModel, whereas the VMF1 and GPT2 paths
  // below are bound on their own flags alone.
  if (gc.isTrpModel) {
    gc.trpmodel.SetTropModel(gc.TrpModel);
    gc.trpmodel.SetMappFunction(gc.TrpMappFun);
    if (v)
      std::cerr << prgutil::PrgName << "::SetFiles():         setting TROPOSPHERE model and mapping function: "
                << gc.TrpModel << "/" << gc.TrpMappFun << std::endl;
  }
  // The selector passes each path only to the models that read that kind of
  // file: the VMF1 point series to the VMF1 zenith model and mapping function,
  // the GPT2 grid to the GPT2 model.
  Bind1(v, gc.isVMF1file, "setting VIENNA TROPOSPHERE MODEL/MAPPING FUNCTION file!",
        [&] { gc.trpmodel.SetVMF1File(gc.vmf1file.c_str()); });
  Bind1(v, gc.isGPT2file, "setting GPT2 TROPOSPHERE MODEL/MAPPING FUNCTION file!",
        [&] { gc.trpmodel.SetGPT2File(gc.gpt2file.c_str()); });
}
