#ifndef TESTS_KOLMIR_KOLMIRSTATE_H
#define TESTS_KOLMIR_KOLMIRSTATE_H

// A Kolmir state object with the objects main builds, and the command line
// read into it with the console streams captured.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GNSS/IONEX.h"
#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/RINEX.h"
#include "GNSS/RINEXData.h"
#include "GNSS/RINEXHeader.h"
#include "Kolmir_GetFiles.h"
#include "MurdelC.h"
#include "PROGINC/ProgramError.h"

namespace kolmirtest {

struct State {
  RINEXHeader rnxh;
  RINEXData rnxd{rnxh};
  RINEX rnx{rnxh, rnxd};
  IONEXHeader ionxh;
  IONEXData ionxd{ionxh};
  IONEX ionx{ionxh, ionxd};
  MurdelC gc{rnxh, rnxd, rnx, ionxh, ionxd, ionx};
  std::string err;  // what the command line wrote on the standard error stream

  State() { prgutil::PrgName = "Kolmir"; }

  // Reads the arguments (after the program name) into gc.
  void Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"Kolmir"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream cerrText;
    std::streambuf* saved = std::cerr.rdbuf(cerrText.rdbuf());
    ParseArguments(gc, static_cast<int>(argv.size()), argv.data());
    std::cerr.rdbuf(saved);
    err = cerrText.str();
  }
};

}  // namespace kolmirtest

#endif
