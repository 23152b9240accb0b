#ifndef TESTS_KOLMIR_UNWRITABLEFILE_H
#define TESTS_KOLMIR_UNWRITABLEFILE_H

// A result file path that cannot be created, and the warning that must name
// it, for the steps that write Kolmir's result files.

#include <gtest/gtest.h>

#include <string>

#include "MurdelC.h"

namespace kolmirtest {

// One result file: the name its warning gives it, and the step run with the
// file named path.
struct UnwritableCase {
  const char* what;
  void (*run)(MurdelC& gc, const std::string& path);
};

inline std::string UnwritablePath() { return ::testing::TempDir() + "no-such-dir/out.txt"; }

inline void ExpectNamedWarning(const std::string& err, const UnwritableCase& c) {
  EXPECT_NE(err.find(std::string(c.what) + " CAN NOT BE OPENED [" + UnwritablePath() + "]"), std::string::npos)
      << err;
}

}  // namespace kolmirtest

#endif
