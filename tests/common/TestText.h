#ifndef TESTS_COMMON_TESTTEXT_H
#define TESTS_COMMON_TESTTEXT_H

// Small text and file helpers shared by the test modules: whole files,
// scratch files unique to the process, regular-expression literals and the
// stream switch that lets a death test see frames written to std::cout.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace testutil {

inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a scratch file named prefix_<pid>_name in the test temporary folder
// and returns its path; the process id keeps parallel test runs apart.
inline std::string WriteScratch(const std::string& prefix, const std::string& name, const std::string& content) {
  const std::string path = ::testing::TempDir() + prefix + "_" + std::to_string(getpid()) + "_" + name;
  std::ofstream out(path, std::ios::binary);
  out << content;
  return path;
}

// How many times part stands in text (overlapping places counted).
inline int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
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

}  // namespace testutil

#endif
