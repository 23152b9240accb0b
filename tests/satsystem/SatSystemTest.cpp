// The one classifier of satellite numbers.

#include <gtest/gtest.h>

#include <cstdint>

#include "GNSS/SatSystem.h"

TEST(SatSystem, ClassifiesEveryBoundary) {
  struct Row {
    int32_t sat;
    int32_t index;
    bool used;  // kept by the observation readers
    char letter;
    int32_t inSystem;
  };
  // The numbering: GPS PRN, 100 + GLONASS slot, 200 + Galileo PRN.
  const Row rows[] = {
      {0, -1, false, 'G', 0},     {1, satsys::kGPS, true, 'G', 1},     {99, satsys::kGPS, true, 'G', 99},
      {100, -1, false, 'R', 0},   {101, satsys::kGLN, true, 'R', 1},   {132, satsys::kGLN, true, 'R', 32},
      {133, satsys::kGLN, false, 'R', 33}, {199, satsys::kGLN, false, 'R', 99}, {200, -1, false, 'E', 0},
      {201, satsys::kGAL, true, 'E', 1},   {299, satsys::kGAL, true, 'E', 99},  {300, -1, false, 'E', 100},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sat);
    EXPECT_EQ(satsys::Index(r.sat), r.index);
    EXPECT_EQ(satsys::IsGPS(r.sat), r.index == satsys::kGPS);
    EXPECT_EQ(satsys::IsGLN(r.sat), r.index == satsys::kGLN);
    EXPECT_EQ(satsys::IsGAL(r.sat), r.index == satsys::kGAL);
    EXPECT_EQ(satsys::IsUsed(r.sat), r.used);
    EXPECT_EQ(satsys::Letter(r.sat), r.letter);
    EXPECT_EQ(satsys::InSystem(r.sat), r.inSystem);
  }
}

TEST(SatSystem, LabelsAndSelection) {
  // A system's label is the number below its first satellite and prints as
  // that system with number 0.
  for (int32_t sys = 0; sys < satsys::kNSys; ++sys) {
    SCOPED_TRACE(sys);
    const int32_t label = satsys::Label(sys);
    EXPECT_EQ(satsys::Index(label + 1), sys);
    EXPECT_EQ(satsys::Letter(label), satsys::Letter(label + 1));
    EXPECT_EQ(satsys::InSystem(label), 0);
  }
  EXPECT_NE(satsys::Label(satsys::Index(300)), satsys::Label(satsys::kGAL));
  EXPECT_TRUE(satsys::Selected(5, true, false, false));
  EXPECT_FALSE(satsys::Selected(105, true, false, true));
  EXPECT_TRUE(satsys::Selected(205, false, false, true));
  EXPECT_FALSE(satsys::Selected(300, true, true, true));
}
