#ifndef TESTS_STATIONFILES_STATIONFILESTESTUTIL_H
#define TESTS_STATIONFILES_STATIONFILESTESTUTIL_H

// Fixture paths, scratch files and frame matching for the tests of the small
// station and satellite file readers.

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/TestText.h"

namespace sftest {

using testutil::ReadAll;
using testutil::Lit;
using testutil::CoutToCerr;

inline std::string Fixture(const std::string& name) {
  return std::string(TEST_DATA_DIR) + "/stationfiles/" + name;
}

// A scratch file unique to this process; returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& content) {
  return testutil::WriteScratch("sf", name, content);
}

// The error frame of ProgramError for the running program and a message.
inline std::string ErrorFrame(const std::string& msg) { return Lit("Error -> " + msg); }

// A line of n characters that holds no number.
inline std::string LongLine(std::size_t n) { return std::string(n, 'x') + "\n"; }

}  // namespace sftest

#endif
