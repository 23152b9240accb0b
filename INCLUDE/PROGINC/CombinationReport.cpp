/*
 * Writes the report and log lines of the linear-combination step. Each function writes a fixed
 * line to standard output, and when verbose it also writes an echo to standard error prefixed with
 * the program name and "::SetLinearCombinations():". The expected call order is the title, the
 * millisecond-jump count, the heading, one announcement per combination formed, and then the
 * closing empty lines.
 */
#include "CombinationReport.h"

#include <iostream>

#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace {

void Log(bool verbose, const char* text) {
  if (verbose) std::cerr << prgutil::PrgName << "::SetLinearCombinations(): " << text << std::endl;
}

}  // namespace

// The two names differ only in the code listed first: C1 when c1 is true, otherwise P1.
const char* MelbourneWuebbenaName(bool c1) {
  return c1 ? "Melbourne-Wuebbena[L1,L2/L7,C1,P2/C7] Linear combination!"
            : "Melbourne-Wuebbena[L1,L2/L7,P1,P2/C7] Linear combination!";
}

void CombinationsTitle(bool verbose) {
  Log(verbose, "SETTING LINEAR COMBINATIONS OF OBSERVATIONS!");
  ProgramSubSubTitle("SETTING LINEAR COMBINATION OF OBSERVATIONS:", 0);
}

void ReportMSJumps(bool verbose, long nJumps) {
  if (verbose)
    std::cerr << prgutil::PrgName << "::SetLinearCombinations():         Eliminating ms jumps: " << nJumps << " jumps"
              << std::endl;
  std::cout << "  Correcting observations for MS jumps: " << nJumps << std::endl;
}

void CombinationsHeading() { std::cout << "  Observations linear combinations    :" << std::endl; }

void AnnounceCombination(bool verbose, const char* name) {
  if (verbose) std::cerr << prgutil::PrgName << "::SetLinearCombinations():         " << name << std::endl;
  std::cout << "     " << name << std::endl;
}

void CombinationsEnd() { std::cout << std::endl << std::endl; }
