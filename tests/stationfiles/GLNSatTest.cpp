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
  // What a warning names for a satellite without a channel: listed at all,
  // and the epochs the entries cover (open to the end of 2099).
  EXPECT_TRUE(g.Lists(103));
  EXPECT_FALSE(g.Lists(104));
  mjd from, to;
  ASSERT_TRUE(g.Span(from, to));
  EXPECT_TRUE(from == Epoch(2010, 1, 1, 0, 0, 0));
  EXPECT_TRUE(to == Epoch(2099, 12, 31, 23, 59, 59));
}

TEST(GLNSat, CommentsOnlyFileHasNoEntries) {
  GLNSat g;
  g.SetFile(Fixture("glnsat_comments.txt").c_str());
  g.ReadFile();
  EXPECT_EQ(g.GetNSat(), 0);
  EXPECT_EQ(g.GetFreqNum(101, Epoch(2010, 1, 1, 0, 0, 0)), 0.0L);
  EXPECT_FALSE(g.GetIsGLNSat());
  mjd from, to;
  EXPECT_FALSE(g.Span(from, to));
}

TEST(GLNSatDeathTest, MissingFileEndsRun) {
  GLNSat g;
  EXPECT_EXIT(g.SetFile("/nonexistent/glnsat.txt"), ::testing::ExitedWithCode(1),
              ErrorFrame("GLONASS FREQUENCY CHANNEL FILE DOES NOT EXIST [/nonexistent/glnsat.txt]!"));
  const std::string path = WriteTemp("gln_vanished.txt", "R01\n");
  g.SetFile(path.c_str());
  std::remove(path.c_str());
  EXPECT_EXIT(g.ReadFile(), ::testing::ExitedWithCode(1),
              ErrorFrame("GLONASS FREQUENCY CHANNEL FILE CAN NOT BE OPENED [" + path + "]!"));
}

TEST(GLNSatDeathTest, DamagedFilesEndRunWithFrame) {
  const std::string good = "R01       2010 01 01 00 00  0.0                      1\n";
  // An entry of slot 1 with the channel text v from column 51.
  const auto Entry = [](const std::string& v) {
    return "R01       2010 01 01 00 00  0.0" + std::string(20, ' ') + v + "\n";
  };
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
      // The strict number grammar: no hexadecimal, infinite or overflowing
      // channel.
      {"hexadecimal channel", Entry("0x1p1"),
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1 IS NOT A VALID ENTRY")},
      {"infinite channel", Entry("inf"), ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1 IS NOT A VALID ENTRY")},
      {"overflowing channel", Entry("1e999"),
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1 IS NOT A VALID ENTRY")},
      // A channel is a whole number from -7 to +13.
      {"channel 99", good + Entry("99"),
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 2: CHANNEL 99 IS NOT A WHOLE NUMBER FROM -7 TO +13")},
      {"channel 14", Entry("14.0"),
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1: CHANNEL 14 IS NOT A WHOLE NUMBER FROM -7 TO +13")},
      {"channel -8", Entry("-8"),
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1: CHANNEL -8 IS NOT A WHOLE NUMBER FROM -7 TO +13")},
      {"channel 2.5", Entry("2.5"),
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1: CHANNEL 2.5 IS NOT A WHOLE NUMBER FROM -7 TO +13")},
      // A date the calendar refuses is a damaged entry of its line.
      {"month 13", good + "R02       2010 13 01 00 00  0.0                      1\n",
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 2 IS NOT A VALID ENTRY")},
      {"February 30 in TO", "R01       2010 01 01 00 00  0.02010 02 30 00 00   0  1\n",
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1 IS NOT A VALID ENTRY")},
      {"hour 25", "R01       2010 01 01 25 00  0.0                      1\n",
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1 IS NOT A VALID ENTRY")},
      {"year 1900", "R01       1900 01 01 00 00  0.0                      1\n",
       ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - LINE 1 IS NOT A VALID ENTRY")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = WriteTemp(std::string("gln_") + r.name, r.content);
    GLNSat g;
    g.SetFile(path.c_str());
    // The frame names the file (after the line's fault).
    EXPECT_EXIT((sftest::CoutToCerr(), g.ReadFile()), ::testing::ExitedWithCode(1),
                r.frame + (r.content.empty() ? "" : ".*" + sftest::Lit("[" + path + "]!")));
  }
}

// A slot listed twice with both entries valid at the epoch asked for and
// different channels has two channels there: the lookup ends the run naming
// both lines, whichever of the slot's entries that hold the epoch the two
// are. Entries that agree on the channel, that only touch at a boundary
// epoch, or a slot's entries for other epochs are no conflict.
TEST(GLNSatDeathTest, SlotWithTwoChannelsAtTheEpochEndsRun) {
  const std::string open4 = "R05       2019 01 01 00 00  0.0                      4\n";
  const std::string open6 = "R05       2019 01 01 00 00  0.0                      6\n";
  const std::string june4 = "R05       2019 01 01 00 00  0.02019 06 01 00 00   0  4\n";
  const std::string fromJune6 = "R05       2019 06 01 00 00  0.0                      6\n";
  const std::string other = "R06       2019 01 01 00 00  0.0                     -4\n";
  const mjd march = Epoch(2019, 3, 1, 0, 0, 0), june = Epoch(2019, 6, 1, 0, 0, 0);
  struct Row {
    const char* name;
    std::string content;
    mjd epoch;
    std::string conflict;  // empty: the channel below is taken
    long double channel;
  } rows[] = {
      {"channels 4 and 6", open4 + "# comment\n" + other + open6, march,
       "LINES 1 AND 4 BOTH GIVE R05 A CHANNEL AT 2019-03-01 00:00:00.0 (4 AND 6)", 0},
      {"the same channel twice", open4 + open4, march, "", 4},
      {"overlapping entries with the same channel", open4 + "R05       2019 02 01 00 00  0.0                      4\n",
       march, "", 4},
      {"the same channel twice, then another", open4 + open4 + open6, march,
       "LINES 1 AND 3 BOTH GIVE R05 A CHANNEL AT 2019-03-01 00:00:00.0 (4 AND 6)", 0},
      {"nested interval", open6 + june4, march,
       "LINES 1 AND 2 BOTH GIVE R05 A CHANNEL AT 2019-03-01 00:00:00.0 (6 AND 4)", 0},
      {"touching at the epoch", june4 + fromJune6, june, "", 4},
      {"touching, listed the other way", fromJune6 + june4, june, "", 6},
      // The entry that serves only touches the epoch: the two after it are
      // compared with each other as well.
      {"touching, then two that conflict",
       june4 + fromJune6 + "R05       2019 06 01 00 00  0.0                      7\n", june,
       "LINES 2 AND 3 BOTH GIVE R05 A CHANNEL AT 2019-06-01 00:00:00.0 (6 AND 7)", 0},
      {"touching, then two that agree", june4 + fromJune6 + fromJune6, june, "", 4},
      {"second entry for other epochs", june4 + fromJune6, march, "", 4},
      {"overlap after the epoch", june4 + "R05       2019 05 01 00 00  0.0                      6\n", march, "", 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = WriteTemp(std::string("gln_twice_") + std::to_string(&r - rows), r.content);
    GLNSat g;
    g.SetFile(path.c_str());
    g.ReadFile();
    if (r.conflict.empty()) {
      EXPECT_EQ(g.GetFreqNum(105, r.epoch), r.channel);
      EXPECT_TRUE(g.GetIsGLNSat());
    } else {
      EXPECT_EXIT((sftest::CoutToCerr(), g.GetFreqNum(105, r.epoch)), ::testing::ExitedWithCode(1),
                  ErrorFrame("GLONASS FREQUENCY CHANNEL FILE - " + r.conflict + " [" + path + "]!"));
    }
  }
}
