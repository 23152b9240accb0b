#include "GNSS/ClkErr.h"

#include <gtest/gtest.h>

#include <vector>

#include "stationfiles/StationFilesTestUtil.h"

using sftest::ErrorFrame;
using sftest::Fixture;
using sftest::WriteTemp;

TEST(ClkErr, ReadsEpochsAndSkipsTheEmptyLastLine) {
  ClkErr c;
  c.SetFile(Fixture("clkerr.txt").c_str());
  c.ReadFile();
  EXPECT_EQ(c.GetRefSystem(), 'G');
  // The file ends with an empty line, which is no epoch.
  ASSERT_EQ(c.GetNEpoch(), 3);
  EXPECT_DOUBLE_EQ(static_cast<double>(c.GetClkErr(0)), -12.345678e-6);
  EXPECT_DOUBLE_EQ(static_cast<double>(c.GetClkErr(2)), 0.5e-6);
  EXPECT_TRUE(c.GetMJD(1) == mjd(55272, 30.0L));

  EXPECT_EQ(c.FindEpoch(mjd(55272, 60.0004L), 1e-3L), 2);
  EXPECT_EQ(c.FindEpoch(mjd(55272, 0.0L), 1e-3L, 2), 0);
  EXPECT_EQ(c.FindEpoch(mjd(55272, 45.0L), 1e-3L), -1);
}

// The file holds 0, 30 and 60 s: each observation epoch gets the file's
// epoch at its time, and -1 where the file has none (an epoch the writing
// run did not estimate).
TEST(ClkErr, EpochIndicesMatchByTime) {
  ClkErr c;
  c.SetFile(Fixture("clkerr.txt").c_str());
  c.ReadFile();
  const struct {
    const char* name;
    std::vector<long double> seconds;
    std::vector<int32_t> expected;
  } rows[] = {
      {"the same epochs", {0, 30, 60}, {0, 1, 2}},
      {"an epoch between the file's", {0, 15, 30, 45, 60}, {0, -1, 1, -1, 2}},
      {"epochs beyond the file's span", {0, 30, 60, 90, 120}, {0, 1, 2, -1, -1}},
      {"within the millisecond", {0.0009L, 29.9991L}, {0, 1}},
      {"none of them", {300, 330}, {-1, -1}},
      {"epochs before the file's", {-60, -30, 0, 30}, {-1, -1, 0, 1}},
      {"another day", {86400, 86430, 86460}, {-1, -1, -1}},
      // Epochs out of time order keep their own answers.
      {"out of time order", {60, 0, 45, 30}, {2, 0, -1, 1}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<mjd> epochs;
    for (long double s : r.seconds) {
      mjd t(55272, 0.0L);
      t += s;
      epochs.push_back(t);
    }
    EXPECT_EQ(c.EpochIndices(epochs, 1e-3L), r.expected);
  }
}

TEST(ClkErr, HeaderOnlyFileHasNoEpochs) {
  ClkErr c;
  c.SetFile(Fixture("clkerr_header.txt").c_str());
  c.ReadFile();
  EXPECT_EQ(c.GetNEpoch(), 0);
  EXPECT_EQ(c.FindEpoch(mjd(55272, 0.0L), 1e-3L), -1);
}

TEST(ClkErr, ClockErrorJustUnderADayIsTaken) {
  ClkErr c;
  c.SetFile(WriteTemp("clk_large.txt", "CLOCK ERROR FILE: X\nCLOCK REF. SYS. : G\n55272  0.000  -86399e6\n").c_str());
  c.ReadFile();
  ASSERT_EQ(c.GetNEpoch(), 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(c.GetClkErr(0)), -86399.0);
}

TEST(ClkErr, RoundedEpochAtEndOfDayCarriesIntoNextDay) {
  ClkErr c;
  c.SetFile(WriteTemp("clk_midnight.txt", "CLOCK ERROR FILE: X\nCLOCK REF. SYS. : G\n55272  86400.000  1.0\n").c_str());
  c.ReadFile();
  ASSERT_EQ(c.GetNEpoch(), 1);
  EXPECT_TRUE(c.GetMJD(0) == mjd(55273, 0.0L));
}

TEST(ClkErrDeathTest, DamagedFilesEndRunWithFrame) {
  const std::string head = "CLOCK ERROR FILE: EBRE0770.10o\nCLOCK REF. SYS. : G\n";
  // The header frames name the file after the text of the check.
  const std::string line1 = "Line 1 of clock file is not >CLOCK ERROR FILE:< line [";
  struct Row {
    const char* name;
    std::string content;
    std::string frame;  // the file's path follows it, but for the header frames
  } rows[] = {
      {"empty", "", ErrorFrame(line1)},
      {"first line only", "CLOCK ERROR FILE: X\n",
       ErrorFrame("Line 2 of clock file is not >CLOCK REF. SYS. :< line [")},
      {"garbage header", "this is no clock file\n", ErrorFrame(line1)},
      {"truncated epoch", head + "55272      0.000     -12.3\n55272     30.000\n",
       ErrorFrame("RECEIVER CLOCK FILE - LINE 4 IS NOT AN EPOCH LINE")},
      {"garbage epoch", head + "55272   thirty    -12.3\n",
       ErrorFrame("RECEIVER CLOCK FILE - LINE 3 IS NOT AN EPOCH LINE")},
      {"second beyond the day", head + "55272  86500.0  1.0\n",
       ErrorFrame("RECEIVER CLOCK FILE - LINE 3 IS NOT AN EPOCH LINE")},
      // Every field in the decimal form of the product files: no hexadecimal
      // form, no value beyond the double range.
      {"hexadecimal clock", head + "55272      0.000    0x1p-5\n",
       ErrorFrame("RECEIVER CLOCK FILE - LINE 3 IS NOT AN EPOCH LINE")},
      {"overflowing clock", head + "55272      0.000     1e999\n",
       ErrorFrame("RECEIVER CLOCK FILE - LINE 3 IS NOT AN EPOCH LINE")},
      // A value that would move the reception epoch by a day or more (and
      // out of every date at 1e300 us).
      {"clock of a day", head + "55272      0.000     -12.3\n55272     30.000   86400e6\n",
       ErrorFrame("RECEIVER CLOCK FILE - LINE 4: CLOCK ERROR OF A DAY OR MORE")},
      {"absurd clock", head + "55272      0.000     1e300\n",
       ErrorFrame("RECEIVER CLOCK FILE - LINE 3: CLOCK ERROR OF A DAY OR MORE")},
      {"hexadecimal second", head + "55272   0x1e    -12.3\n",
       ErrorFrame("RECEIVER CLOCK FILE - LINE 3 IS NOT AN EPOCH LINE")},
      {"hexadecimal day", head + "0xd768      0.000     -12.3\n",
       ErrorFrame("RECEIVER CLOCK FILE - LINE 3 IS NOT AN EPOCH LINE")},
      {"over-long line", head + sftest::LongLine(100),
       ErrorFrame("RECEIVER CLOCK FILE - LINE 3 LONGER THAN 99 CHARACTERS")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ClkErr c;
    const std::string path = WriteTemp(std::string("clk_") + r.name, r.content);
    c.SetFile(path.c_str());
    EXPECT_EXIT(c.ReadFile(), ::testing::ExitedWithCode(1), r.frame + ".*" + sftest::Lit(path + "]!"));
  }
  ClkErr missing;
  missing.SetFile("/nonexistent/clk.txt");
  EXPECT_EXIT(missing.ReadFile(), ::testing::ExitedWithCode(1), ErrorFrame(line1 + "/nonexistent/clk.txt]!"));

  // The epoch index stays bounds-tested.
  ClkErr c;
  c.SetFile(Fixture("clkerr.txt").c_str());
  c.ReadFile();
  EXPECT_EXIT((sftest::CoutToCerr(), c.GetClkErr(3)), ::testing::ExitedWithCode(1),
              sftest::Lit("Matrix index not in range:"));
}
