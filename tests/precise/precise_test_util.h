#ifndef TESTS_PRECISE_PRECISE_TEST_UTIL_H
#define TESTS_PRECISE_PRECISE_TEST_UTIL_H

// Small helpers of the precise-orbit, clock and coordinate tests: fixture
// paths, and variants of a text file written to the test's temporary folder.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace precise_test {

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/precise/" + name; }

inline std::string Shared(const std::string& name) { return std::string(SHARED_DATA_DIR) + "/" + name; }

inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

// Writes the lines (each with a line end) to a file of the temporary folder
// and returns its path.
inline std::string WriteTemp(const std::string& name, const std::vector<std::string>& lines) {
  const std::string path = testing::TempDir() + "precise_" + name;
  std::ofstream out(path, std::ios::binary);
  for (const std::string& l : lines) out << l << '\n';
  return path;
}

inline std::string WriteTempText(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + "precise_" + name;
  std::ofstream out(path, std::ios::binary);
  out << text;
  return path;
}

}  // namespace precise_test

#endif
