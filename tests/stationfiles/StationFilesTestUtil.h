#ifndef TESTS_STATIONFILES_STATIONFILESTESTUTIL_H
#define TESTS_STATIONFILES_STATIONFILESTESTUTIL_H

// Fixture paths, scratch files and frame matching for the tests of the small
// station and satellite file readers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace sftest {

inline std::string Fixture(const std::string& name) {
  return std::string(TEST_DATA_DIR) + "/stationfiles/" + name;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a scratch file (name unique to this process) and returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = ::testing::TempDir() + "sf_" + std::to_string(getpid()) + "_" + name;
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

// The error frame of ProgramError for the running program and a message.
inline std::string ErrorFrame(const std::string& msg) { return Lit("Error -> " + msg); }

// Frames that go to the standard output stream (class and matrix frames) are
// sent to the standard error stream inside a death test, where the matcher
// looks.
inline void CoutToCerr() { std::cout.rdbuf(std::cerr.rdbuf()); }

// A line of n characters that holds no number.
inline std::string LongLine(std::size_t n) { return std::string(n, 'x') + "\n"; }

}  // namespace sftest

#endif
