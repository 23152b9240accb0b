#ifndef TESTS_IONOSPHERE_IONOSPHERETESTUTIL_H
#define TESTS_IONOSPHERE_IONOSPHERETESTUTIL_H

// Fixture paths, scratch files and frame matching for the ionosphere tests.

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/TestText.h"

namespace iontest {

using testutil::ReadAll;
using testutil::Lit;
using testutil::CoutToCerr;

inline std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/ionosphere/" + name; }

// A scratch file unique to this process; returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& content) {
  return testutil::WriteScratch("ion", name, content);
}

}  // namespace iontest

#endif
