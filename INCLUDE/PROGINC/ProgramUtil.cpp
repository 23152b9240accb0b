#include "PROGINC/ProgramUtil.h"

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "PROGINC/ConsoleRedirect.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/ResultFileWarning.h"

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

namespace {

std::vector<std::string>& Faults() {
  static std::vector<std::string> faults;
  return faults;
}

}  // namespace

void FailAtEnd(const std::string& reason) {
  std::vector<std::string>& f = Faults();
  for (const std::string& r : f)
    if (r == reason) return;
  f.push_back(reason);
}

int EndRun(bool verbose) {
  const std::vector<std::string>& lost = LostResultFiles();
  const std::vector<std::string>& faults = Faults();
  bool ok = lost.empty() && faults.empty();
  // A report or log file that lost a write is named when the redirection
  // ends; the run did not end successfully either.
  const bool console = ConsoleRedirectIntact();
  if (ok && console) {
    EndProg(verbose, true);
  } else if (ok) {
    prgutil::ctm.Stop();
  } else {
    // A run with a fault or a lost result file did not end successfully: no
    // end line.
    prgutil::ctm.Stop();
    std::string msg;
    for (const std::string& f : faults) msg += (msg.empty() ? "" : "; ") + f;
    if (!lost.empty()) {
      msg += msg.empty() ? "" : "; ";
      msg += lost.size() == 1 ? "RESULT FILE NOT WRITTEN: " : "RESULT FILES NOT WRITTEN: ";
      for (std::size_t k = 0; k < lost.size(); ++k) msg += (k > 0 ? ", " : "") + lost[k];
      msg += "!";
    }
    ProgramErrorFrame(prgutil::PrgName, msg.c_str());
  }
  if (!EndConsoleRedirect()) ok = false;
  return ok ? 0 : 1;
}
