#include "OptionEcho.h"

#include <cstring>
#include <iostream>

#include "PROGINC/ParseArgument.h"
#include "PROGINC/ProgramError.h"

std::string OptionEcho(const char* text) { return std::string(prgutil::PrgName) + "::GetFiles():         " + text; }

void OptionEchoLine(bool verbose, const char* text) {
  if (verbose) std::cerr << OptionEcho(text) << std::endl;
}

const char* MarkerLetter(const char* a, char upper) {
  const char* m = std::strchr(a, upper);
  return m != nullptr ? m : std::strchr(a, static_cast<char>(upper - 'A' + 'a'));
}

void EchoSystems(bool verbose, const char* text, bool gps, bool gln, bool gal) {
  if (!verbose) return;
  std::cerr << OptionEcho(text);
  if (gps) std::cerr << " GPS";
  if (gln) std::cerr << " GLONASS";
  if (gal) std::cerr << " GALILEO";
  std::cerr << std::endl;
}

void ParseSystems(bool verbose, const char* letters, bool& gps, bool& gln, bool& gal) {
  if (std::strpbrk(letters, "Gg") != nullptr) gps = true;
  if (std::strpbrk(letters, "Rr") != nullptr) gln = true;
  if (std::strpbrk(letters, "Ee") != nullptr) gal = true;
  EchoSystems(verbose, "Selection of satellite systems to use:", gps, gln, gal);
}

void ParseTropoInterval(bool verbose, const char* a, long double& interval, long double& shift) {
  interval = ParseHMS(a, 3);
  if (verbose) std::cerr << OptionEcho("Tropospheric delay estimation time interval: ") << interval << " s!" << std::endl;
  if (const char* d = MarkerLetter(a, 'D')) {
    shift = ParseHMS(d + 1, 0);
    if (verbose) std::cerr << OptionEcho("Tropospheric delay estimation time shift: ") << shift << " s!" << std::endl;
  }
}

void ParseGradientIntervals(bool verbose, const char* a, int32_t& nIntervals) {
  const char* i = MarkerLetter(a, 'I');
  if (i == nullptr) return;
  nIntervals = ParseInteger(i + 1, 0);
  if (!verbose) return;
  if (nIntervals != 0)
    std::cerr << OptionEcho("Number of troposphere gradient intervals: ") << nIntervals << std::endl;
  else
    std::cerr << OptionEcho("Number of troposphere gradient intervals: Determined with ZTD unknowns") << std::endl;
}
