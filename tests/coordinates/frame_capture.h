#ifndef TESTS_COORDINATES_FRAME_CAPTURE_H
#define TESTS_COORDINATES_FRAME_CAPTURE_H

// Byte-exact checks of frames that end the process: inside the death test the
// standard output stream (the report) is kept apart, and the frames reach the
// standard error stream, which the death test matches, by themselves.

#include <iostream>
#include <sstream>
#include <string>

#include "PROGINC/ProgramError.h"

namespace coordtest {

inline std::ostringstream& CapturedCout() {
  static std::ostringstream s;
  return s;
}

inline void CaptureCoutUntilExit() { std::cout.rdbuf(CapturedCout().rdbuf()); }

// Whole-text regular expression for a literal text.
inline std::string Exactly(const std::string& text) {
  std::string re = "^";
  for (char ch : text) {
    if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) re += '\\';
    re += ch;
  }
  return re + "$";
}

// The class frame and the program's frame that follows it.
inline std::string ClassFrame(const std::string& cls, const std::string& msg) {
  return "\n**** " + cls + ": Error -> " + msg + " ****\n     Exiting class " + cls + " ... \n" +
         ProgramErrorText("Tesvar", "PROCESSING STOPPED BY THE ERROR REPORTED ABOVE!");
}

}  // namespace coordtest

#endif
