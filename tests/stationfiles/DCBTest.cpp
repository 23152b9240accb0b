/*
 * Tests of the DCB reader: bias lines read from a fixture and scaled from nanoseconds to seconds,
 * zero values with a warning on stderr for satellites not listed, the validity month taken from
 * the file name, real monthly product files checked against an independent line count, and damaged
 * or missing files that end the run with an error frame. Every test calls SetFile and then
 * ReadFile before any lookup.
 */
#include "GNSS/DCB.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <fstream>

#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "stationfiles/StationFilesTestUtil.h"

using sftest::ErrorFrame;
using sftest::Fixture;
using sftest::WriteTemp;

namespace {

// Builds an mjd from a calendar date and time; the casts narrow the plain ints to the uint16_t
// fields of ymdhms.
mjd Epoch(int y, int mo, int d, int h, int mi, long double s) {
  return ymdhms2mjd(ymdhms(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                           static_cast<uint16_t>(h), static_cast<uint16_t>(mi), s));
}

// The exact text a warning puts on stderr, blank lines and the continuation line included, so a
// captured stream can be compared as a whole.
std::string Warning(const std::string& w) { return "\n#### Tesvar: Warning -> " + w + " ####\n     Continuing Tesvar ... \n\n"; }

}  // namespace

// Satellite numbers below 100 are the G lines and 100 upwards the R lines, as 1, 2, 103 and 107
// are used here.
TEST(DCB, ReadsSatelliteLinesInNanoseconds) {
  DCB d;
  d.SetFile(Fixture("P1C11401.DCB").c_str());
  d.ReadFile();
  // Station lines ("G     ALGO ...") are no satellite lines; G02 is listed twice.
  EXPECT_EQ(d.GetNSat(), 4);
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetDCBVAL(1)), -2.5e-9);
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetDCBRMS(1)), 0.006e-9);
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetDCBVAL(107)), 1.75e-9);
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetDCBVAL(2)), 0.225e-9);  // the first of the two G02 lines
  // Both outputs start at 1, so the checks below show that GetDCB overwrote each of them.
  long double val = 1, rms = 1;
  d.GetDCB(107, val, rms);
  EXPECT_DOUBLE_EQ(static_cast<double>(val), 1.75e-9);
  EXPECT_DOUBLE_EQ(static_cast<double>(rms), 0.046e-9);

  // Each row runs one lookup of a satellite that is not listed and names the warning it must
  // print; the "both" row returns the sum of value and RMS, which starts at 2.
  struct Row {
    const char* what;
    std::function<long double()> call;
    std::string warning;
  } rows[] = {
      {"VAL", [&] { return d.GetDCBVAL(3); },
       "SATELLITE: 03 NOT LISTED IN DCB VALUES - SETTING 0.0s VALUES FOR VAL!"},
      {"RMS", [&] { return d.GetDCBRMS(103); },
       "SATELLITE: 103 NOT LISTED IN DCB VALUES - SETTING 0.0s VALUES FOR RMS!"},
      {"both", [&] { long double v = 1, r = 1; d.GetDCB(7, v, r); return v + r; },
       "SATELLITE: 07 NOT LISTED IN DCB VALUES - SETTING 0.0s VALUES!"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Stderr is captured around the single call, so the comparison sees that lookup's warning and
    // nothing else.
    testing::internal::CaptureStderr();
    EXPECT_EQ(r.call(), 0.0L);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Warning(r.warning));
  }
}

// Every row writes the same content under a different name, so only the name decides the span. The
// two-digit year 79 gives 1979 and 78 gives 2078.
TEST(DCB, ValidityMonthFromFileName) {
  const std::string content = sftest::ReadAll(Fixture("P1C11401.DCB"));
  struct Row {
    const char* name;
    mjd start, end;
  } rows[] = {
      {"P1C11401.DCB", Epoch(2014, 1, 1, 0, 0, 0), Epoch(2014, 1, 31, 23, 59, 59.999L)},
      {"P1C19912.DCB", Epoch(1999, 12, 1, 0, 0, 0), Epoch(1999, 12, 31, 23, 59, 59.999L)},
      {"P1C17902.DCB", Epoch(1979, 2, 1, 0, 0, 0), Epoch(1979, 2, 28, 23, 59, 59.999L)},
      {"P1C17802.DCB", Epoch(2078, 2, 1, 0, 0, 0), Epoch(2078, 2, 28, 23, 59, 59.999L)},
      {"P1P21006_ALL.DCB", Epoch(2010, 6, 1, 0, 0, 0), Epoch(2010, 6, 30, 23, 59, 59.999L)},
      // No year and month before the extension: the whole GPS era.
      {"P1C1_ALL.DCB", mjd(44250, 0), mjd(85000, 0)},
      {"P1C12001_RINEX.DCB", mjd(44250, 0), mjd(85000, 0)},
      {"P2C2.DCB", mjd(44250, 0), mjd(85000, 0)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DCB d;
    d.SetFile(WriteTemp(r.name, content).c_str());
    d.ReadFile();
    EXPECT_TRUE(d.GetStartEpoch() == r.start);
    // The end epoch is compared by day and by second within 1e-9 s, as 59.999 s need not come out
    // exact.
    EXPECT_EQ(d.GetEndEpoch().GetMJDay(), r.end.GetMJDay());
    EXPECT_NEAR(static_cast<double>(d.GetEndEpoch().GetSecond()), static_cast<double>(r.end.GetSecond()), 1e-9);
  }
}

// With no marker line nothing is read as a satellite line, so a lookup falls back to the zero
// value and its warning.
TEST(DCB, FileWithoutMarkerLineHasNoEntries) {
  DCB d;
  d.SetFile(Fixture("P1C11401_nomarker.DCB").c_str());
  d.ReadFile();
  EXPECT_EQ(d.GetNSat(), 0);
  testing::internal::CaptureStderr();
  EXPECT_DOUBLE_EQ(static_cast<double>(d.GetDCBVAL(1)), 0.0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("SATELLITE: 01 NOT LISTED"), std::string::npos);
}

TEST(DCB, RealMonthlyFilesReadEverySatelliteLine) {
  const std::string dir = std::string(SHARED_DATA_DIR) + "/products-2010182/";
  // The test is skipped, not failed, when the shared product files are not present.
  if (!std::ifstream(dir + "P1C1_ALL.DCB").good()) GTEST_SKIP() << "shared data absent: " << dir;
  struct Row {
    const char* file;
    int16_t sat;
    long double ns;  // value of that satellite as printed in the file
  } rows[] = {{"P1C1_ALL.DCB", 1, 1.419L}, {"P1C1_ALL.DCB", 101, -0.424L}, {"P1P2_ALL.DCB", 3, -2.980L},
              {"P2C2.DCB", 1, -0.365L}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    // Independent count: lines after the marker that start with G or R and two digits.
    std::ifstream in(dir + r.file);
    std::string line;
    int count = 0;
    bool marker = false;
    while (std::getline(in, line)) {
      if (marker && line.size() > 3 && (line[0] == 'G' || line[0] == 'R') && isdigit(line[1]) && isdigit(line[2]))
        ++count;
      // The marker is set after the count test, so the marker line itself is never counted.
      if (line.find("PRN / STATION NAME") != std::string::npos) marker = true;
    }
    DCB d;
    d.SetFile((dir + r.file).c_str());
    d.ReadFile();
    // More than 20 lines keeps an empty or wrongly matched scan from passing as equal counts.
    EXPECT_GT(count, 20);
    EXPECT_EQ(d.GetNSat(), count);
    // The printed nanosecond value is scaled to seconds; the tolerance of 1e-18 s is far below the
    // last printed digit.
    EXPECT_NEAR(static_cast<double>(d.GetDCBVAL(r.sat)), static_cast<double>(r.ns * 1e-9L), 1e-18);
  }
}

TEST(DCBDeathTest, DamagedFilesEndRunWithFrame) {
  const std::string head = "PRN / STATION NAME        VALUE (NS)  RMS (NS)\n";
  struct Row {
    const char* name;
    std::string content;
    std::string frame;
  } rows[] = {
      {"P1C1_empty.DCB", "", ErrorFrame("DCB FILE IS EMPTY")},
      {"P1C1_trunc.DCB", head + "G01                          -2.500\n",
       ErrorFrame("DCB FILE - LINE 2 IS NOT A VALID SATELLITE LINE")},
      {"P1C1_garbage.DCB", head + "G01                          -2.5x0       0.006\n",
       ErrorFrame("DCB FILE - LINE 2 IS NOT A VALID SATELLITE LINE")},
      {"P1C1_long.DCB", head + sftest::LongLine(512), ErrorFrame("DCB FILE - LINE 2 LONGER THAN 511 CHARACTERS")},
      {"P1C11413.DCB", head,
       ErrorFrame("DCB FILE - VALIDITY MONTH OF THE FILE NAME: MONTH not valid [") + ".*" +
           sftest::Lit("P1C11413.DCB]!")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DCB d;
    d.SetFile(WriteTemp(r.name, r.content).c_str());
    // CoutToCerr runs in the child before ReadFile, so a frame written to stdout is still seen by
    // the regex, which EXPECT_EXIT matches against stderr.
    EXPECT_EXIT((sftest::CoutToCerr(), d.ReadFile()), ::testing::ExitedWithCode(1), r.frame);
  }
  // A named bias file that cannot be opened gives no silent zero biases.
  DCB missing;
  missing.SetFile("/nonexistent/P1C11401.DCB");
  EXPECT_EXIT(missing.ReadFile(), ::testing::ExitedWithCode(1), ErrorFrame("DCB FILE CAN NOT BE OPENED"));
}
