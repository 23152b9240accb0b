/*
 * Builds the matrix library's message frames. Each starts from the stream prgutil::FrameText()
 * returns, gets a head with a rule and an ERROR or WARNING label, then the message with its
 * numbers in fixed-width fields and a closing rule. Error functions hand the stream to Ends, which
 * shows it and ends the run through prgutil::FatalExit. Warning functions only show it and return.
 */
#include "matrix/MError.h"

#include <iomanip>
#include <sstream>

#include "PROGINC/ProgramError.h"

namespace {

// Opens every head and closes every body.
const char* const kRule = "************************************************************\n";

// Printed between a pivot value and its index: the value counts pivots in
// units of the inversion threshold.
const char* const kUnitLabel = " x thres at index ";

// Returned by value, so each frame gets its own stream.
std::ostringstream ErrorHead() {
  std::ostringstream f = prgutil::FrameText();
  f << "\n" << kRule << "MATRIX::ERROR:\n" << "\n\t";
  return f;
}

std::ostringstream WarningHead() {
  std::ostringstream f = prgutil::FrameText();
  f << "\n" << kRule << "MATRIX::WARNING:\n" << "\n\t";
  return f;
}

// The program's frame follows: a matrix error in a run comes from data or
// options the solution cannot use.
[[noreturn]] void Ends(std::ostringstream& f) {
  // Appended after the closing rule, just before the frame is shown.
  f << "Exiting program...\n\n";
  prgutil::ShowFrame(f.str());
  prgutil::FatalExit("MATRIX ERROR REPORTED ABOVE - THE INPUT DATA OR OPTIONS CANNOT BE PROCESSED!");
}

}  // namespace

void Error(const char* msg, int32_t i, int32_t upper) {
  std::ostringstream f = ErrorHead();
  // The lower bound is always printed as 0, since indices start there.
  f << msg << std::setw(5) << i << " -> [" << std::setw(5) << 0 << "," << std::setw(5) << upper << "]\n\n"
    << kRule;
  Ends(f);
}

void Error(const char* msg, int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
  std::ostringstream f = ErrorHead();
  f << msg << "  [" << std::setw(5) << r1 << "," << std::setw(5) << c1 << "] -> [" << std::setw(5) << r2 << ","
    << std::setw(5) << c2 << "]\n\n"
    << kRule;
  Ends(f);
}

void invError(const char* msg, int32_t r, int32_t c) {
  std::ostringstream f = ErrorHead();
  f << msg << " [" << std::setw(5) << r << "," << std::setw(5) << c << "]\n\n" << kRule;
  Ends(f);
}

void invError(const char* msg, long double value, int32_t j) {
  std::ostringstream f = ErrorHead();
  // Ten characters for the pivot ratio, five for the index.
  f << msg << std::setw(10) << value << kUnitLabel << std::setw(5) << j << "\n\n" << kRule;
  Ends(f);
}

void UError(const char* msg, int32_t n) {
  std::ostringstream f = ErrorHead();
  f << msg << " [" << std::setw(5) << n << "]\n\n" << kRule;
  Ends(f);
}

void invWarning(const char* msg, long double value, int32_t j) {
  std::ostringstream f = WarningHead();
  f << msg << std::setw(10) << value << kUnitLabel << std::setw(5) << j << "\n\n" << kRule;
  prgutil::ShowFrame(f.str());
}

void normWarning(const char* msg) {
  std::ostringstream f = WarningHead();
  // Only this warning adds the continuing line; invWarning ends at the rule.
  f << msg << "\n\n" << kRule << "Continuing program...\n\n";
  prgutil::ShowFrame(f.str());
}

void qrgivError(const char* msg) {
  std::ostringstream f = ErrorHead();
  f << msg << "\n\n" << kRule;
  Ends(f);
}

void subnormError(const char* msg, int32_t n, int32_t r, int32_t c) {
  std::ostringstream f = ErrorHead();
  // The shape comes first, then the element count asked of it.
  f << msg << " [" << std::setw(5) << r << "," << std::setw(5) << c << "] -> n = " << n << "\n\n" << kRule;
  Ends(f);
}
