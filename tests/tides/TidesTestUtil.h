#ifndef TESTS_TIDES_TIDESTESTUTIL_H
#define TESTS_TIDES_TIDESTESTUTIL_H

// Fixture paths, scratch files and frame matching for the tide model tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace tidetest {

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/tides/" + name; }

inline std::string Shared(const std::string& name) { return std::string(SHARED_DATA_DIR) + "/" + name; }

inline bool Exists(const std::string& path) { return std::ifstream(path).good(); }

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes a scratch file (name unique to this process) and returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = ::testing::TempDir() + "tides_" + std::to_string(getpid()) + "_" + name;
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

inline std::string ErrorFrame(const std::string& msg) { return Lit("Error -> " + msg + " ****"); }

inline std::string WarningText(const std::string& msg) { return "Warning -> " + msg + " ####"; }

inline std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace tidetest

#endif
