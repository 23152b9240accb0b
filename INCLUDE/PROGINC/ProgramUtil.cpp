#include "PROGINC/ProgramUtil.h"

#include <cstdio>
#include <iomanip>
#include <iostream>

#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"

namespace prgutil {
CppCas ctm;
}  // namespace prgutil

void StartProg(bool verbose, const char* line) {
  prgutil::ctm.Start();
  if (verbose) {
    std::cerr << std::endl;
    std::cerr << prgutil::PrgName << line << std::endl;
  }
}

void EndProg(bool verbose, bool PrintCout) {
  double dt = prgutil::ctm.Stop();  // s
  if (PrintCout) {
    char endLine[512];
    std::snprintf(endLine, sizeof(endLine), "PROGRAM:     %s     ***** SUCCESFULLY ENDED [%0.3lf s] *****",
                  prgutil::PrgName, dt);
    ProgramSubTitle(endLine, 0);
  }
  if (verbose) {
    std::cerr << std::fixed << std::setprecision(3);
    std::cerr << prgutil::PrgName << ": ***** SUCCESFULLY ENDING PROGRAM [" << dt << " s] *****!" << std::endl
              << std::endl
              << std::endl;
  }
}
