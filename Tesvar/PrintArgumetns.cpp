#include "PrintArgumetns.h"

#include <cmath>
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

// "YES [BASE,ROVER]", "YES [BASE]", "YES [ROVER]" or " ---".
void StationsLine(const char* label, bool isSet, bool base, bool rover) {
  std::cout << label;
  if (isSet) {
    std::cout << "YES [" << (base && rover ? "BASE,ROVER" : (base ? "BASE" : "ROVER")) << "]";
  } else {
    std::cout << " ---";
  }
  std::cout << std::endl;
}

void InputFiles(TesvarC& gc) {
  ProgramSubSubTitle("INPUT DATA (FILE NAMES):", 0);
  FileLine("  Apriori coordinate file             : ", gc.isAprCrd, gc.aprcrdfile);
  FileLine("  Observation (SINGLE DIF.) file      : ", true, gc.sdfile);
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
  std::cout << std::endl;

  ProgramSubSubTitle("OUTPUT/RESULT FILES:", 0);
  FileLine("  Estimated troposphere delays file   : ", gc.isOutTropFile, gc.esttropfile);
  FileLine("  Estimated epoch tropo. delays file  : ", gc.isOutTropEphFile, gc.esttropephfile);
  std::cout << std::endl << std::endl;

  ProgramSubSubTitle("PLOTING FILES (GNUPLOT):", 0);
  FileLine("  Kinematic coordinates GNU Plot file : ", gc.isGNUPlotKin, gc.gnuplotKin);
  FileLine("  Static coordinates GNU Plot file    : ", gc.isGNUPlotStat, gc.gnuplotStat);
  std::cout << std::endl << std::endl;
}

void ProcessingSettings(TesvarC& gc) {
  std::ostream& o = std::cout;
  ProgramSubSubTitle("PROCESSING SETTINGS USED:", 0);

  o << "  Satellite systems used in processing:";
  if (gc.isGPS) o << " GPS";
  if (gc.isGLN) o << " GLONASS";
  if (gc.isGAL) o << " GALILEO";
  o << std::endl;
  o << "  Code observations used              :";
  if (gc.ifC1) o << " C/A";
  if (gc.ifP1) o << " P1";
  if (gc.ifP2) o << " P2";
  if (gc.ifPc3) o << " P3[C/A,P2]";
  if (gc.ifPp3) o << " P3[P1,P2]";
  o << std::endl;
  o << "  Phase observations used             :";
  if (gc.ifL1) o << " L1";
  if (gc.ifL2) o << " L2";
  if (gc.ifL3) o << " L3";
  o << std::endl;
  o << "  Code/Phase observations used        :";
  if (gc.ifMW) o << " MW";
  o << std::endl;
  o << "  Minimum elevation angle             : " << std::setprecision(1) << gc.MinElevation
    << (gc.isMinElev ? " [MANUALLY SET]" : " [DEFAULT VALUE]") << std::endl;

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

  o << "  Ionosphere modeling                 :" << std::endl;
  YesLine("     IONEX model                      : ", gc.isIonx);
  YesLine("     Global Klobuchar parameters      : ", gc.isKlob);
  YesLine("     Iono-free linear combination     : ", gc.ifPc3 || gc.ifPp3 || gc.ifL3);
  YesLine("  Solid Earth Tide modelling          : ", gc.isSolidTide);
  YesLine("  Modell Phase Wind-Up for phase obs. : ", gc.isPhaseWindUp);
  YesLine("  Remove ecclipsing satelites obs.    : ", gc.isEcclipsing);
  o << "  Observation weighting               : "
    << (gc.obsP == TesvarC::COSZ ? "COS(Z) model" : " ---") << std::endl;

  o << "  Reference standard deviatons        :" << std::endl;
  o << std::setprecision(4);
  o << "      observation C/A             [m] : " << std::setw(6) << gc.sigC << std::endl;
  o << "      observation P1/P2           [m] : " << std::setw(6) << gc.sigP << std::endl;
  o << "      observation L1/L2           [m] : " << std::setw(6) << gc.sigL << std::endl;
  // sig0 is defined for every selection: with only the Melbourne-Wuebbena
  // combination it is the GPS Melbourne-Wuebbena variance (argument check).
  o << "      reference std. dev. apriori [m] : " << std::setw(6) << std::sqrt(gc.sig0) << std::endl;

  o << "  Blunder detection in observations   : " << std::endl;
  o << "      Misclosure vector f [threshold] : ";
  if (gc.isMaxfDiff)
    o << "YES [" << std::setprecision(3) << std::setw(6) << gc.MaxfDiff << " m]";
  else
    o << "NO";
  o << std::endl;
  o << "      Residual vector v [threshold]   : ";
  if (gc.isThresBlunder)
    o << "YES [" << std::setprecision(2) << std::setw(6) << gc.ThresBlunder << " * STD_V]";
  else
    o << "NO";
  o << std::endl;
  YesLine("  Antenna phase center modelling      : ", gc.isAtx);
  o << "  Type of processing solution         :" << std::endl;
  YesLine("      KINEMATIC                       : ", gc.ifEstKin);
  YesLine("      STATIC                          : ", gc.ifEstSta);

  StationsLine("  Estimation of troposphere parameters: ", gc.ifEstTropo, gc.ifEstTropoB, gc.ifEstTropoR);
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
  StationsLine("  Estimation of gradient tropo. par.  : ", gc.ifEstTropoGrad, gc.ifEstTropoGradB,
               gc.ifEstTropoGradR);
  o << "      Number of gradient intervals    : ";
  if (!gc.ifEstTropoGrad)
    o << " ---";
  else if (gc.nTropoGradInt == 0)
    o << " same as ZTDs";
  else
    o << gc.nTropoGradInt;
  o << std::endl;
  o << "  Apriori troposphere constraints     : ";
  if (gc.ifTropoSigma)
    o << "YES [" << std::setprecision(3) << std::setw(6) << gc.TropoSigma << " m]";
  else
    o << " ---";
  o << std::endl;
  YesLine("  Ambiguities fixing                  : ", gc.isFixAmb);
  o << "      Ambiguities fixing algorithm    : ";
  if (!gc.isFixAmb)
    o << " ---";
  else if (gc.FixAmbType == TesvarC::ROUND)
    o << "ROUND-ing to nearest integer";
  o << std::endl;
  o << std::endl << std::endl;

  ProgramSubSubTitle("ITERATION PROCESS:", 0);
  o << "  Maximum number of iteration         : " << gc.MaxIter << std::endl;
  o << "  Iteration process threshold         : " << std::scientific << std::setprecision(2) << gc.IterThres
    << std::fixed << std::endl;
  o << std::endl << std::endl;
}

}  // namespace

void PrintArgumetns(TesvarC& gc) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::PrintArgumetns(): PRINTING INPUT ARGUMENTS!" << std::endl;

  SetText(POut::ProgramName, "Tesvar");
  SetText(POut::ProgramDescription, "GNSS DOUBLE DIFF. POSITIONING (CODE+PHASE)");
  SetText(POut::Author, "Tesvar and Kolmir authors");
  SetText(POut::ValidationDate, "2021");
  SetText(POut::Release, "27 APR 2021");
  ProgramTitle();

  ProgramSubTitle("PROGRAM SETTINGS AND INPUT PARAMETERS:", 0);
  std::cout << std::endl;
  InputFiles(gc);
  ProcessingSettings(gc);
}
