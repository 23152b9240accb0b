/*
 * Writes the pseudo-range correction file when it is requested: only the column head and a rule of
 * 148 dashes, with no records. A file that cannot be opened or written gives a warning, and the
 * run goes on.
 */
#include "Kolmir_PrintPRCs.h"

#include <fstream>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "PROGINC/ResultFileWarning.h"

namespace {
const char* const kWhat = "PSEUDO-RANGE CORRECTION FILE";
}  // namespace

void PrintPRCs(MurdelC& gc) {
  if (!(gc.isPRCorr)) return;
  if (gc.verbose)
    std::cerr << prgutil::PrgName << "::PrintPRCs(): PRINTING PSEUDO-RANGE CORRECTION VALUES TO FILE!" << std::endl;
  // The per-record terms have no line layout yet: the file carries its head.
  std::ofstream f(gc.prcorrfile, std::ios::out | std::ios::trunc);
  if (!f.is_open()) {
    WarnResultFileNotOpened(kWhat, gc.prcorrfile, "PSEUDO-RANGE CORRECTIONS");
    return;
  }
  f << "#MJD[DAY, SEC]   PRN       GEOM_DIST          DT_SAT          DT_REL          DT_REC            TROP"
       "            IONO             ATX           TIDES"
    << std::endl
    << std::string(148, '-') << std::endl;
  // Closing flushes the stream, so the fail check after it also covers write errors.
  f.close();
  if (f.fail()) WarnResultFileIncomplete(kWhat, gc.prcorrfile);
}
