#ifndef TESTS_COORDINATES_FRAME_CAPTURE_H
#define TESTS_COORDINATES_FRAME_CAPTURE_H

// Byte-exact checks of frames that end the process: inside the death test the
// standard output stream is captured, and the fatal ending copies what was
// captured to the standard error stream, which the death test matches.

#include <iostream>
#include <sstream>
#include <string>

#include "PROGINC/ProgramError.h"

namespace coordtest {

inline std::ostringstream& CapturedCout() {
  static std::ostringstream s;
  return s;
}

inline void DumpCapturedCout() {
  std::cerr << CapturedCout().str();
  std::cerr.flush();
}

inline void CaptureCoutUntilExit() {
  std::cout.rdbuf(CapturedCout().rdbuf());
  prgutil::SetFatalHandler(DumpCapturedCout);
}

// Whole-text regular expression for a literal text.
inline std::string Exactly(const std::string& text) {
  std::string re = "^";
  for (char ch : text) {
    if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) re += '\\';
    re += ch;
  }
  return re + "$";
}

// The class frame, after the program's frame that the fatal ending writes on
// the error stream before the captured output is copied there.
inline std::string ClassFrame(const std::string& cls, const std::string& msg) {
  return "\n**** Tesvar: Error -> PROCESSING STOPPED BY THE ERROR REPORTED ABOVE! ****\n     Exiting Tesvar ... \n\n"
         "\n**** " + cls + ": Error -> " + msg + " ****\n     Exiting class " + cls + " ... \n";
}

}  // namespace coordtest

#endif
