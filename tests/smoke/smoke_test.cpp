#include <gtest/gtest.h>

// Keeps the test tree buildable before the modules land.
TEST(Smoke, BuildsAndRuns) { EXPECT_EQ(2 + 2, 4); }
