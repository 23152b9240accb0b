/*
 * Prints the settings part of the report after its title block: first the input, output and plot
 * files with their switches, then every processing setting. All values come from the state object
 * as the command line and the argument check left them. Nothing is computed here except the choice
 * of code-bias source. The warnings kept from the argument check are printed right after the input
 * file list, before the output files.
 */
#include "Kolmir_PrintArguments.h"

#include <iomanip>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/SettingsReport.h"

namespace {

void InputFiles(const MurdelC& gc) {
  ProgramSubSubTitle("INPUT DATA (FILE NAMES):", 0);
  // Each file line is given its switch, so that a file that is not used shows as not set instead
  // of showing a leftover name.
  ReportFileLine("  Apriori coordinate file             : ", gc.isAprCrd, gc.aprcrdfile);
  // The RINEX file is always required, hence the fixed true.
  ReportFileLine("  Observation (RINEX) file            : ", true, gc.rnxfile);
  ReportFileLine("  Apriori receiver clock error file   : ", gc.isClkErr, gc.clkFName);
  // The product files share one block; each pair is a switch and its file name.
  ReportProductFiles({{gc.isSCrx, gc.scrxfile}, {gc.isGPSnav, gc.gnavfile}, {gc.isGLNnav, gc.rnavfile},
                      {gc.isGALnav, gc.enavfile}, {gc.isPEph, gc.sp3file}, {gc.isPclk, gc.pclkfile},
                      {gc.isGLNfrch, gc.glnfreqch}, {gc.isPTide, gc.ptidefile}, {gc.isOTide, gc.otidefile},
                      {gc.isVMF1file, gc.vmf1file}, {gc.isGPT2file, gc.gpt2file}, {gc.isIonx, gc.ionxfile},
                      {gc.isKlob, gc.ionkfile}, {gc.isMyion, gc.myionfile}, {gc.isAtx, gc.atxfile}});
  ReportFileLine("  Differential code bias file (P1P2)  : ", gc.isP1P2, gc.dcbp1p2file);
  ReportFileLine("  Differential code bias file (P1C1)  : ", gc.isP1C1, gc.dcbp1c1file);
  ReportFileLine("  Differential code bias file (P2C2)  : ", gc.isP2C2, gc.dcbp2c2file);
  ReportFileLine("  Receiver code tracking type file    : ", gc.isRCodTrc, gc.rctrackfile);
  ReportFileLine("  Multipath on P1/C1 file             : ", gc.isMP1, gc.mp1file);
  ReportFileLine("  Multipath on P2 file                : ", gc.isMP2, gc.mp2file);
  // The argument check's warnings belong to the files listed above.
  ProgramWarningsKept();
  std::cout << std::endl;

  ProgramSubSubTitle("OUTPUT/RESULT FILES:", 0);
  ReportFileLine("  Clock correction file               : ", gc.isClkFile, gc.clkfile);
  ReportFileLine("  Differential code bias output file  : ", gc.isOutDCBFile, gc.estdcbfile);
  ReportFileLine("  Estimated troposphere delays file   : ", gc.isOutTropFile, gc.esttropfile);
  ReportFileLine("  Estimated epoch tropo. delays file  : ", gc.isOutTropEphFile, gc.esttropephfile);
  ReportFileLine("  Pseudo-range correction values file : ", gc.isPRCorr, gc.prcorrfile);
  ReportFileLine("  File with redirected COUT content   : ", gc.isCoutFile, gc.CoutFile);
  ReportFileLine("  File with redirected CERR content   : ", gc.isCerrFile, gc.CerrFile);
  std::cout << std::endl << std::endl;

  ProgramSubSubTitle("PLOTING FILES (GNUPLOT):", 0);
  ReportFileLine("  Kinematic coordinates GNU Plot file : ", gc.isGNUPlotKin, gc.gnuplotKin);
  ReportFileLine("  Static coordinates GNU Plot file    : ", gc.isGNUPlotStat, gc.gnuplotStat);
  ReportFileLine("  Skyplot GNU Plot file               : ", gc.isSkyPlot, gc.skyplotfile);
  std::cout << std::endl << std::endl;
}

// The source of the satellite code biases: the last that applies of the
// navigation group delays, the IONEX biases and the CODE files.
const char* CodeBiasSource(const MurdelC& gc) {
  // Later tests overwrite earlier ones, so their order sets the priority. With both IONEX and a
  // P1P2 file the line reads CODE; with none of the three sources it stays " ---".
  const char* source = " ---";
  if (gc.isGPSnav) source = "Navigation time group delay";
  if (gc.isIonx) source = "IONEX DCB values";
  if (gc.isP1P2 || gc.isP1C1 || gc.isP2C2) source = "DCB values provided by CODE";
  return source;
}

void ProcessingSettings(MurdelC& gc) {
  std::ostream& o = std::cout;
  ProgramSubSubTitle("PROCESSING SETTINGS USED:", 0);

  // The same report helper serves the systems used here and the systems with estimated code biases
  // further down.
  ReportSatelliteSystems("  Satellite systems used in processing:", gc.isGPS, gc.isGLN, gc.isGAL);
  ReportCodeObservations("  Code observations used in program   :", gc.ifC1, gc.ifP1, gc.ifP2, gc.ifPc3, gc.ifPp3);
  // With L3 off, the line ends after the colon.
  o << "  Phase observations used in program  :" << (gc.ifL3 ? " L3" : "") << std::endl;
  ReportMinElevation(gc.MinElevation, gc.isMinElev);
  ReportTroposphereModel(gc.trpmodel, gc.isTrpModel, gc.TrpModel, gc.TrpMappFun);

  ReportIonosphere(gc.isIonx, gc.isKlob, gc.ifPc3 || gc.ifPp3);
  o << "  Differential code biases            : " << CodeBiasSource(gc) << std::endl;
  // Both branches must be std::string for the conditional, since one of them concatenates the file
  // name.
  o << "  Differential code biases - Rimbel   : " << (gc.isMyDCB ? "YES - " + gc.mydbcfile : std::string(" ---"))
    << std::endl;
  ReportYesLine("  Solid Earth Tide modelling          : ", gc.isSolidTide);
  // Only the COS(Z) weighting has a name; any other setting prints " ---".
  o << "  Observation weighting               : " << (gc.obsP == MurdelC::COSZ ? "COS(Z) model" : " ---")
    << std::endl;

  ReportReferenceSigmas(gc.sigC, gc.sigP, gc.sigL1, gc.sig0);

  o << "  Blunder detection in observations   : " << std::endl;
  ReportValueLine("      Misclosure vector f [threshold] : ", gc.isMaxfDiff, gc.MaxfDiff, 6, 2, " m", "NO");
  ReportValueLine("      Residual vector v [threshold]   : ", gc.isThresBlunder, gc.ThresBlunder, 6, 2, " * STD_V", "NO");
  // The L4 threshold values and method are printed below even when L4 screening is off.
  o << "  Threshold for L4 cycle slip screen. : " << (gc.isThresL4 ? "YES" : "NO") << std::endl;
  // The precision set here stays on the standard output for the lines that follow.
  o << std::setprecision(3);
  o << "      L4 threshold                [m] : " << std::setw(6) << gc.ThresL40 << std::endl;
  o << "      L4-rate threshold   [m/sqrt(s)] : " << std::setw(6) << gc.dThresL4 << std::endl;
  o << "      L4 screening method             : " << (gc.isL4ScreenConst ? "CONSTANT" : "LINEAR") << std::endl;
  ReportYesLine("  Antenna phase center modelling      : ", gc.isAtx);
  ReportValueLine("  Azimuth offset for calibration data : ", gc.isAzmOffAtx, gc.AzmOffAtx, 0, 1, "", " ---");

  o << "  Type of processing solution         :" << std::endl;
  ReportYesLine("      KINEMATIC                       : ", gc.ifEstKin);
  ReportYesLine("      STATIC                          : ", gc.ifEstSta);
  ReportSatelliteSystems("  Estimation of DCB values            :", gc.isGPSxdcb, gc.isGLNxdcb, gc.isGALxdcb);

  ReportYesLine("  Estimation of troposphere parameters: ", gc.ifEstTropo);
  ReportTropoIntervals(gc.ifEstTropo, gc.TropoInterval, gc.TropoShift);
  ReportYesLine("  Estimation of gradient tropo. par.  : ", gc.ifEstTropoGrad);
  ReportGradientIntervals(gc.ifEstTropoGrad, gc.nTropoGradInt);
  ReportValueLine("  Check for minimum GNSS data         : ", gc.isMinDailyObs, gc.MinDailyObs, 0, 1, " %", " ---");
  o << std::endl << std::endl;

  ReportIteration(gc.MaxIter, gc.IterThres);
}

}  // namespace

void PrintArguments(MurdelC& gc) {
  if (gc.verbose) std::cerr << prgutil::PrgName << "::PrintArguments(): PRINTING INPUT ARGUMENTS!" << std::endl;

  // The title block comes first, then the file lists, then the settings.
  SettingsReportTitle("Kolmir", "GNSS PRECISE POINT POSITIONING (CODE+PHASE)", "22 SEP 2021");
  InputFiles(gc);
  ProcessingSettings(gc);
}
