// The clock of a satellite with a precise orbit when a clock file replaces
// the orbit file's clocks: the clock file's value where it can interpolate or
// where the epoch falls on a node it holds; no clock at all (the record
// unusable) where it holds the satellite but a node is missing or the epoch
// lies in a gap, and outside the clock file's epochs, never the orbit file's
// clock of another product; the orbit file's clock only for a satellite the
// clock file lacks. One warning per satellite.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GNSS/GNSSpClk.h"
#include "GNSS/GNSSpEph.h"
#include "GNSS/mjd.h"
#include "GNSS/xyz.h"
#include "GNSS/xyzt.h"
#include "GNSSf2/SatelliteRange.h"
#include "PROGINC/ProgramError.h"
#include "common/TestText.h"
#include "precise_test_util.h"

using precise_test::Fixture;
using precise_test::ReadLines;
using precise_test::WriteTemp;

namespace {

using Lines = std::vector<std::string>;

// 2013-02-23; the clock excerpt holds 00:00 to 01:30 every 5 min for G01,
// G02, G03 (G27 listed without records), the SP3 excerpt 00:00 to 04:45.
const uint32_t kDay = 56346;
const xyz kRec(-2148744.58, 4426641.16, 4044655.80);  // BJFS

// The clock excerpt without the records that drop() picks.
template <class Drop>
std::string ClockFileWithout(const std::string& name, Drop drop) {
  Lines out;
  for (const std::string& l : ReadLines(Fixture("igs17286_excerpt.clk")))
    if (!(l.compare(0, 3, "AS ") == 0 && drop(l.substr(3, 3), l.substr(8, 16)))) out.push_back(l);
  return WriteTemp(name, out);
}

struct Sources {
  GNSSpEph sp3;
  GNSSpClk clk;
  explicit Sources(const std::string& clockFile) {
    sp3.SetFile(Fixture("igs17286_excerpt.sp3").c_str());
    sp3.ReadFile();
    clk.SetFile(clockFile.c_str());
    clk.ReadFile();
  }
  // The range's clock (s) at t, or no range (false).
  bool Clock(int16_t sat, long double sec, long double& dt, bool withClockFile = true) {
    OrbitSources o;
    o.peph = &sp3;
    o.pclk = withClockFile ? &clk : nullptr;
    o.needClock = true;
    const mjd t(kDay, sec);
    clk.SetEpochIndex(t);
    long double dist = 0;
    xyzt psat;
    const bool ok = SatelliteRange(o, sat, t, kRec, dist, psat);
    dt = psat.GetT();
    return ok;
  }
};

}  // namespace

TEST(ClockSource, ChoiceForEachAnswer) {
  EXPECT_EQ(ChooseClockSource(ClockAnswer::FORMED), ClockSource::CLOCK_FILE);
  EXPECT_EQ(ChooseClockSource(ClockAnswer::NOT_SERVED), ClockSource::NONE);
  EXPECT_EQ(ChooseClockSource(ClockAnswer::NOT_HELD), ClockSource::ORBIT_FILE);
  EXPECT_EQ(ChooseClockSource(ClockAnswer::OUTSIDE_FILE), ClockSource::NONE);
}

// G02 without its 00:40 value, G03 without any value, and no epoch at all
// between 00:55 and 01:15 (a 20-minute gap in a 5-minute file).
TEST(ClockSource, MissingNodeAndGapMakeTheRecordUnusableWithOneWarning) {
  const std::string path = ClockFileWithout("sources.clk", [](const std::string& sat, const std::string& ep) {
    return (sat == "G02" && ep == "2013 02 23 00 40") || sat == "G03" || ep == "2013 02 23 01 00" ||
           ep == "2013 02 23 01 05" || ep == "2013 02 23 01 10";
  });
  Sources s(path);
  Sources full(Fixture("igs17286_excerpt.clk"));
  long double dt = 0, ref = 0, sp3 = 0;

  testing::internal::CaptureStderr();
  // G01 away from the gap: the clock file's value.
  ASSERT_TRUE(s.Clock(1, 1800, dt));
  ASSERT_TRUE(full.Clock(1, 1800, ref));
  EXPECT_EQ(dt, ref);
  // G02 where its window holds the missing node (off the nodes that have a
  // value), G01 and G02 inside the gap: no range, although the orbit file
  // has a clock there.
  for (long double sec : {2250.0L, 2400.0L, 2550.0L}) {
    EXPECT_FALSE(s.Clock(2, sec, dt)) << static_cast<double>(sec);
    EXPECT_TRUE(s.Clock(2, sec, sp3, false));
  }
  for (long double sec : {3400.0L, 3900.0L, 4400.0L}) {
    EXPECT_FALSE(s.Clock(1, sec, dt)) << static_cast<double>(sec);
    EXPECT_FALSE(s.Clock(2, sec, dt)) << static_cast<double>(sec);
  }
  // G02 beyond its missing node, and on the nodes beside it: the clock file
  // again.
  for (long double sec : {1200.0L, 2100.0L, 2700.0L}) {
    ASSERT_TRUE(s.Clock(2, sec, dt)) << static_cast<double>(sec);
    ASSERT_TRUE(full.Clock(2, sec, ref));
    EXPECT_EQ(dt, ref);
  }
  // G03, which the clock file lacks: the orbit file's clock.
  ASSERT_TRUE(s.Clock(3, 1800, dt));
  ASSERT_TRUE(s.Clock(3, 1800, sp3, false));
  EXPECT_EQ(dt, sp3);
  ASSERT_TRUE(s.Clock(3, 2400, dt));
  const std::string err = testing::internal::GetCapturedStderr();

  const std::string file = "PRECISE CLOCK FILE " + path;
  EXPECT_EQ(testutil::Occurrences(err, "CANNOT GIVE THE CLOCK OF SATELLITE"), 2) << err;
  EXPECT_NE(err.find("#### " + std::string(prgutil::PrgName) + ": Warning -> " + file +
                     " CANNOT GIVE THE CLOCK OF SATELLITE G02 AT 2013-02-23 00:37:30.0 (A MISSING VALUE OR A GAP "
                     "LONGER THAN 300 s AROUND IT): ITS RECORDS ARE NOT USED WHERE THE FILE CANNOT GIVE ITS "
                     "CLOCK! ####"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("CANNOT GIVE THE CLOCK OF SATELLITE G01 AT 2013-02-23 00:56:40.0"), std::string::npos) << err;
  EXPECT_EQ(testutil::Occurrences(err, "HAS NO CLOCK IN"), 1) << err;
  EXPECT_NE(err.find("SATELLITE G03 HAS NO CLOCK IN PRECISE CLOCK FILE " + path +
                     ": THE CLOCK OF THE ORBIT FILE IS USED FOR IT!"),
            std::string::npos)
      << err;

  // The file read again reports again.
  s.clk.ReadFile();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.Clock(2, 2400, dt));
  const std::string again = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testutil::Occurrences(again, "CANNOT GIVE THE CLOCK OF SATELLITE G02"), 1) << again;
}

// Outside the clock file's epochs (after 01:30) no clock either: the orbit
// file's clock, of another product, never stands in there. The file itself
// says nothing (the run counts the epochs it leaves out).
TEST(ClockSource, OutsideTheClockFileNoClock) {
  Sources s(Fixture("igs17286_excerpt.clk"));
  long double dt = 0, sp3 = 0;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.Clock(1, 7200, dt));
  ASSERT_TRUE(s.Clock(1, 7200, sp3, false));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
