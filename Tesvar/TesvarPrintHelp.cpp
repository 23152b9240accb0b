#include "TesvarPrintHelp.h"

#include <iomanip>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "TesvarOptions.h"

namespace {

void Rule(char c, int n) { std::cerr << std::string(static_cast<std::size_t>(n), c) << std::endl; }

// One parameter entry: the option in 15 columns, its description, the
// example on the next line and an empty line.
void Entry(const char* opt, const char* text, const char* example) {
  std::cerr << std::left << std::setw(15) << opt << text << std::right << std::endl;
  std::cerr << std::setw(15) << "" << "(" << example << ")" << std::endl;
  std::cerr << std::endl;
}

// A heading and the options of one letter-case group, wrapped to the width
// of the rules.
void CaseGroup(const char* heading, bool (*inGroup)(const TesvarOption&)) {
  std::cerr << "  " << heading << std::endl;
  std::string line = "   ";
  for (const TesvarOption& o : TesvarOptions()) {
    if (o.help == nullptr || !inGroup(o)) continue;
    if (line.size() + 1 + o.Form().size() > 74) {
      std::cerr << line << std::endl;
      line = "   ";
    }
    line += " " + o.Form();
  }
  std::cerr << line << std::endl << std::endl;
}

bool HasExact(const TesvarOption& o) { return o.exact[0] != '\0'; }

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
  std::cerr << "  " << prg << " -r<single differences file from Zavent> -e[g|r|e|p]<orbits>" << std::endl
            << "      [-ac<coordinates>] [-pv<ANTEX>] [-l<observations>] [-tm<model>]" << std::endl
            << "      [other parameters] > <output text file>" << std::endl
            << std::endl;
  std::cerr << "Results always go to an output file." << std::endl << std::endl;

  std::cerr << "PARAMETERS:" << std::endl;
  Rule('=', 10);
  for (const TesvarOption& o : TesvarOptions())
    if (o.help != nullptr) Entry(o.Form().c_str(), o.help, o.example);

  std::cerr << "LETTER CASE OF THE OPTIONS:" << std::endl;
  Rule('=', 26);
  CaseGroup("Each letter in either case (-EG, -eG):",
            [](const TesvarOption& o) { return o.rule == OptionCase::Each && !HasExact(o); });
  CaseGroup("All letters lower or all upper case (-BT, not -bT):",
            [](const TesvarOption& o) { return o.rule == OptionCase::Pair && !HasExact(o); });
  CaseGroup("The last letter exactly as shown, the others as above (-GPk, -Ot):", HasExact);
  std::cerr << "  An argument that no option above takes and that holds help, Help or HELP" << std::endl
            << "  counts as -help." << std::endl;
  std::cerr << std::endl << std::endl;
}
