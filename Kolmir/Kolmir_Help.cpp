/*
 * Writes the help text to the standard error stream: a framed title, the usage lines, and then two
 * passes over the option table. The first pass prints each documented option with its help text
 * and example. The second pass gathers each option's form, rule and letter case for
 * PrintOptionCases.
 */
#include "Kolmir_Help.h"

#include <cctype>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "KolmirOptions.h"
#include "PROGINC/OptionCaseHelp.h"
#include "PROGINC/ProgramError.h"

namespace {

void Rule(char c, std::size_t n) { std::cerr << std::string(n, c) << std::endl; }

void Heading(const char* text) {
  std::cerr << text << std::endl;
  // The rule under a heading is as long as its text, for example six '=' under "USAGE:".
  Rule('=', std::string(text).size());
}

}  // namespace

void KolmirPrintHelp() {
  const char* prg = prgutil::PrgName;
  std::cerr << std::endl;
  Rule('=', 74);
  std::cerr << "PROGRAM: " << prg << std::endl;
  std::cerr << "Precise point positioning of one GNSS receiver from code and phase data" << std::endl;
  Rule('=', 74);
  std::cerr << std::endl;

  Heading("USAGE:");
  std::cerr << prg << " estimates the position of one point from the GNSS observations of one" << std::endl
            << "receiver (RINEX version 2); besides the coordinates it estimates receiver clocks," << std::endl
            << "relative satellite code biases and troposphere parameters." << std::endl
            << std::endl
            << "It is started from the command line with the parameters below, which a batch" << std::endl
            << "file may hold." << std::endl
            << std::endl;
  std::cerr << "  " << prg << " -cs<systems> -r<RINEX file> [-ac<coordinates>] -e[p|g|r|e]<orbits>" << std::endl
            << "      [-ec<clocks>] [-eo<ERP>] [-sx<problems>] [-pv<ANTEX>] [-gp[k|s]<plot>]" << std::endl
            << "      [-cf<clocks out>] [-l<observations>] [-tm<model>] [-x<estimation>] [-pW<weighting>]" << std::endl
            << "      [-me<mask>] [-cx<systems>] [-bt<threshold>] [-ft<threshold>] [-mi<count>]" << std::endl
            << "      [-mt<threshold>] [-v] [other parameters] > <results file>" << std::endl
            << std::endl;
  std::cerr << "The results are always written to the standard output." << std::endl << std::endl;

  Heading("PARAMETERS:");
  for (const KolmirOption& row : KolmirOptions()) {
    // Rows without help text are left out of both passes, so such options appear neither in the
    // list nor in the case table.
    if (row.help == nullptr) continue;
    // The form is padded to 15 columns on the left; std::right is set back afterwards so that
    // later fields are not left-aligned.
    std::cerr << std::left << std::setw(15) << row.Form() << row.help << std::right << std::endl;
    std::cerr << std::setw(15) << "" << "(" << row.example << ")" << std::endl;
    std::cerr << std::endl;
  }

  // A letter after the option letters is taken in the case shown unless both
  // cases are listed (-cbm, -cbM); a digit has no case.
  std::vector<OptionCaseEntry> cases;
  for (const KolmirOption& row : KolmirOptions()) {
    if (row.help == nullptr) continue;
    const char c = row.next[0];
    // Only a single letter after the option letters counts as exact in case: "m" gives true, while
    // "5" or "ab" give false.
    const bool exact = std::isalpha(static_cast<unsigned char>(c)) != 0 && std::strlen(row.next) == 1;
    cases.push_back({row.Form(), row.rule, exact});
  }
  PrintOptionCases(cases);
  std::cerr << std::endl << std::endl;
}
