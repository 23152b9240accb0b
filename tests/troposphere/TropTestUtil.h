#ifndef TESTS_TROPOSPHERE_TROPTESTUTIL_H
#define TESTS_TROPOSPHERE_TROPTESTUTIL_H

// Fixture paths, scratch files, frames and angles for the troposphere tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "funkcije/KotnePretvorbe.h"

namespace troptest {

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/troposphere/" + name; }

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a scratch file (name unique to this process) and returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = ::testing::TempDir() + "trop_" + std::to_string(getpid()) + "_" + name;
  std::ofstream out(path, std::ios::binary);
  out << content;
  return path;
}

// A literal text as a regular expression.
inline std::string Lit(const std::string& text) {
  std::string re;
  for (char c : text) {
    if (std::string(".[]{}()*+?^$|\\").find(c) != std::string::npos) re += '\\';
    re += c;
  }
  return re;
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
