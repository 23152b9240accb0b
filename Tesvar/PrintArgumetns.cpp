/*
 * Writes the settings part of the processing report to standard output: the title block, the
 * input, output and plotting file names, then the processing settings, all read from TesvarC
 * fields set by the argument check. PrintArgumetns calls InputFiles before ProcessingSettings, so
 * the file section and the argument check's warnings come first. Most lines go through shared
 * report helpers that print a label and then a value or a dash. StationsLine, and the phase,
 * code/phase and ambiguity-algorithm lines, are built here directly on the stream.
 */
#include "PrintArgumetns.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/SettingsReport.h"

namespace {

// "YES [BASE,ROVER]", "YES [BASE]", "YES [ROVER]" or " ---".
void StationsLine(const char* label, bool isSet, bool base, bool rover) {
  std::cout << label;
  // The bracket holds BASE,ROVER only when both flags are set, otherwise BASE when base is set,
  // otherwise ROVER.
  if (isSet) {
    std::cout << "YES [" << (base && rover ? "BASE,ROVER" : (base ? "BASE" : "ROVER")) << "]";
  } else {
    std::cout << " ---";
  }
  std::cout << std::endl;
}

void InputFiles(TesvarC& gc) {
  ProgramSubSubTitle("INPUT DATA (FILE NAMES):", 0);
  ReportFileLine("  Apriori coordinate file             : ", gc.isAprCrd, gc.aprcrdfile);
  // The single-difference file has no flag of its own, so it is passed as present.
  ReportFileLine("  Observation (SINGLE DIF.) file      : ", true, gc.sdfile);
  // Product files go in one call as (flag, name) pairs, and the list order is the print order.
  ReportProductFiles({{gc.isSCrx, gc.scrxfile}, {gc.isGPSnav, gc.gnavfile}, {gc.isGLNnav, gc.rnavfile},
                      {gc.isGALnav, gc.enavfile}, {gc.isPEph, gc.sp3file}, {gc.isPclk, gc.pclkfile},
                      {gc.isGLNfrch, gc.glnfreqch}, {gc.isPTide, gc.ptidefile}, {gc.isOTide, gc.otidefile},
                      {gc.isVMF1file, gc.vmf1file}, {gc.isGPT2file, gc.gpt2file}, {gc.isIonx, gc.ionxfile},
                      {gc.isKlob, gc.ionkfile}, {gc.isMyion, gc.myionfile}, {gc.isAtx, gc.atxfile}});
  // The argument check's warnings belong to the files listed above.
  ProgramWarningsKept();
  std::cout << std::endl;

  ProgramSubSubTitle("OUTPUT/RESULT FILES:", 0);
  ReportFileLine("  Estimated troposphere delays file   : ", gc.isOutTropFile, gc.esttropfile);
  ReportFileLine("  Estimated epoch tropo. delays file  : ", gc.isOutTropEphFile, gc.esttropephfile);
  std::cout << std::endl << std::endl;

  ProgramSubSubTitle("PLOTING FILES (GNUPLOT):", 0);
  ReportFileLine("  Kinematic coordinates GNU Plot file : ", gc.isGNUPlotKin, gc.gnuplotKin);
  ReportFileLine("  Static coordinates GNU Plot file    : ", gc.isGNUPlotStat, gc.gnuplotStat);
  std::cout << std::endl << std::endl;
}

void ProcessingSettings(TesvarC& gc) {
  std::ostream& o = std::cout;
  ProgramSubSubTitle("PROCESSING SETTINGS USED:", 0);

  ReportSatelliteSystems("  Satellite systems used in processing:", gc.isGPS, gc.isGLN, gc.isGAL);
  ReportCodeObservations("  Code observations used              :", gc.ifC1, gc.ifP1, gc.ifP2, gc.ifPc3, gc.ifPp3);
  // Phase types share one line in the fixed order L1, L2, L3, each written only when selected, so
  // with none selected the label stands alone.
  o << "  Phase observations used             :";
  if (gc.ifL1) o << " L1";
  if (gc.ifL2) o << " L2";
  if (gc.ifL3) o << " L3";
  o << std::endl;
  o << "  Code/Phase observations used        :";
  if (gc.ifMW) o << " MW";
  o << std::endl;
  ReportMinElevation(gc.MinElevation, gc.isMinElev);
  ReportTroposphereModel(gc.trpmodel, gc.isTrpModel, gc.TrpModel, gc.TrpMappFun);
  // The last argument tells the ionosphere line whether any of Pc3, Pp3 or L3 is selected.
  ReportIonosphere(gc.isIonx, gc.isKlob, gc.ifPc3 || gc.ifPp3 || gc.ifL3);
  ReportYesLine("  Solid Earth Tide modelling          : ", gc.isSolidTide);
  ReportYesLine("  Modell Phase Wind-Up for phase obs. : ", gc.isPhaseWindUp);
  ReportYesLine("  Remove ecclipsing satelites obs.    : ", gc.isEcclipsing);
  // Only COSZ weighting has a name here; every other obsP value prints a dash.
  o << "  Observation weighting               : "
    << (gc.obsP == TesvarC::COSZ ? "COS(Z) model" : " ---") << std::endl;

  // sig0 is defined for every selection: with only the Melbourne-Wuebbena
  // combination it is the GPS Melbourne-Wuebbena variance (argument check).
  ReportReferenceSigmas(gc.sigC, gc.sigP, gc.sigL, std::sqrt(gc.sig0));

  // Blunder detection has no value of its own; its two thresholds follow indented, and each prints
  // NO when its flag is off.
  o << "  Blunder detection in observations   : " << std::endl;
  ReportValueLine("      Misclosure vector f [threshold] : ", gc.isMaxfDiff, gc.MaxfDiff, 6, 3, " m", "NO");
  ReportValueLine("      Residual vector v [threshold]   : ", gc.isThresBlunder, gc.ThresBlunder, 6, 2, " * STD_V", "NO");
  ReportYesLine("  Antenna phase center modelling      : ", gc.isAtx);
  o << "  Type of processing solution         :" << std::endl;
  ReportYesLine("      KINEMATIC                       : ", gc.ifEstKin);
  ReportYesLine("      STATIC                          : ", gc.ifEstSta);

  // StationsLine adds which stations receive troposphere and gradient unknowns; the interval line
  // after each one follows the same flag.
  StationsLine("  Estimation of troposphere parameters: ", gc.ifEstTropo, gc.ifEstTropoB, gc.ifEstTropoR);
  ReportTropoIntervals(gc.ifEstTropo, gc.TropoInterval, gc.TropoShift);
  StationsLine("  Estimation of gradient tropo. par.  : ", gc.ifEstTropoGrad, gc.ifEstTropoGradB,
               gc.ifEstTropoGradR);
  ReportGradientIntervals(gc.ifEstTropoGrad, gc.nTropoGradInt);
  ReportValueLine("  Apriori troposphere constraints     : ", gc.ifTropoSigma, gc.TropoSigma, 6, 3, " m", " ---");
  ReportYesLine("  Ambiguities fixing                  : ", gc.isFixAmb);
  // The algorithm line is written even without fixing, as a dash; with fixing and a FixAmbType
  // other than ROUND nothing follows the label.
  o << "      Ambiguities fixing algorithm    : ";
  if (!gc.isFixAmb)
    o << " ---";
  else if (gc.FixAmbType == TesvarC::ROUND)
    o << "ROUND-ing to nearest integer";
  o << std::endl;
  o << std::endl << std::endl;

  ReportIteration(gc.MaxIter, gc.IterThres);
}

}  // namespace

void PrintArgumetns(TesvarC& gc) {
  // The verbose notice goes to standard error, so it stays out of the report on standard output.
  if (gc.verbose) std::cerr << prgutil::PrgName << "::PrintArgumetns(): PRINTING INPUT ARGUMENTS!" << std::endl;

  SettingsReportTitle("Tesvar", "GNSS DOUBLE DIFF. POSITIONING (CODE+PHASE)", "27 APR 2021");
  InputFiles(gc);
  ProcessingSettings(gc);
}
