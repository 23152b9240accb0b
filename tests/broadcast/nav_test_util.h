#ifndef TESTS_BROADCAST_NAV_TEST_UTIL_H
#define TESTS_BROADCAST_NAV_TEST_UTIL_H

// Helpers of the broadcast-orbit tests: fixture paths, navigation files
// written to the temporary folder, RINEX D19.12 numbers, and the capture of
// the class frames (standard output) inside death tests.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "PROGINC/ProgramError.h"

namespace navtest {

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/broadcast/" + name; }

inline std::string Shared(const std::string& name) { return std::string(SHARED_DATA_DIR) + "/" + name; }

inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

// The file name carries the running test's name: ctest runs the tests of this
// binary in parallel processes, which must not share a file.
inline std::string WriteTempText(const std::string& name, const std::string& text) {
  std::string test = "bnav_";
  if (const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info())
    test += std::string(info->test_suite_name()) + "_" + info->name() + "_";
  for (char& ch : test)
    if (ch == '/') ch = '_';
  const std::string path = testing::TempDir() + test + name;
  std::ofstream out(path, std::ios::binary);
  out << text;
  return path;
}

// Writes the lines, each followed by eol, and returns the path.
inline std::string WriteTemp(const std::string& name, const std::vector<std::string>& lines,
                             const std::string& eol = "\n") {
  std::string text;
  for (const std::string& l : lines) text += l + eol;
  return WriteTempText(name, text);
}

// A value in the RINEX 2 D19.12 form: " 0.123456789012D+03".
inline std::string D19(long double v) {
  if (v == 0.0L) return " 0.000000000000D+00";
  int e = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(v))))) + 1;
  long double m = v / std::pow(10.0L, e);
  char digits[32];
  std::snprintf(digits, sizeof(digits), "%.12Lf", std::fabs(m));
  if (std::string(digits) == "1.000000000000") {  // rounding carried into the next power
    ++e;
    std::snprintf(digits, sizeof(digits), "%.12Lf", std::fabs(m) / 10.0L);
  }
  char out[64];
  std::snprintf(out, sizeof(out), "%c%sD%c%02d", v < 0 ? '-' : ' ', digits, e < 0 ? '-' : '+', std::abs(e));
  return out;
}

// Header line: text in columns 1-60, label from column 61.
inline std::string HeaderLine(const std::string& text, const std::string& label) {
  std::string l = text;
  l.resize(60, ' ');
  return l + label;
}

// Frames of the classes go into the report (standard output) and onto the
// standard error stream, which the death test's pattern sees. Inside a death
// test the report is kept apart.
inline std::ostringstream& CapturedCout() {
  static std::ostringstream s;
  return s;
}

inline void CaptureCoutUntilExit() { std::cout.rdbuf(CapturedCout().rdbuf()); }

// Regular expression that matches the literal text anywhere.
inline std::string Literal(const std::string& text) {
  std::string re;
  for (char ch : text) {
    if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) re += '\\';
    re += ch;
  }
  return re;
}

}  // namespace navtest

#endif
