#ifndef TESTS_TIDES_TIDESTESTUTIL_H
#define TESTS_TIDES_TIDESTESTUTIL_H

// Fixture paths, scratch files and frame matching for the tide model tests.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/TestText.h"

namespace tidetest {

using testutil::ReadAll;
using testutil::Lit;
using testutil::Exists;

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/tides/" + name; }

inline std::string Shared(const std::string& name) { return std::string(SHARED_DATA_DIR) + "/" + name; }

// A scratch file unique to this process; returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& content) {
  return testutil::WriteScratch("tides", name, content);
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
