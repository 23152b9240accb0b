/*
 * Writes the help text of Tesvar to the standard error stream: a framed title, the usage with a
 * sample command line, then one entry for each row of TesvarOptions() that has a description, and
 * last the case rules of those same options through PrintOptionCases. Both lists walk the one
 * option table in its order and skip rows whose help is nullptr, so refusals never show up and the
 * help follows the table the option loop reads.
 */
#include "TesvarPrintHelp.h"

#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "PROGINC/OptionCaseHelp.h"
#include "PROGINC/ProgramError.h"
#include "TesvarOptions.h"

namespace {

// Draws a line of n copies of c; Rule('=', 74) frames the title and Rule('=', 8) underlines
// "USAGE:".
void Rule(char c, int n) { std::cerr << std::string(static_cast<std::size_t>(n), c) << std::endl; }

// One parameter entry: the option in 15 columns, its description, the
// example on the next line and an empty line.
void Entry(const char* opt, const char* text, const char* example) {
  // std::left pads the option on the right to 15 columns; std::right is set again afterwards so
  // later setw calls are not left-aligned.
  std::cerr << std::left << std::setw(15) << opt << text << std::right << std::endl;
  // The 15 blank columns put the bracketed example under the description, not under the option.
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
            << "single phase and code differences rover minus base, which it reads from a" << std::endl
            << "single-differences file (layout: README.md, section \"What the programs write\")." << std::endl
            << "Besides the baseline components it estimates relative code biases (GPS," << std::endl
            << "GLONASS), troposphere parameters and phase ambiguities. It is called from the" << std::endl
            << "command line with parameters, which a batch file may hold." << std::endl
            << std::endl;
  std::cerr << "  " << prg << " -r<single-differences file> -e[g|r|e|p]<orbits>" << std::endl
            << "      [-ac<coordinates>] [-pv<ANTEX>] [-l<observations>] [-tm<model>]" << std::endl
            << "      [other parameters] > <output text file>" << std::endl
            << std::endl;
  std::cerr << "The report goes to the standard output: redirect it or name a file with -wo." << std::endl << std::endl;

  std::cerr << "PARAMETERS:" << std::endl;
  Rule('=', 10);
  // Rows with a nullptr help are refusals, which the help leaves out.
  for (const TesvarOption& o : TesvarOptions())
    if (o.help != nullptr) Entry(o.Form().c_str(), o.help, o.example);

  std::vector<OptionCaseEntry> cases;
  for (const TesvarOption& o : TesvarOptions())
    if (o.help != nullptr) cases.push_back({o.Form(), o.rule, o.exact[0] != '\0'});
  PrintOptionCases(cases);
  std::cerr << std::endl << std::endl;
}
