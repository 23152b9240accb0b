#include "TesvarPrintHelp.h"

#include <iomanip>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"

namespace {

void Rule(char c, int n) { std::cerr << std::string(static_cast<std::size_t>(n), c) << std::endl; }

// One parameter entry: the option in 15 columns, its description, the
// example on the next line and an empty line.
void Entry(const char* opt, const char* text, const char* example) {
  std::cerr << std::left << std::setw(15) << opt << text << std::right << std::endl;
  std::cerr << std::setw(15) << "" << "(" << example << ")" << std::endl;
  std::cerr << std::endl;
}

}  // namespace

void TesvarPrintHelp() {
  const char* prg = prgutil::PrgName;
  std::cerr << std::endl;
  Rule('=', 74);
  std::cerr << "PROGRAM: " << prg << std::endl;
  std::cerr << "Estimation of a GNSS baseline vector from single phase and code differences" << std::endl;
  Rule('=', 74);
  std::cerr << std::endl;

  std::cerr << "USAGE:" << std::endl;
  Rule('=', 8);
  std::cerr << prg << " is a console program that estimates the baseline between two points from" << std::endl
            << "single phase and code differences (as written by Zavent). Besides the baseline" << std::endl
            << "components it estimates relative code biases (GPS, GLONASS), troposphere" << std::endl
            << "parameters and phase ambiguities. It is called from the command line with" << std::endl
            << "parameters, which a batch file may hold." << std::endl
            << std::endl;
  std::cerr << "  " << prg << " -r<single differences file from Zavent> -e[g|r|p]<orbits>" << std::endl
            << "      [-ac<coordinates>] [-pv<ANTEX>] [-l<observations>] [-tm<model>]" << std::endl
            << "      [other parameters] > <output text file>" << std::endl
            << std::endl;
  std::cerr << "Results always go to an output file." << std::endl << std::endl;

  std::cerr << "PARAMETERS:" << std::endl;
  Rule('=', 10);
  Entry("-r", "Observation file (single differences)", "-r3040_0759.sd");
  Entry("-ac", "Approximate coordinates file", "-acAPR.CRD");
  Entry("-es", "Precise orbits for GPS", "-esigs13166.sp3");
  Entry("-el", "Precise orbits for GLONASS", "-eligl13166.sp3");
  Entry("-eg", "Broadcast orbits for GPS", "-egbrdc0920.05n");
  Entry("-er", "Broadcast orbits for GLONASS", "-erbrdc0920.05g");
  Entry("-ec", "Precise clocks for GPS", "-ecigs13166.clk");
  Entry("-ep", "Precise clocks for GLONASS", "-epcod13166.clk");
  Entry("-eo", "Earth rotation parameters", "-eoigs13167.erp");
  Entry("-ic", "Receiver clock corrections (result of Zavent)", "-icRCV.CLK");
  Entry("-i", "Ionosphere model: -ii IONEX file, -ik Klobuchar model, -im DiZeda model",
        "-iiCODG0920.05I, -ikbrdc0920.05n, -imION.DZ (result of Rimbel)");
  Entry("-sx", "Problem satellites", "-sxSAT_PROBLEMS.CRX");
  Entry("-pv", "Antenna phase centre variations (ANTEX)", "-pvigs05.atx");
  Entry("-l", "Observation types", "-lC1,P1,P2,Pc3,Pp3,L3,L1,L2");
  Entry("-tm", "A-priori troposphere model", "-tmSAAST,NIELL");
  Entry("-ti", "Troposphere interval", "-ti00:59:59");
  Entry("-tg", "Troposphere gradients: CONST constant values, LINEAR linear function over the span",
        "-tgCONST");
  Entry("-x", "Coordinates: STA static, KIN kinematic", "-xSTA,KIN");
  Entry("-cx", "Relative code biases for GPS and GLN", "-cx");
  Entry("-tx", "GPS-GLONASS time difference: one value per epoch or one for the whole measurement",
        "-txEPOCH");
  Entry("-cf", "Receiver clock result file", "-cfRCV_OUT.CLK");
  Entry("-gp", "GNUPlot result files: -gps static, -gpk kinematic", "-gpsSTA.PLT, -gpkKIN.PLT");
  Entry("-p", "Weighting of observations (\"cosz\" required)", "-pcosz");
  Entry("-me", "Minimum elevation in degrees", "-me10");
  Entry("-bl", "Largest remaining blunder in phase observations, m", "-bl0.05");
  Entry("-bt", "Largest remaining blunder in code observations, m", "-bt3");
  Entry("-ft", "Largest value in the misclosure vector f", "-ft20.00");
  Entry("-v", "Verbose mode", "-v");
  Entry("-help", "Prints this help text", "-help");
  std::cerr << std::endl << std::endl;
}
