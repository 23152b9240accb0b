#include "GNSS/TECError.h"

#include <iomanip>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"

namespace {

const std::string kRule(60, '*');

void Head(const char* msg) {
  std::cout << "\n" << kRule << "\nTEC::ERROR:\n";
  std::cout << "\n\t" << msg;
}

[[noreturn]] void Tail() {
  std::cout << "]\n\n" << kRule << "\n";
  std::cout << "Exiting program...\n\n";
  std::cout.flush();
  prgutil::FatalExit();
}

}  // namespace

void TECExistError(const char* msg, int32_t nEpoch, int32_t nHght, int32_t nLat, int32_t nLon) {
  Head(msg);
  std::cout << " [" << std::setw(5) << nEpoch << "," << std::setw(5) << nHght << "," << std::setw(5)
            << nLat << "," << std::setw(5) << nLon;
  Tail();
}

void TECIndexError(const char* msg, int32_t i, int32_t n) {
  Head(msg);
  std::cout << std::setw(5) << i << " -> [" << std::setw(5) << 0 << "," << std::setw(5) << n;
  Tail();
}
