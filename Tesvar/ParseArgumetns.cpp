/*
 * Reads the command line in two passes. The early pass sets verbose and the redirection files
 * first, so console output is already in the chosen files from the start banner on. The main loop
 * matches every argument that starts with '-' against the option table and applies it, and warns
 * on bare words and unknown options. The help text is printed and the run cancelled only when
 * nothing beyond help and verbose was given.
 */
#include "ParseArgumetns.h"

#include <cstring>
#include <iostream>
#include <string>

#include "PROGINC/ConsoleRedirect.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramUtil.h"
#include "TesvarOptions.h"
#include "TesvarPrintHelp.h"

namespace {

void Warning(const std::string& msg) { ProgramWarning(prgutil::PrgName, msg.c_str()); }

// The rest of a redirection argument after its three characters.
std::string RedirectName(const char* a) { return std::strlen(a) > 3 ? a + 3 : ""; }

// Early pass over the arguments: verbose switch and the redirection files.
void EarlyPass(TesvarC& gc, int nargc, const char** cargv) {
  for (int i = 1; i < nargc; ++i) {
    const char* a = cargv[i];
    if (OptionLetters(a, "v", OptionCase::Each)) {
      gc.verbose = true;
    } else if (OptionLetters(a, "wo", OptionCase::Pair)) {
      // An argument that is only its three characters gives an empty name, which is passed on to
      // SettleRedirectNames.
      gc.CoutFile = RedirectName(a);
      gc.isCoutFile = true;
    } else if (OptionLetters(a, "we", OptionCase::Pair)) {
      gc.CerrFile = RedirectName(a);
      gc.isCerrFile = true;
    }
  }

  SettleRedirectNames(prgutil::PrgName, gc.isCoutFile, gc.CoutFile, gc.isCerrFile, gc.CerrFile);
  CheckOutputFiles(prgutil::PrgName, TesvarOptions(), MatchTesvarOption, nargc, cargv, gc.isCoutFile, gc.CoutFile,
                   gc.isCerrFile, gc.CerrFile);
  RedirectConsole(prgutil::PrgName, gc.isCoutFile, gc.CoutFile, gc.isCerrFile, gc.CerrFile, coutRedirect,
                  cerrRedirect);
}

}  // namespace

void ParseArgumetns(TesvarC& gc, int nargc, const char** cargv) {
  EarlyPass(gc, nargc, cargv);

  StartProg(gc.verbose, ": ***** GNSS CODE/PHASE DOUBLE DIFFERENCES POSITIONING - STARTING APPLICATION *****");
  if (gc.verbose) std::cerr << prgutil::PrgName << "::GetFiles(): PARSING INPUT PARAMETERS!" << std::endl;

  for (int i = 1; i < nargc; ++i) {
    const char* a = cargv[i];
    if (a[0] != '-') {
      Warning(std::string(" - PARAMETHER MANDATORY ->  ") + a);
      continue;
    }
    const TesvarOption* option = MatchTesvarOption(a);
    if (option == nullptr)
      Warning(std::string("UNKNOWN PARAMETHER: ") + a);
    else
      option->Apply(gc, a);
  }

  // Help only when the command line holds nothing but the help option and
  // the verbose switch.
  bool onlyHelp = nargc <= 1 || (gc.verbose && nargc <= 2) || (gc.isHelp && nargc <= 2) ||
                  (gc.isHelp && gc.verbose && nargc <= 3);
  // nargc counts the program name, so program, help option and verbose switch give nargc 3 with
  // both flags set and help is shown. Help plus any other argument without verbose also gives 3,
  // but then the run goes on.
  if (onlyHelp) {
    TesvarPrintHelp();
    gc.RunProg = false;
  }
}
