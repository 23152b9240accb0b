#include "matrix/MError.h"

#include <iomanip>
#include <iostream>

#include "PROGINC/ProgramError.h"

namespace {

const char* const kRule = "************************************************************\n";

// Printed between a pivot value and its index: the value counts pivots in
// units of the inversion threshold.
const char* const kUnitLabel = " x thres at index ";

void ErrorHead() { std::cout << "\n" << kRule << "MATRIX::ERROR:\n" << "\n\t"; }

void WarningHead() { std::cout << "\n" << kRule << "MATRIX::WARNING:\n" << "\n\t"; }

// The program's frame follows: a matrix error in a run comes from data or
// options the solution cannot use.
[[noreturn]] void Ends() {
  std::cout << "Exiting program..." << std::endl << std::endl;
  prgutil::FatalExit("MATRIX ERROR (FRAME IN THE REPORT) - THE INPUT DATA OR OPTIONS CANNOT BE PROCESSED!");
}

}  // namespace

void Error(const char* msg, int32_t i, int32_t upper) {
  ErrorHead();
  std::cout << msg << std::setw(5) << i << " -> [" << std::setw(5) << 0 << "," << std::setw(5)
            << upper << "]\n\n"
            << kRule;
  Ends();
}

void Error(const char* msg, int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
  ErrorHead();
  std::cout << msg << "  [" << std::setw(5) << r1 << "," << std::setw(5) << c1 << "] -> ["
            << std::setw(5) << r2 << "," << std::setw(5) << c2 << "]\n\n"
            << kRule;
  Ends();
}

void invError(const char* msg, int32_t r, int32_t c) {
  ErrorHead();
  std::cout << msg << " [" << std::setw(5) << r << "," << std::setw(5) << c << "]\n\n" << kRule;
  Ends();
}

void invError(const char* msg, long double value, int32_t j) {
  ErrorHead();
  std::cout << msg << std::setw(10) << value << kUnitLabel << std::setw(5) << j << "\n\n" << kRule;
  Ends();
}

void UError(const char* msg, int32_t n) {
  ErrorHead();
  std::cout << msg << " [" << std::setw(5) << n << "]\n\n" << kRule;
  Ends();
}

void invWarning(const char* msg, long double value, int32_t j) {
  WarningHead();
  std::cout << msg << std::setw(10) << value << kUnitLabel << std::setw(5) << j << "\n\n" << kRule;
  std::cout.flush();
}

void normWarning(const char* msg) {
  WarningHead();
  std::cout << msg << "\n\n" << kRule << "Continuing program..." << std::endl << std::endl;
}

void qrgivError(const char* msg) {
  ErrorHead();
  std::cout << msg << "\n\n" << kRule;
  Ends();
}

void subnormError(const char* msg, int32_t n, int32_t r, int32_t c) {
  ErrorHead();
  std::cout << msg << " [" << std::setw(5) << r << "," << std::setw(5) << c << "] -> n = " << n
            << "\n\n"
            << kRule;
  Ends();
}
