#include "Kolmir_GetFiles.h"

#include <iostream>
#include <string>

#include "Kolmir_Help.h"
#include "KolmirOptions.h"
#include "PROGINC/ConsoleRedirect.h"
#include "PROGINC/OptionLetters.h"
#include "PROGINC/ParseArgument.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramUtil.h"

namespace {

// Looks only at the letters after the dash: the verbose switch (any argument
// whose second character is v or V) and the two redirection files, which
// must be in force before anything else is written.
void PrePass(MurdelC& gc, int nargc, const char** cargv) {
  bool quiet = false;
  for (int i = 1; i < nargc; ++i) {
    const char* a = cargv[i];
    const char c1 = ArgChar(a, 1);
    if (c1 == 'v' || c1 == 'V')
      gc.verbose = true;
    else if (OptionLetters(a, "wo", OptionCase::Pair))
      GetFileName(a, gc.CoutFile, gc.isCoutFile, quiet, 3, "");
    else if (OptionLetters(a, "we", OptionCase::Pair))
      GetFileName(a, gc.CerrFile, gc.isCerrFile, quiet, 3, "");
  }
  SettleRedirectNames(prgutil::PrgName, gc.isCoutFile, gc.CoutFile, gc.isCerrFile, gc.CerrFile);
  // Nothing is opened for writing before the names are known not to replace
  // a file the run reads.
  CheckOutputFiles(prgutil::PrgName, KolmirOptions(), MatchKolmirOption, nargc, cargv, gc.isCoutFile, gc.CoutFile,
                   gc.isCerrFile, gc.CerrFile);
  RedirectConsole(prgutil::PrgName, gc.isCoutFile, gc.CoutFile, gc.isCerrFile, gc.CerrFile, coutRedirect,
                  cerrRedirect);
}

}  // namespace

void ParseArguments(MurdelC& gc, int nargc, const char** cargv) {
  PrePass(gc, nargc, cargv);

  StartProg(gc.verbose, ": ***** (PRECISE) POINT POSITIONING - STARTING APPLICATION *****");
  if (gc.verbose) std::cerr << prgutil::PrgName << "::GetFiles(): PARSING INPUT PARAMETERS!" << std::endl;

  for (int i = 1; i < nargc; ++i) {
    const char* a = cargv[i];
    if (a[0] != '-') {
      ProgramWarning(prgutil::PrgName, (std::string(" - PARAMETHER MANDATORY ->  ") + a).c_str());
      continue;
    }
    if (const KolmirOption* row = MatchKolmirOption(a))
      row->Apply(gc, a);
    else
      ProgramWarning(prgutil::PrgName, (std::string("UNKNOWN PARAMETHER: ") + a).c_str());
  }

  // Help only when the command line holds nothing but the help word and the
  // verbose switch; with any other option the help word is ignored.
  const int n = nargc - 1;
  const bool onlyHelp = n <= 0 || (n == 1 && (gc.verbose || gc.isHelp)) || (n == 2 && gc.isHelp && gc.verbose);
  if (onlyHelp) {
    KolmirPrintHelp();
    gc.RunProg = false;
  }
}
