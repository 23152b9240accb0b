#include "Kolmir_PrintArguments.h"

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/VarCout.h"

namespace {

template <std::size_t N>
void SetText(char (&dst)[N], const char* src) {
  std::snprintf(dst, N, "%s", src);
}

void FileLine(const char* label, bool isSet, const std::string& name) {
  std::cout << label << (isSet ? name : std::string(" ---")) << std::endl;
}

void YesLine(const char* label, bool isSet) { std::cout << label << (isSet ? "YES" : " ---") << std::endl; }

void InputFiles(const MurdelC& gc) {
  ProgramSubSubTitle("INPUT DATA (FILE NAMES):", 0);
  FileLine("  Apriori coordinate file             : ", gc.isAprCrd, gc.aprcrdfile);
  FileLine("  Observation (RINEX) file            : ", true, gc.rnxfile);
  FileLine("  Apriori receiver clock error file   : ", gc.isClkErr, gc.clkFName);
  FileLine("  Satellite problem file              : ", gc.isSCrx, gc.scrxfile);
  FileLine("  GPS broadcast navigation file       : ", gc.isGPSnav, gc.gnavfile);
  FileLine("  GLONASS broadcast navigation file   : ", gc.isGLNnav, gc.rnavfile);
  FileLine("  GALILEO broadcast navigation file   : ", gc.isGALnav, gc.enavfile);
  FileLine("  MULTI-GNSS precise ephemeris file   : ", gc.isPEph, gc.sp3file);
  FileLine("  MULTI-GNSS precise clock file       : ", gc.isPclk, gc.pclkfile);
  FileLine("  GLONASS frequency channel file      : ", gc.isGLNfrch, gc.glnfreqch);
  FileLine("  Earth rotation parameters file      : ", gc.isPTide, gc.ptidefile);
  FileLine("  Ocean tide loading file (BLQ)       : ", gc.isOTide, gc.otidefile);
  FileLine("  VMF1 mapping function / model file  : ", gc.isVMF1file, gc.vmf1file);
  FileLine("  GPT2 mapping function / model file  : ", gc.isGPT2file, gc.gpt2file);
  FileLine("  Ionosphere IONEX model file         : ", gc.isIonx, gc.ionxfile);
  FileLine("  Ionosphere Klobuchar model file     : ", gc.isKlob, gc.ionkfile);
  FileLine("  Ionosphere DiZeda model file        : ", gc.isMyion, gc.myionfile);
  FileLine("  Antenna phase center variation file : ", gc.isAtx, gc.atxfile);
  FileLine("  Differential code bias file (P1P2)  : ", gc.isP1P2, gc.dcbp1p2file);
  FileLine("  Differential code bias file (P1C1)  : ", gc.isP1C1, gc.dcbp1c1file);
  FileLine("  Differential code bias file (P2C2)  : ", gc.isP2C2, gc.dcbp2c2file);
  FileLine("  Receiver code tracking type file    : ", gc.isRCodTrc, gc.rctrackfile);
  FileLine("  Multipath on P1/C1 file             : ", gc.isMP1, gc.mp1file);
  FileLine("  Multipath on P2 file                : ", gc.isMP2, gc.mp2file);
  std::cout << std::endl;

  ProgramSubSubTitle("OUTPUT/RESULT FILES:", 0);
  FileLine("  Clock correction file               : ", gc.isClkFile, gc.clkfile);
  FileLine("  Differential code bias output file  : ", gc.isOutDCBFile, gc.estdcbfile);
  FileLine("  Estimated troposphere delays file   : ", gc.isOutTropFile, gc.esttropfile);
  FileLine("  Estimated epoch tropo. delays file  : ", gc.isOutTropEphFile, gc.esttropephfile);
  FileLine("  Pseudo-range correction values file : ", gc.isPRCorr, gc.prcorrfile);
  FileLine("  File with redirected COUT content   : ", gc.isCoutFile, gc.CoutFile);
  FileLine("  File with redirected CERR content   : ", gc.isCerrFile, gc.CerrFile);
  std::cout << std::endl << std::endl;

  ProgramSubSubTitle("PLOTING FILES (GNUPLOT):", 0);
  FileLine("  Kinematic coordinates GNU Plot file : ", gc.isGNUPlotKin, gc.gnuplotKin);
  FileLine("  Static coordinates GNU Plot file    : ", gc.isGNUPlotStat, gc.gnuplotStat);
  FileLine("  Skyplot GNU Plot file               : ", gc.isSkyPlot, gc.skyplotfile);
  std::cout << std::endl << std::endl;
}

// The source of the satellite code biases: the last that applies of the
// navigation group delays, the IONEX biases and the CODE files.
const char* CodeBiasSource(const MurdelC& gc) {
  const char* source = " ---";
  if (gc.isGPSnav) source = "Navigation time group delay";
  if (gc.isIonx) source = "IONEX DCB values";
  if (gc.isP1P2 || gc.isP1C1 || gc.isP2C2) source = "DCB values provided by CODE";
  return source;
}

// "YES [" value unit "]" with the given width and precision, else the text.
void ValueLine(const char* label, bool isSet, long double value, int width, int precision, const char* unit,
               const char* otherwise) {
  std::cout << label;
  if (isSet)
    std::cout << "YES [" << std::setprecision(precision) << std::setw(width) << value << unit << "]";
  else
    std::cout << otherwise;
  std::cout << std::endl;
}

void Troposphere(MurdelC& gc) {
  std::ostream& o = std::cout;
  o << "  Troposphere modeling                :" << std::endl;
  char model[64] = " ---", mapping[64] = " ---";
  if (gc.isTrpModel) {
    gc.trpmodel.SetTropModel(gc.TrpModel);
    gc.trpmodel.SetMappFunction(gc.TrpMappFun);
    gc.trpmodel.GetTropModel(model);
    gc.trpmodel.GetTropMappF(mapping);
  }
  o << "     Troposphere model                : " << model << std::endl;
  o << "     Troposphere mapping function     : " << mapping << std::endl;
}

void ProcessingSettings(MurdelC& gc) {
  std::ostream& o = std::cout;
  ProgramSubSubTitle("PROCESSING SETTINGS USED:", 0);

  o << "  Satellite systems used in processing:";
  if (gc.isGPS) o << " GPS";
  if (gc.isGLN) o << " GLONASS";
  if (gc.isGAL) o << " GALILEO";
  o << std::endl;
  o << "  Code observations used in program   :";
  if (gc.ifC1) o << " C/A";
  if (gc.ifP1) o << " P1";
  if (gc.ifP2) o << " P2";
  if (gc.ifPc3) o << " P3[C/A,P2]";
  if (gc.ifPp3) o << " P3[P1,P2]";
  o << std::endl;
  o << "  Phase observations used in program  :" << (gc.ifL3 ? " L3" : "") << std::endl;
  o << "  Minimum elevation angle             : " << std::setprecision(1) << gc.MinElevation
    << (gc.isMinElev ? " [MANUALLY SET]" : " [DEFAULT VALUE]") << std::endl;

  Troposphere(gc);

  o << "  Ionosphere modeling                 :" << std::endl;
  YesLine("     IONEX model                      : ", gc.isIonx);
  YesLine("     Global Klobuchar parameters      : ", gc.isKlob);
  YesLine("     Iono-free linear combination     : ", gc.ifPc3 || gc.ifPp3);
  o << "  Differential code biases            : " << CodeBiasSource(gc) << std::endl;
  o << "  Differential code biases - Rimbel   : " << (gc.isMyDCB ? "YES - " + gc.mydbcfile : std::string(" ---"))
    << std::endl;
  YesLine("  Solid Earth Tide modelling          : ", gc.isSolidTide);
  o << "  Observation weighting               : " << (gc.obsP == MurdelC::COSZ ? "COS(Z) model" : " ---")
    << std::endl;

  o << "  Reference standard deviatons        :" << std::endl;
  o << std::setprecision(4);
  o << "      observation C/A             [m] : " << std::setw(6) << gc.sigC << std::endl;
  o << "      observation P1/P2           [m] : " << std::setw(6) << gc.sigP << std::endl;
  o << "      observation L1/L2           [m] : " << std::setw(6) << gc.sigL1 << std::endl;
  o << "      reference std. dev. apriori [m] : " << std::setw(6) << gc.sig0 << std::endl;

  o << "  Blunder detection in observations   : " << std::endl;
  ValueLine("      Misclosure vector f [threshold] : ", gc.isMaxfDiff, gc.MaxfDiff, 6, 2, " m", "NO");
  ValueLine("      Residual vector v [threshold]   : ", gc.isThresBlunder, gc.ThresBlunder, 6, 2, " * STD_V", "NO");
  o << "  Threshold for L4 cycle slip screen. : " << (gc.isThresL4 ? "YES" : "NO") << std::endl;
  o << std::setprecision(3);
  o << "      L4 threshold                [m] : " << std::setw(6) << gc.ThresL40 << std::endl;
  o << "      L4-rate threshold   [m/sqrt(s)] : " << std::setw(6) << gc.dThresL4 << std::endl;
  o << "      L4 screening method             : " << (gc.isL4ScreenConst ? "CONSTANT" : "LINEAR") << std::endl;
  YesLine("  Antenna phase center modelling      : ", gc.isAtx);
  ValueLine("  Azimuth offset for calibration data : ", gc.isAzmOffAtx, gc.AzmOffAtx, 0, 1, "", " ---");

  o << "  Type of processing solution         :" << std::endl;
  YesLine("      KINEMATIC                       : ", gc.ifEstKin);
  YesLine("      STATIC                          : ", gc.ifEstSta);
  o << "  Estimation of DCB values            :";
  if (gc.isGPSxdcb) o << " GPS";
  if (gc.isGLNxdcb) o << " GLONASS";
  if (gc.isGALxdcb) o << " GALILEO";
  o << std::endl;

  YesLine("  Estimation of troposphere parameters: ", gc.ifEstTropo);
  o << "      Troposphere interval            : ";
  if (gc.ifEstTropo)
    o << std::setprecision(1) << gc.TropoInterval << " s";
  else
    o << " ---";
  o << std::endl;
  o << "      Troposphere epoch shift         : ";
  if (gc.ifEstTropo)
    o << std::setprecision(1) << gc.TropoShift << " s";
  else
    o << " ---";
  o << std::endl;
  YesLine("  Estimation of gradient tropo. par.  : ", gc.ifEstTropoGrad);
  o << "      Number of gradient intervals    : ";
  if (!gc.ifEstTropoGrad)
    o << " ---";
  else if (gc.nTropoGradInt == 0)
    o << " same as ZTDs";
  else
    o << gc.nTropoGradInt;
  o << std::endl;
  ValueLine("  Check for minimum GNSS data         : ", gc.isMinDailyObs, gc.MinDailyObs, 0, 1, " %", " ---");
  o << std::endl << std::endl;

  ProgramSubSubTitle("ITERATION PROCESS:", 0);
  o << "  Maximum number of iteration         : " << gc.MaxIter << std::endl;
  o << "  Iteration process threshold         : " << std::scientific << std::setprecision(2) << gc.IterThres
    << std::fixed << std::endl;
  o << std::endl << std::endl;
}

}  // namespace

void PrintArguments(MurdelC& gc) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::PrintArguments(): PRINTING INPUT ARGUMENTS!" << std::endl;

  SetText(POut::ProgramName, "Kolmir");
  SetText(POut::ProgramDescription, "GNSS PRECISE POINT POSITIONING (CODE+PHASE)");
  SetText(POut::Author, "Tesvar and Kolmir authors");
  SetText(POut::ValidationDate, "2021");
  SetText(POut::Release, "22 SEP 2021");
  ProgramTitle();

  ProgramSubTitle("PROGRAM SETTINGS AND INPUT PARAMETERS:", 0);
  std::cout << std::endl;
  InputFiles(gc);
  ProcessingSettings(gc);
}
