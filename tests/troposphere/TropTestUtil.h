#ifndef TESTS_TROPOSPHERE_TROPTESTUTIL_H
#define TESTS_TROPOSPHERE_TROPTESTUTIL_H

// Fixture paths, scratch files, frames and angles for the troposphere tests.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "funkcije/KotnePretvorbe.h"

#include "common/TestText.h"

namespace troptest {

using testutil::ReadAll;
using testutil::Lit;

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/troposphere/" + name; }

// A scratch file unique to this process; returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& content) {
  return testutil::WriteScratch("trop", name, content);
}

inline std::string ErrorFrame(const std::string& msg) {
  return "\n**** Tesvar: Error -> " + msg + " ****\n     Exiting Tesvar ... \n\n";
}

inline std::string WarningFrame(const std::string& msg) {
  return "\n#### Tesvar: Warning -> " + msg + " ####\n     Continuing Tesvar ... \n\n";
}

inline long double Deg(long double d) { return d * kotns::pi / 180.0L; }

}  // namespace troptest

#endif
