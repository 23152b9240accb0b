/*
 * Checks SatCRX, which reads a satellite problem file (a header, then a data block of entries).
 * Each entry holds a satellite, a problem type, an action and a FROM/TO epoch interval. SetFile,
 * then ReadFile, must come before GetNSat, sat, TypAct, eph or GetSatelliteProblem.
 * GetSatelliteProblem gives the problem and action of the entry whose interval holds an epoch, or
 * 0 and 0 if there is none. A missing, empty or damaged file ends the run with exit code 1 and an
 * error frame on stderr.
 */
#include "GNSS/SatCRX.h"

#include <gtest/gtest.h>

#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "stationfiles/StationFilesTestUtil.h"

using sftest::ErrorFrame;
using sftest::Fixture;
using sftest::WriteTemp;

namespace {

// ymdhms takes its fields as uint16_t, so the ints are cast before conversion to mjd.
mjd Epoch(int y, int mo, int d, int h, int mi, long double s) {
  return ymdhms2mjd(ymdhms(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                           static_cast<uint16_t>(h), static_cast<uint16_t>(mi), s));
}

std::string Header() {
  return sftest::ReadAll(Fixture("satcrx_header.txt"));
}

}  // namespace

TEST(SatCRX, ReadsEntriesOfTheDataBlock) {
  SatCRX s;
  s.SetFile(Fixture("satcrx.txt").c_str());
  s.ReadFile();
  // The line with column 14 = 7 is skipped; the entry after the blank line
  // lies behind the end of the data block.
  ASSERT_EQ(s.GetNSat(), 3);
  EXPECT_EQ(s.sat(0), 5);
  EXPECT_EQ(s.TypAct(0, SatCRX::PROBLEM), scrxns::BAD_PHASE_CODE);
  EXPECT_EQ(s.TypAct(0, SatCRX::ACTION), 1);
  // The eph values are compared with == to the epochs built by Epoch, so the reader must reproduce
  // them exactly.
  EXPECT_TRUE(s.eph(0, SatCRX::FROM) == Epoch(2010, 7, 1, 1, 0, 0));
  EXPECT_TRUE(s.eph(0, SatCRX::TO) == Epoch(2010, 7, 1, 2, 0, 0));
  // A 60-character line has an open interval although a TO year starts at 53.
  EXPECT_EQ(s.sat(1), 107);
  EXPECT_TRUE(s.eph(1, SatCRX::TO) == Epoch(2099, 12, 31, 23, 59, 59));
  EXPECT_EQ(s.TypAct(2, SatCRX::PROBLEM), scrxns::BAD_CODE);

  // Each row asks for one satellite and epoch. When intervals overlap, the first entry in file
  // order answers. An interval's end epoch still counts as inside it.
  struct Row {
    const char* what;
    int16_t sat;
    mjd epoch;
    int16_t problem, action;
  } rows[] = {
      {"overlap: first entry in file order", 5, Epoch(2010, 7, 1, 1, 45, 0), 3, 1},
      {"interval end is inside", 5, Epoch(2010, 7, 1, 2, 0, 0), 3, 1},
      {"second entry of the satellite", 5, Epoch(2010, 7, 1, 3, 0, 0), 2, 1},
      {"open interval", 107, Epoch(2050, 1, 1, 0, 0, 0), 1, 0},
      {"no problem", 5, Epoch(2010, 7, 1, 12, 0, 1), 0, 0},
      {"entry after the block end", 12, Epoch(2010, 7, 1, 6, 0, 0), 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Both outputs start at -1, so the rows with a 0 result show that the call wrote them.
    int16_t problem = -1, action = -1;
    s.GetSatelliteProblem(r.sat, r.epoch, problem, action);
    EXPECT_EQ(problem, r.problem);
    EXPECT_EQ(action, r.action);
  }
}

TEST(SatCRX, HeaderOnlyFileHasNoEntries) {
  SatCRX s;
  s.SetFile(Fixture("satcrx_header.txt").c_str());
  s.ReadFile();
  EXPECT_EQ(s.GetNSat(), 0);
}

TEST(SatCRXDeathTest, DamagedFilesEndRunWithFrame) {
  SatCRX missing;
  // For SatCRX, SetFile already checks that the file exists; the missing file does not wait for
  // ReadFile.
  EXPECT_EXIT(missing.SetFile("/nonexistent/satcrx.txt"), ::testing::ExitedWithCode(1),
              ErrorFrame("SATELLITE PROBLEM FILE DOES NOT EXIST [/nonexistent/satcrx.txt]!"));

  // A valid entry. Its first 45 characters end after the FROM hour, and its first 53 stop just
  // before the TO date.
  const std::string entry = "   5          3      1          2010 07 01 01 00 00  2010 07 01 02 00 00\n";
  struct Row {
    const char* name;
    std::string content;
    std::string frame;
  } rows[] = {
      {"empty", "", ErrorFrame("SATELLITE PROBLEM FILE IS EMPTY")},
      {"cut header", "SATELLITE PROBLEMS\n----\n\n", ErrorFrame("SATELLITE PROBLEM FILE HAS AN INCOMPLETE HEADER")},
      {"truncated entry", Header() + entry.substr(0, 45) + "\n",
       ErrorFrame("SATELLITE PROBLEM FILE - LINE 7 IS NOT A VALID ENTRY")},
      {"garbage satellite", Header() + "  xx          3      1          2010 07 01 01 00 00\n",
       ErrorFrame("SATELLITE PROBLEM FILE - LINE 7 IS NOT A VALID ENTRY")},
      {"garbage TO date", Header() + entry.substr(0, 53) + "2010 07 01 02 0x 00\n",
       ErrorFrame("SATELLITE PROBLEM FILE - LINE 7 IS NOT A VALID ENTRY")},
      {"over-long line", Header() + entry + sftest::LongLine(700),
       ErrorFrame("SATELLITE PROBLEM FILE - LINE 8 LONGER THAN 511 CHARACTERS")},
      // A date the calendar refuses is a damaged entry of its line.
      {"day 32", Header() + "   5          3      1          2010 07 32 01 00 00\n",
       ErrorFrame("SATELLITE PROBLEM FILE - LINE 7 IS NOT A VALID ENTRY")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row writes its own scratch file, named after the row.
    const std::string path = WriteTemp(std::string("crx_") + r.name, r.content);
    SatCRX s;
    s.SetFile(path.c_str());
    // The comma expression runs CoutToCerr in the death-test child before ReadFile, so the frame
    // can be matched on stderr.
    EXPECT_EXIT((sftest::CoutToCerr(), s.ReadFile()), ::testing::ExitedWithCode(1), r.frame);
  }

  // A zero byte opening the first entry: the line's text would end before
  // it, the entry and every exclusion after it lost without a word.
  const std::string path = WriteTemp("crx_nul", Header() + std::string("\0", 1) + entry.substr(1) + entry);
  SatCRX nul;
  nul.SetFile(path.c_str());
  EXPECT_EXIT((sftest::CoutToCerr(), nul.ReadFile()), ::testing::ExitedWithCode(1),
              ErrorFrame("FILE " + path + " - LINE HOLDS A NUL BYTE (LINE 7)"));
}
