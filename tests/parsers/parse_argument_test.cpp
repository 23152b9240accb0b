/*
 * Tests the lenient argument readers, which take what they can from a given position in an option
 * argument and stop at the first character they cannot read: numbers, h:m:s spans, dates,
 * satellite lists, comma or slash runs, positions by angle unit, number lists, file names and
 * keywords. Unreadable numbers give 0 and overflowing integers saturate, while bad dates and an
 * overfull list table end the run with exit status 1. ParseFLH depends on the global flhns::Unit,
 * which its test sets per row and restores at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GNSS/flh.h"
#include "PROGINC/ParseArgument.h"
#include "PROGINC/ParseKeywordOptions.h"

namespace {

TEST(ParseNumbers, SingleAndDoublePrecisionAndIntegers) {
  EXPECT_EQ(ParseFloat("-me3.3", 3), 3.3f);
  // 3.3 has no exact binary form, so its single-precision rounding widened to long double differs
  // from ParseDouble's reading of the same text.
  EXPECT_NE(static_cast<long double>(ParseFloat("-me3.3", 3)), ParseDouble("-me3.3", 3));
  EXPECT_EQ(ParseDouble("-it1e-5", 3), static_cast<long double>(1e-5));
  // Reading stops at the first non-digit, so "12abc" gives 12 with no complaint.
  EXPECT_EQ(ParseInteger("-n12abc", 2), 12);
  // Nothing readable, or a position past the end: 0 by the C rules.
  EXPECT_EQ(ParseFloat("-meX", 3), 0.0f);
  // Position 10 lies past the end of the three-character "-me", and the result is still 0 rather
  // than a failure.
  EXPECT_EQ(ParseFloat("-me", 10), 0.0f);
  // An integer too large for 32 bits saturates at INT32_MAX instead of failing.
  EXPECT_EQ(ParseInteger("-n99999999999", 2), INT32_MAX);
}

TEST(ParseHMS, Table) {
  struct Row {
    const char* text;
    long double seconds;
  } rows[] = {
      {"-ti00:59:59", 3599}, {"-ti01:00:00x", 3600}, {"-ti01:30", 5400},
      {"-ti3600", 3600.0L * 3600}, {"-ti", 0},        {"-ti00:00:30.5", 30.5L},
  };
  // A lone field is read as hours, so "-ti3600" is 3600 h; trailing text such as "x" is ignored,
  // and an empty value gives 0.
  for (const Row& r : rows) EXPECT_EQ(ParseHMS(r.text, 3), r.seconds) << r.text;
}

TEST(ParseYMD, ReadsFixedColumns) {
  ymdhms d;
  ParseYMD("-d2016-03-05", d, 2);
  EXPECT_EQ(d.GetYear(), 2016);
  EXPECT_EQ(d.GetMonth(), 3);
  EXPECT_EQ(d.GetDay(), 5);
  // ParseDate takes "/" between the date parts and reads the time after the space, with fractional
  // seconds kept.
  ParseDate("-d2016/03/05 09:07:03.5", d, 2);
  EXPECT_EQ(d.GetHour(), 9);
  EXPECT_EQ(d.GetMinute(), 7);
  EXPECT_EQ(d.GetSecond(), 3.5L);
}

TEST(ParseYMDDeathTest, BadDateQuotesTheArgument) {
  ymdhms d;
  EXPECT_EXIT(ParseYMD("-d2016-13-05", d, 2), ::testing::ExitedWithCode(1),
              "Error -> MONTH not valid - ARGUMENT \"-d2016-13-05\"!");
  // A value too short to hold a year is refused like an out-of-range month, and the frame quotes
  // the whole argument.
  EXPECT_EXIT(ParseYMD("-d20", d, 2), ::testing::ExitedWithCode(1), "Error -> YEAR not valid - ARGUMENT \"-d20\"!");
  EXPECT_EXIT(ParseDate("-d2016/03/05 60:07:03.5", d, 2), ::testing::ExitedWithCode(1),
              "Error -> HOUR not valid - ARGUMENT \"-d2016/03/05 60:07:03.5\"!");
}

TEST(ParseSatList, Items) {
  matrix<int16_t> sats;
  // Each item is a system letter and two digits: G01 gives 1, R05 gives 105 and E12 gives 212.
  ParseSatList("-sG01R05E12", sats, 2);
  ASSERT_EQ(sats.NRow(), 3);
  EXPECT_EQ(sats(0), 1);
  EXPECT_EQ(sats(1), 105);
  EXPECT_EQ(sats(2), 212);
  matrix<uint16_t> usats;
  // The incomplete trailing item "R0" adds no row.
  ParseSatList("-sG01R0", usats, 2);
  ASSERT_EQ(usats.NRow(), 1);
  EXPECT_EQ(usats(0), 1);
}

TEST(ParseRuns, TwoAndThreeNumbers) {
  long double sig = -1, ppm = -1;
  ParseSigPpm("-s0.003,1.5", sig, ppm, 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(sig), 0.003);
  EXPECT_DOUBLE_EQ(static_cast<double>(ppm), 1.5);
  // A missing second number sets ppm to 0 instead of keeping the earlier 1.5.
  ParseSigPpm("-s0.003", sig, ppm, 2);  // no second number
  EXPECT_EQ(ppm, 0);
  double x0, xn, dx;
  // Start, end and step are separated by "/", and the start may be negative.
  Parse1DNodes("-n-10.5/20/0.5", x0, xn, dx);
  EXPECT_EQ(x0, -10.5);
  EXPECT_EQ(xn, 20);
  EXPECT_EQ(dx, 0.5);
  xyz X;
  ParseXYZ("-x4027893.7,307045.6,4919474.9", X, 2);
  EXPECT_NEAR(static_cast<double>(X.GetY()), 307045.6, 1e-9);
  neu N;
  ParseNEU("-n1,-2,3", N, 2);
  EXPECT_EQ(N.GetE(), -2);
  int16_t nA = 0, nD = 0;
  // The digits before the dot go to nA and those after it to nD; with no dot, nD becomes 0.
  ParsePrintOpt("12.4", nA, nD, 0);
  EXPECT_EQ(nA, 12);
  EXPECT_EQ(nD, 4);
  ParsePrintOpt("12", nA, nD, 0);
  EXPECT_EQ(nD, 0);
}

// Latitude and longitude by the angle unit of flh, height in metres;
// expected radians from the closed forms deg * pi / 180 and
// (d + m/60 + s/3600) * pi / 180.
TEST(ParseFLH, AngleUnits) {
  const long double d2r = 3.14159265358979323846L / 180;
  // Unit is global state, so it is restored at the end for the tests that follow.
  const uint16_t saved = flhns::Unit;
  struct Row {
    uint16_t unit;
    const char* arg;
    long double f, l, h;  // rad, rad, m
  };
  const Row rows[] = {
      {flhns::DEG, "30.0,-60.5,120.0", 30 * d2r, -60.5L * d2r, 120},
      {flhns::RAD, "0.5,-1.25,7", 0.5L, -1.25L, 7},
      // packed 46.0330 = 46 deg 3 min 30 s
      {flhns::DMS, "46.0330,14.3000,300", (46 + 3 / 60.0L + 30 / 3600.0L) * d2r, 14.5L * d2r, 300},
      // a "+" or an exponent ends a number; the next is read after it
      {flhns::DEG, "1e2,3+4", 1 * d2r, 2 * d2r, 3},
      // empty runs read 0
      {flhns::DEG, ",,", 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.arg);
    flhns::Unit = r.unit;
    flh X(1, 1, 1);
    ParseFLH(r.arg, X, 0);
    EXPECT_NEAR(static_cast<double>(X.GetF()), static_cast<double>(r.f), 1e-12);
    EXPECT_NEAR(static_cast<double>(X.GetL()), static_cast<double>(r.l), 1e-12);
    EXPECT_NEAR(static_cast<double>(X.GetH()), static_cast<double>(r.h), 1e-12);
  }
  // Any other unit leaves the position as it was.
  flhns::Unit = flhns::DMSV;
  // With DMSV, ParseFLH writes nothing, so the preset values must survive.
  flh X(0.1L, 0.2L, 3);
  ParseFLH("30.0,-60.5,120.0", X, 0);
  EXPECT_EQ(X.GetF(), 0.1L);
  EXPECT_EQ(X.GetH(), 3);
  flhns::Unit = saved;
}

TEST(ParseLists, CountAndValues) {
  EXPECT_EQ(CountListOfNums("1,-2.5,.5", 0), 3);
  EXPECT_EQ(CountListOfNums("5", 0), 1);
  // An empty list counts 0 numbers.
  EXPECT_EQ(CountListOfNums("", 0), 0);
  matrix<double> d(3, 1, 0.0);
  int32_t n = 0;
  ParseListofDbls("1,-2.5,.5", n, d, 0);
  EXPECT_EQ(d(0), 1);
  EXPECT_EQ(d(1), -2.5);
  EXPECT_EQ(d(2), 0.5);
  matrix<int32_t> li(1, 1, 0);
  ParseListofLInts("5", n, li, 0);
  EXPECT_EQ(li(0), 5);
}

TEST(ParseListsDeathTest, TooSmallTableStopsTheRun) {
  matrix<int32_t> li(1, 1, 0);
  int32_t n = 0;
  // A one-row table cannot take two values, so the run exits with status 1; the empty pattern
  // accepts any message.
  EXPECT_EXIT(ParseListofLInts("1,2", n, li, 0), ::testing::ExitedWithCode(1), "");
}

TEST(ParseNames, FileNamesAreKeptWhole) {
  std::string name;
  bool isFile = false, verbose = false;
  std::string longPath(2000, 'a');
  std::string arg = "-r" + longPath;
  // The 2000-character path is kept whole, not cut to a fixed buffer.
  GetFileName(arg.c_str(), name, isFile, verbose, 2, "");
  EXPECT_TRUE(isFile);
  EXPECT_EQ(name, longPath);
  std::string rest = "unchanged";
  // Without the separator the output is untouched; with it, everything after the first "=" is
  // kept.
  ParseString("abc", rest, '=');
  EXPECT_EQ(rest, "unchanged");
  ParseString("a=b=c", rest, '=');
  EXPECT_EQ(rest, "b=c");
}

TEST(ParseKeywords, EstimationTypeAndGlonassClock) {
  struct Row {
    const char* arg;
    bool kin, sta;
  } rows[] = {{"-xSTA,KIN", true, true}, {"-xSTATIC", false, true}, {"-x", false, false}, {"-xkin", true, false}};
  for (const Row& r : rows) {
    bool kin = false, sta = false, verbose = false;
    ParseEstimationType(r.arg, kin, sta, verbose);
    EXPECT_EQ(kin, r.kin) << r.arg;
    EXPECT_EQ(sta, r.sta) << r.arg;
  }
  // verbose is true so that the chosen clock model is written to stderr, where the log check finds
  // it.
  bool eph = false, file = false, verbose = true;
  testing::internal::CaptureStderr();
  ParseGLNClockModel("-tcFILE", eph, file, verbose);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(eph);
  EXPECT_TRUE(file);
  EXPECT_NE(log.find("::GetFiles():         GLONASS clock error modeling:  ONE VALUE PER FILE!"), std::string::npos);
}

}  // namespace
