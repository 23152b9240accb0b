#ifndef TESTS_IONOSPHERE_IONOSPHERETESTUTIL_H
#define TESTS_IONOSPHERE_IONOSPHERETESTUTIL_H

// Fixture paths, scratch files and frame matching for the ionosphere tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace iontest {

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/ionosphere/" + name; }

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a scratch file (name unique to this process) and returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = ::testing::TempDir() + "ion_" + std::to_string(getpid()) + "_" + name;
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

// Frames on the standard output stream are sent to the standard error stream
// inside a death test, where the matcher looks.
inline void CoutToCerr() { std::cout.rdbuf(std::cerr.rdbuf()); }

}  // namespace iontest

#endif
