// teqc compact multipath file: a hand-written COMPACT2 file read with every
// value checked, the layouts a writer may vary (CR LF, empty lines, trailing
// blanks dropped), and damaged files refused with the reader's frame.

#include "teqc/CompactTEQC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestText.h"

namespace {

using testutil::Lit;

// Checked-in fixtures are found under TEST_DATA_DIR/teqc, and the reader is given such a path as a
// C string.
std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/teqc/" + name; }

// Generated layouts go to the teqc scratch area. The returned path is the one the reader later
// names in its error frames, so frames are built from this path and not from name.
std::string WriteTemp(const std::string& name, const std::string& content) {
  return testutil::WriteScratch("teqc", name, content);
}

// The frame of a damage the reader names by file and line.
std::string FileFrame(const std::string& path, const std::string& what, int line) {
  return Lit("Error -> TEQC COMPACT FILE " + path + " - " + what + (line > 0 ? " (LINE " + std::to_string(line) + ")" : ""));
}

const std::string kHead =
    "COMPACT2\n"
    "T_SAMP    30.000\n"
    "START_TIME_MJD 55272.25000000000\n";
// A count of 4 is followed by the identifiers. The tests expect G01, G05, R07 and E11 to be read
// as satellites 1, 5, 107 and 211.
const std::string kList = "  4 G01 G05 R07 E11\n";
// Four values in fixed-width fields, ending in a blank. Some layouts cut off the last one or two
// characters, dropping the line end alone or the blank as well.
const std::string kValues = "   -0.412    0.233      1.104    -0.050 \n";

// Start of the fixture: MJD 55272 + 0.25 d.
const mjd kStart(55272, 21600.0L);

}  // namespace

TEST(CompactTEQC, ReadsHandWrittenFile) {
  CompactTEQC c;
  c.SetFile(Fixture("mp1_excerpt.mp1").c_str());
  c.ReadFile();
  EXPECT_EQ(c.GetVersion(), 2);
  EXPECT_FLOAT_EQ(c.GetInterval(), 30.0f);
  // Five sampling epochs, the third without data.
  ASSERT_EQ(c.NEph(), 4);
  // There are 15 values: three epochs of 4 satellites and one of 3.
  ASSERT_EQ(c.NObs(), 15);

  // The empty third sampling epoch is not stored, so stored epoch 2 lies at 3 x 30 = 90 s, not at
  // 60 s.
  const long double offs[4] = {0, 30, 90, 120};  // s after the start
  const unsigned short counts[4] = {4, 4, 4, 3};
  for (long i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Subtracting an mjd gives seconds, which are compared to within a nanosecond.
    EXPECT_NEAR(static_cast<double>(c.GetEpoch(i) - kStart), static_cast<double>(offs[i]), 1e-9);
    EXPECT_EQ(c.GetNSat(i), counts[i]);
  }

  // Values as written; a slip where the field's ninth character is blank.
  struct Row {
    // k indexes values in file order across the stored epochs: 0-3 are the first epoch, 4-7 the
    // second, 8-11 the third and 12-14 the last.
    long k;
    unsigned short sat;
    double value;
    bool slip;
  } rows[] = {
      {0, 1, -0.412, false},  {1, 5, 0.233, true},    {2, 107, 1.104, false}, {3, 211, -0.050, false},
      {4, 1, -0.398, false},  {7, 211, -0.061, true}, {8, 1, -0.377, false},  {11, 211, -0.074, false},
      {12, 5, 0.118, false},  // "G 5": a blank tens digit
      {13, 12, -2.305, false}, {14, 102, 0.907, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.k);
    EXPECT_EQ(c.GetSat(r.k), r.sat);
    EXPECT_DOUBLE_EQ(c.GetObs(r.k), r.value);
    EXPECT_EQ(c.GetSlip(r.k), r.slip);
  }

  // The satellite list is expected to hold each of the six distinct satellite numbers of all
  // epochs once, in ascending order.
  const matrix<unsigned short>& list = c.GetSatList();
  const std::vector<unsigned short> want = {1, 5, 12, 102, 107, 211};
  ASSERT_EQ(list.NRow(), static_cast<int32_t>(want.size()));
  for (std::size_t j = 0; j < want.size(); ++j) EXPECT_EQ(list(static_cast<int32_t>(j)), want[j]);
}

// In every layout the empty epoch still advances time, so data epochs fall at 0, 30 and 90 s.
// Index 11 is then the last value of the third data epoch (E11, satellite 211), and index 10 is
// its third value (1.104).
TEST(CompactTEQC, WriterLayoutsReadAlike) {
  // A list, its repeat, an empty epoch and a repeat: three data epochs.
  struct Row {
    const char* name;
    std::string text;
  } rows[] = {
      {"plain", kHead + kList + kValues + " -1\n" + kValues + "  0\n -1\n" + kValues},
      {"CR LF", "COMPACT2\r\nT_SAMP    30.000\r\nSTART_TIME_MJD 55272.25000000000\r\n  4 G01 G05 R07 E11\r\n" +
                    kValues.substr(0, kValues.size() - 1) + "\r\n -1\r\n" + kValues + "0\n-1\n" + kValues},
      {"empty lines and no last line end",
       kHead + "\n" + kList + kValues + "\n -1\n" + kValues + "  0\n\n -1\n" +
           kValues.substr(0, kValues.size() - 2)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CompactTEQC c;
    // The row name becomes part of the scratch file name, so each layout is written to its own
    // file.
    c.SetFile(WriteTemp(std::string("layout_") + r.name, r.text).c_str());
    c.ReadFile();
    EXPECT_EQ(c.NEph(), 3);
    EXPECT_EQ(c.NObs(), 12);
    EXPECT_NEAR(static_cast<double>(c.GetEpoch(2) - c.GetEpoch(0)), 90.0, 1e-9);
    EXPECT_EQ(c.GetSat(11), 211);
    EXPECT_DOUBLE_EQ(c.GetObs(10), 1.104);
    ASSERT_EQ(c.GetSatList().NRow(), 4);
    EXPECT_EQ(c.GetSatList()(3), 211);
  }
}

TEST(CompactTEQC, HeaderOnlyFileHasNoValues) {
  CompactTEQC c;
  // A count of 0 with no value line is an empty epoch. It adds no epoch, no value and no
  // satellite, so a file that holds only one is expected to have no epochs at all.
  c.SetFile(WriteTemp("header_only", kHead + "  0\n").c_str());
  c.ReadFile();
  EXPECT_EQ(c.GetVersion(), 2);
  EXPECT_EQ(c.NEph(), 0);
  EXPECT_EQ(c.NObs(), 0);
  EXPECT_EQ(c.GetSatList().NRow(), 0);
}

TEST(CompactTEQC, UnknownSystemKeptAsSatelliteZero) {
  CompactTEQC c;
  // S20 belongs to no system the reader numbers. Its value is kept under satellite 0 and reported
  // once on standard error with the first line where it occurs (4). It is left out of the
  // satellite list, which then holds only satellite 1.
  const std::string path = WriteTemp("unknown_system", kHead + "  2 G01 S20\n    0.100     0.200 \n");
  c.SetFile(path.c_str());
  testing::internal::CaptureStderr();
  c.ReadFile();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("1 VALUE(S) OF SATELLITES OF UNKNOWN SYSTEMS KEPT AS SATELLITE 0 (FIRST AT LINE 4)"),
            std::string::npos)
      << err;
  EXPECT_EQ(c.NObs(), 2);
  EXPECT_EQ(c.GetSat(1), 0);
  EXPECT_DOUBLE_EQ(c.GetObs(1), 0.2);
  ASSERT_EQ(c.GetSatList().NRow(), 1);
  EXPECT_EQ(c.GetSatList()(0), 1);
}

TEST(CompactTEQCDeathTest, DamagedFilesEndRunWithFrame) {
  struct Row {
    const char* name;
    std::string text;
    std::string what;  // empty: the frame is given in full by frame
    int line;
    std::string frame;
  } rows[] = {
      {"empty", "", "FILE IS EMPTY", 0, ""},
      {"not compact2", "COMPACT3\n" + kHead, "", 0,
       Lit("Error -> TEQC COMPACT FILE IS NOT WRITTEN IN VERSION COMPACT2 (LINE 1) [") + ".*bad_not compact2\\]!"},
      {"garbage", "\x01\x02garbage\nmore\n", "", 0,
       Lit("Error -> TEQC COMPACT FILE IS NOT WRITTEN IN VERSION COMPACT2 (LINE 1) [") + ".*bad_garbage\\]!"},
      {"no interval", "COMPACT2\nSTART_TIME_MJD 55272.0\n", "NO T_SAMP LINE IN THE HEADER", 0, ""},
      {"no start", "COMPACT2\nT_SAMP 30.0\n", "NO START_TIME_MJD LINE IN THE HEADER", 0, ""},
      {"letters in interval", "COMPACT2\nT_SAMP    3O.000\nSTART_TIME_MJD 55272.0\n",
       "SAMPLING INTERVAL (T_SAMP) NOT VALID", 2, ""},
      {"zero interval", "COMPACT2\nT_SAMP     0.000\nSTART_TIME_MJD 55272.0\n", "SAMPLING INTERVAL (T_SAMP) NOT VALID",
       2, ""},
      {"absurd start", "COMPACT2\nT_SAMP 30.0\nSTART_TIME_MJD -5.0\n", "START EPOCH (START_TIME_MJD) NOT VALID", 3,
       ""},
      {"letters in count", kHead + "  4a G01 G05 R07 E11\n" + kValues, "SATELLITE COUNT NOT VALID", 4, ""},
      {"absurd count", kHead + "  100000 G01\n", "SATELLITE COUNT NOT VALID", 4, ""},
      {"garbage record", kHead + kList + kValues + "end of data\n", "SATELLITE COUNT NOT VALID", 6, ""},
      {"list shorter than count", kHead + "  5 G01 G05 R07 E11\n" + kValues, "SATELLITE LIST SHORTER THAN ITS COUNT",
       4, ""},
      {"list longer than count", kHead + "  3 G01 G05 R07 E11\n" + kValues, "SATELLITE LIST LONGER THAN ITS COUNT", 4,
       ""},
      {"letters in identifier", kHead + "  4 G01 G0x R07 E11\n" + kValues, "SATELLITE IDENTIFIER 2 NOT VALID", 4, ""},
      {"satellite 00", kHead + "  4 G01 G00 R07 E11\n" + kValues, "SATELLITE IDENTIFIER 2 NOT VALID", 4, ""},
      {"satellite twice", kHead + "  4 G01 G05 G 1 E11\n" + kValues, "SATELLITE LISTED TWICE IN ONE EPOCH", 4, ""},
      {"repeat before list", kHead + " -1\n" + kValues, "REPEATED SATELLITE LIST BEFORE THE FIRST LIST", 4, ""},
      {"text after empty epoch", kHead + kList + kValues + "  0 G01\n", "TEXT AFTER A SATELLITE COUNT OF 0", 6, ""},
      {"truncated after count", kHead + kList + kValues + " -1\n", "VALUE LINE MISSING AFTER THE SATELLITE COUNT", 6,
       ""},
      {"truncated value line", kHead + kList + "   -0.412    0.233 \n", "VALUE LINE SHORTER THAN ITS SATELLITE COUNT",
       5, ""},
      {"value line longer than count", kHead + kList + kValues.substr(0, kValues.size() - 1) + "     9.999\n",
       "VALUE LINE LONGER THAN ITS SATELLITE COUNT", 5, ""},
      {"letters in value", kHead + kList + "   -0.412    0.2x3      1.104    -0.050 \n", "VALUE 2 NOT VALID", 5, ""},
      {"blank value", kHead + kList + "   -0.412               1.104    -0.050 \n", "VALUE 2 NOT VALID", 5, ""},
      {"over-long line", kHead + kList + std::string(5000, '1') + "\n", "LINE LONGER THAN 4096 CHARACTERS", 5, ""},
      {"over-long header line", "COMPACT2\n" + std::string(5000, 'x') + "\n", "LINE LONGER THAN 4096 CHARACTERS", 2,
       ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = WriteTemp(std::string("bad_") + r.name, r.text);
    // Rows with a full regex frame are messages that end with the path in brackets instead of the
    // "path - what (LINE n)" form that FileFrame builds.
    const std::string frame = r.frame.empty() ? FileFrame(path, r.what, r.line) : r.frame;
    CompactTEQC c;
    c.SetFile(path.c_str());
    EXPECT_EXIT(c.ReadFile(), ::testing::ExitedWithCode(1), frame);
  }

  // SetFile already ends the run for a path that does not exist, before ReadFile is ever called.
  CompactTEQC missing;
  EXPECT_EXIT(missing.SetFile("/nonexistent/mp1.mp1"), ::testing::ExitedWithCode(1),
              Lit("Error -> TEQC COMPACT FILE DOES NOT EXISTS [/nonexistent/mp1.mp1]!"));
}
