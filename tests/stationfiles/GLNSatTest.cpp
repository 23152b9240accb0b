#include "GNSS/GLNSat.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "stationfiles/StationFilesTestUtil.h"

using sftest::ErrorFrame;
using sftest::Fixture;
using sftest::WriteTemp;

namespace {

mjd Epoch(int y, int mo, int d, int h, int mi, long double s) {
  return ymdhms2mjd(ymdhms(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                           static_cast<uint16_t>(h), static_cast<uint16_t>(mi), s));
}

}  // namespace

TEST(GLNSat, LooksUpChannelsByIntervalInFileOrder) {
  GLNSat g;
  g.SetFile(Fixture("glnsat.txt").c_str());
  g.ReadFile();
  // Comment lines ("#", a leading blank) and the empty line are no entries.
  EXPECT_EQ(g.GetNSat(), 4);

  const mjd from3 = Epoch(2010, 3, 1, 12, 0, 0);
  struct Row {
    const char* what;
    int16_t sat;
    mjd epoch;
    long double channel;
    bool found;
  } rows[] = {
      {"open interval, years later", 101, Epoch(2015, 5, 5, 5, 5, 5), 1, true},
      {"open interval, last second", 101, Epoch(2099, 12, 31, 23, 59, 59), 1, true},
      {"open interval ends in 2099", 101, Epoch(2100, 1, 1, 0, 0, 0), 0, false},
      {"before FROM", 101, Epoch(2009, 12, 31, 23, 59, 59), 0, false},
      {"first of two intervals", 102, Epoch(2010, 3, 1, 0, 0, 0), -4, true},
      {"shared epoch: first entry wins", 102, Epoch(2010, 6, 1, 0, 0, 0), -4, true},
      {"second interval", 102, Epoch(2010, 6, 1, 0, 0, 1), 5, true},
      {"5e-15 s before FROM is inside", 103, mjd(from3.GetMJDay(), 43200.0L - 5e-15L), -7, true},
      {"2e-14 s before FROM is outside", 103, mjd(from3.GetMJDay(), 43200.0L - 2e-14L), 0, false},
      {"after TO", 103, Epoch(2010, 4, 1, 0, 0, 0), 0, false},
      {"satellite not listed", 104, Epoch(2010, 3, 1, 0, 0, 0), 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(g.GetFreqNum(r.sat, r.epoch), r.channel);
    EXPECT_EQ(g.GetIsGLNSat(), r.found);
  }
}

TEST(GLNSat, CommentsOnlyFileHasNoEntries) {
  GLNSat g;
  g.SetFile(Fixture("glnsat_comments.txt").c_str());
  g.ReadFile();
  EXPECT_EQ(g.GetNSat(), 0);
  EXPECT_EQ(g.GetFreqNum(101, Epoch(2010, 1, 1, 0, 0, 0)), 0.0L);
  EXPECT_FALSE(g.GetIsGLNSat());
}

TEST(GLNSatDeathTest, MissingFileEndsRun) {
  GLNSat g;
  EXPECT_EXIT(g.SetFile("/nonexistent/glnsat.txt"), ::testing::ExitedWithCode(1),
              ErrorFrame("GLONASS FREQUENCY CHANNEL FILE DOES NOT EXIST!"));
  const std::string path = WriteTemp("gln_vanished.txt", "R01\n");
  g.SetFile(path.c_str());
  std::remove(path.c_str());
  EXPECT_EXIT(g.ReadFile(), ::testing::ExitedWithCode(1),
              ErrorFrame("GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED!"));
}

TEST(GLNSatDeathTest, DamagedFilesEndRunWithFrame) {
  const std::string good = "R01       2010 01 01 00 00  0.0                      1\n";
  struct Row {
    const char* name;
    std::string content;
    std::string frame;
  } rows[] = {
      {"empty", "", ErrorFrame("GLONASS FREQUENCY CHANNEL FILE IS EMPTY")},
      {"truncated before the channel", good + good.substr(0, 40) + "\n",
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 2 IS NOT A VALID ENTRY")},
      {"garbage line", good + "Rxx this is not an entry at all\n",
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 2 IS NOT A VALID ENTRY")},
      {"garbage channel", "R01       2010 01 01 00 00  0.0                    one\n",
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1 IS NOT A VALID ENTRY")},
      {"slot out of range", "R00       2010 01 01 00 00  0.0                      1\n",
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1 IS NOT A VALID ENTRY")},
      {"over-long line", good + sftest::LongLine(600),
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 2 LONGER THAN 511 CHARACTERS")},
      {"month 13", "R01       2010 13 01 00 00  0.0                      1\n",
       sftest::Lit("**** ymdhms: Error -> MONTH not valid ****")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = WriteTemp(std::string("gln_") + r.name, r.content);
    GLNSat g;
    g.SetFile(path.c_str());
    EXPECT_EXIT((sftest::CoutToCerr(), g.ReadFile()), ::testing::ExitedWithCode(1), r.frame);
  }
}
