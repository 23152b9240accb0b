/*
 * Builds the text of a TEC error frame, shows it and ends the run. Head starts the frame with the
 * rule and the message; each error function adds its numbers after an opening bracket, and Tail
 * closes the bracket, adds the rule and the exit notice, and calls the fatal exit.
 */
#include "GNSS/TECError.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "PROGINC/ProgramError.h"

namespace {

const std::string kRule(60, '*');

std::ostringstream Head(const char* msg) {
  std::ostringstream f = prgutil::FrameText();
  f << "\n" << kRule << "\nTEC::ERROR:\n";
  f << "\n\t" << msg;
  return f;
}

[[noreturn]] void Tail(std::ostringstream& f) {
  f << "]\n\n" << kRule << "\n";
  f << "Exiting program...\n\n";
  prgutil::ShowFrame(f.str());
  prgutil::FatalExit();
}

}  // namespace

void TECExistError(const char* msg, int32_t nEpoch, int32_t nHght, int32_t nLat, int32_t nLon) {
  std::ostringstream f = Head(msg);
  f << " [" << std::setw(5) << nEpoch << "," << std::setw(5) << nHght << "," << std::setw(5) << nLat << ","
    << std::setw(5) << nLon;
  Tail(f);
}

void TECIndexError(const char* msg, int32_t i, int32_t n) {
  std::ostringstream f = Head(msg);
  // Writes the index, then the bounds 0 and n inside the bracket that Tail closes.
  f << std::setw(5) << i << " -> [" << std::setw(5) << 0 << "," << std::setw(5) << n;
  Tail(f);
}
