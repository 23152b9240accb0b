// Arithmetic and tolerant comparisons of mjd, the class frames of the time
// types and their printed forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "GNSS/GPSws.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/mjd.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"

namespace {

struct FatalCalled : std::runtime_error {
  FatalCalled() : std::runtime_error("fatal") {}
};
void ThrowingFatal() { throw FatalCalled(); }

// Runs f with a fatal ending that throws, and returns what reached the
// standard output stream; fails the test when no frame ended the call.
std::string FrameOf(const std::function<void()>& f) {
  prgutil::SetFatalHandler(ThrowingFatal);
  testing::internal::CaptureStdout();
  bool ended = false;
  try {
    f();
  } catch (const FatalCalled&) {
    ended = true;
  }
  std::string out = testing::internal::GetCapturedStdout();
  prgutil::SetFatalHandler(nullptr);
  EXPECT_TRUE(ended) << "no frame";
  return out;
}

// The class frame and the program's frame that follows it in the report.
std::string Frame(const std::string& cls, const std::string& msg) {
  return "\n**** " + cls + ": Error -> " + msg + " ****\n     Exiting class " + cls + " ... \n" +
         ProgramErrorText("Tesvar", "PROCESSING STOPPED BY THE ERROR REPORTED ABOVE!");
}

}  // namespace

TEST(MjdArithmetic, SecondsCarryAcrossDays) {
  struct Row {
    uint32_t day;
    long double sec;
    long double add;
    uint32_t eday;
    long double esec;
  };
  const Row rows[] = {
      {51544, 86399.5L, 1.0L, 51545, 0.5L},
      {51544, 0.5L, -1.0L, 51543, 86399.5L},
      {51544, 100.0L, 3.0L * 86400.0L + 10.0L, 51547, 110.0L},
      {51544, 100.0L, -(3.0L * 86400.0L + 10.0L), 51541, 90.0L},
      {51544, 0.0L, 86400.0L, 51545, 0.0L},
      // Within 1e-12 s of midnight: the next day at 0 s.
      {51544, 86399.5L, 0.5L - 5e-13L, 51545, 0.0L},
  };
  for (const Row& r : rows) {
    mjd t(r.day, r.sec);
    t += r.add;
    EXPECT_EQ(t.GetMJDay(), r.eday) << static_cast<double>(r.add);
    EXPECT_NEAR(static_cast<double>(t.GetSecond()), static_cast<double>(r.esec), 1e-9);
    EXPECT_TRUE(t.GetSecond() >= 0.0L && t.GetSecond() < 86400.0L);
  }
  mjd t(51544, 10.0L);
  t += 5;  // whole days
  EXPECT_EQ(t.GetMJDay(), 51549u);
  t -= 7;
  EXPECT_EQ(t.GetMJDay(), 51542u);
  EXPECT_EQ(t.GetSecond(), 10.0L);
  t = 51544.75L;
  EXPECT_EQ(t.GetMJDay(), 51544u);
  EXPECT_EQ(t.GetSecond(), 64800.0L);
}

TEST(MjdArithmetic, DifferenceWithoutWrapAround) {
  EXPECT_EQ(mjd(10, 5.0L) - mjd(12, 5.0L), -2.0L * 86400.0L);
  EXPECT_EQ(mjd(12, 5.0L) - mjd(10, 6.0L), 2.0L * 86400.0L - 1.0L);
  EXPECT_EQ(mjd(51544, 0.0L) - mjd(51543, 86399.5L), 0.5L);
}

TEST(MjdCompare, TolerancesAtTheBoundary) {
  // Seconds near 100 s, where long double resolves 1e-17 s.
  const mjd a(51544, 100.0L);
  const mjd b5e15(51544, 100.0L + 5e-15L);
  const mjd b5e14(51544, 100.0L + 5e-14L);
  const mjd b2e13(51544, 100.0L + 2e-13L);

  // 5e-15 s apart: equal, each >= and <= the other, neither strictly ordered.
  EXPECT_TRUE(a == b5e15);
  EXPECT_TRUE(a >= b5e15 && a <= b5e15 && b5e15 >= a && b5e15 <= a);
  EXPECT_FALSE(a < b5e15 || b5e15 > a || a > b5e15 || b5e15 < a);

  // 5e-14 s apart: equal within 1e-13, outside the 1e-14 of >= and <=.
  EXPECT_TRUE(a == b5e14);
  EXPECT_FALSE(a >= b5e14);
  EXPECT_FALSE(b5e14 <= a);
  EXPECT_TRUE(a <= b5e14 && b5e14 >= a);
  EXPECT_FALSE(a < b5e14 || b5e14 > a);

  // 2e-13 s apart: distinct and strictly ordered, consistently.
  EXPECT_FALSE(a == b2e13);
  EXPECT_TRUE(a < b2e13 && b2e13 > a && a <= b2e13 && b2e13 >= a);
  EXPECT_FALSE(a > b2e13 || a >= b2e13);

  // Different days decide by the day alone.
  const mjd late(51543, 86399.9999L);
  EXPECT_TRUE(late < a && a > late && !(late == a));
  EXPECT_TRUE(a == a && a >= a && a <= a && !(a < a) && !(a > a));
}

TEST(MjdCompare, EqualEpochIsFoundBySortedLookup) {
  // A table of epochs 30 s apart; the sought epoch carries rounding noise of
  // 5e-14 s below a table epoch. Lower-bound search with < must stop at the
  // epoch that compares ==, not step past it.
  std::vector<mjd> table;
  for (int i = 0; i < 10; ++i) table.emplace_back(57453, 30.0L * i + 0.5L);
  const mjd sought(57453, 30.0L * 4 + 0.5L - 5e-14L);
  const auto it = std::lower_bound(table.begin(), table.end(), sought);
  ASSERT_NE(it, table.end());
  EXPECT_TRUE(*it == sought);
  EXPECT_EQ(it - table.begin(), 4);
  const auto up = std::upper_bound(table.begin(), table.end(), sought);
  EXPECT_EQ(up - table.begin(), 5);
}

TEST(TimeFrames, ByteExactOnStandardOutput) {
  struct Row {
    const char* cls;
    const char* msg;
    std::function<void()> f;
  };
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const std::vector<Row> rows = {
      {"ymdhms", "YEAR not valid", [] { ymdhms(1900, 12, 31, 0, 0, 0); }},
      {"ymdhms", "YEAR not valid", [] { ymdhms(2200, 1, 1, 0, 0, 0); }},
      {"ymdhms", "MONTH not valid", [] { ymdhms(2016, 0, 1, 0, 0, 0); }},
      {"ymdhms", "MONTH not valid", [] { ymdhms(2016, 13, 1, 0, 0, 0); }},
      {"ymdhms", "DAY not valid", [] { ymdhms(2100, 2, 29, 0, 0, 0); }},
      {"ymdhms", "DAY not valid", [] { ymdhms(2015, 4, 31, 0, 0, 0); }},
      {"ymdhms", "HOUR not valid", [] { ymdhms(2016, 3, 5, 60, 0, 0); }},
      {"ymdhms", "MINUTE not valid", [] { ymdhms(2016, 3, 5, 0, 60, 0); }},
      {"ymdhms", "SECOND not valid", [] { ymdhms(2016, 3, 5, 0, 0, 60.0L); }},
      {"ymdhms", "SECOND not valid", [] { ymdhms(2016, 3, 5, 0, 0, -0.001L); }},
      {"ymdhms", "SECOND not valid", [nan] { ymdhms(2016, 3, 5, 0, 0, nan); }},
      {"ymdhms", "DAY not valid", [] { ymdhms t; t.SetDay(32); }},
      {"ymdhms", "MONTH not valid", [] { ymdhms t; t.SetDayOfYear(2015, 366); }},
      {"ymdhms", "MONTH not valid", [] { ymdhms t; t.SetDayOfYear(2016, 0); }},
      {"ymdhms", "DAY not valid", [] { std::istringstream is("2016 3 x 0 0 0"); ymdhms t; is >> t; }},
      {"ymdhms", "SECOND not valid", [] { std::istringstream is("2016 3 5 0 0"); ymdhms t; is >> t; }},
      {"ymdhms", "YEAR not valid", [] { std::istringstream is("-5 3 5 0 0 0"); ymdhms t; is >> t; }},
      {"ymdhms", "MONTH not valid", [] { std::istringstream is("16 65539 5 0 0 0"); ymdhms t; is >> t; }},
      {"mjd", "MJDAY not valid", [] { mjd(200000, 0.0L); }},
      {"mjd", "SECOND not valid", [] { mjd(51544, 86400.0L); }},
      {"mjd", "SECOND not valid", [] { mjd(51544, -0.1L); }},
      {"mjd", "MJDAY not valid", [] { mjd t; t = -1.0L; }},
      {"mjd", "MJDAY not valid", [] { mjd t(0, 10.0L); t += -20.0L; }},
      {"mjd", "MJDAY not valid", [] { mjd t(3, 10.0L); t -= 4; }},
      // Shifts past the last valid day are refused where they happen: a copy
      // of an mjd is not tested again.
      {"mjd", "MJDAY not valid", [] { mjd t(199999, 86000.0L); t += 500.0L; }},
      {"mjd", "MJDAY not valid", [] { mjd t(199000, 0.0L); t += 1000; }},
      {"mjd", "MJDAY not valid", [] { mjd t(199000, 0.0L); t -= -1000; }},
      {"mjd", "SECOND not valid", [nan] { mjd t(51544, 0.0L); t += nan; }},
      {"mjd", "MJDAY not valid", [] { std::istringstream is("abc 0"); mjd t; is >> t; }},
      // A hour of 25 passes ymdhms but is beyond the day as an mjd.
      {"mjd", "SECOND not valid", [] { ymdhms2mjd(ymdhms(2016, 3, 5, 25, 0, 0)); }},
      {"GPSws", "WEEK not valid", [] { GPSws(12000, 0.0L); }},
      {"GPSws", "SECOND not valid", [] { GPSws(1886, 604800.0L); }},
      {"GPSws", "WEEK not valid", [] { mjd2GPSws(mjd(44243, 0.0L)); }},
      {"GPSws", "WEEK not valid", [] { ymdhms2GPSws(ymdhms(1980, 1, 5, 0, 0, 0)); }},
      {"GPSws", "WEEK not valid", [] { GPSws t(0, 10.0L); t += -20.0L; }},
  };
  for (const Row& r : rows) EXPECT_EQ(FrameOf(r.f), Frame(r.cls, r.msg)) << r.cls << " " << r.msg;
}

TEST(TimeFrames, EndTheRunWithStatusOne) {
  EXPECT_EXIT(ymdhms(2100, 2, 29, 0, 0, 0), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(mjd(51544, 86400.0L), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(GPSws(12000, 0.0L), testing::ExitedWithCode(1), "");
  // The frame goes to the standard output stream; shown here through stderr.
  EXPECT_EXIT(
      {
        std::cout.rdbuf(std::cerr.rdbuf());
        ymdhms(2016, 13, 1, 0, 0, 0);
      },
      testing::ExitedWithCode(1), "ymdhms: Error -> MONTH not valid");
}

TEST(TimePrint, FixedForms) {
  const uint16_t keepType = ymdhmsns::PrintType, keepFmt = ymdhmsns::PrintFormat, keepN = ymdhmsns::NDecSecond;
  const uint16_t keepMfmt = mjdns::PrintFormat, keepMn = mjdns::NDecSecond;
  const uint16_t keepGfmt = gpswsns::PrintFormat, keepGn = gpswsns::NDecSecond;
  const ymdhms t(2016, 3, 5, 13, 4, 5.25L);
  struct Row {
    uint16_t type, fmt, n;
    const char* expected;
  };
  const Row rows[] = {
      {ymdhmsns::NORINEX, ymdhmsns::YMDHMS, 0, " 2016-03-05 13:04:05"},
      {ymdhmsns::NORINEX, ymdhmsns::YMDHMS, 1, " 2016-03-05 13:04:05.2"},
      {ymdhmsns::NORINEX, ymdhmsns::YDHMS, 2, " 2016-065 13:04:05.25"},
      {ymdhmsns::NORINEX, ymdhmsns::YDSEC, 1, " 2016-065  47045.2"},
      {ymdhmsns::NORINEX, ymdhmsns::YMD, 1, " 2016-03-05"},
      {ymdhmsns::NORINEX, ymdhmsns::YD, 1, " 2016-065"},
      {ymdhmsns::RINEXHEADER, 0, 1, "  2016     3     5    13     4    5.2500000"},
      {ymdhmsns::RINEXDATA, 0, 1, " 16  3  5 13  4  5.2500000"},
      {ymdhmsns::SP3, 0, 1, "2016  3  5 13  4  5.25000000"},
      {ymdhmsns::SINEX, 0, 1, "16:065:47045"},
  };
  for (const Row& r : rows) {
    ymdhmsns::PrintType = r.type;
    ymdhmsns::PrintFormat = r.fmt;
    ymdhmsns::NDecSecond = r.n;
    std::ostringstream os;
    os << t << "|" << 7;
    EXPECT_EQ(os.str(), std::string(r.expected) + "|7");  // fill back to blank
  }
  // Two-digit RINEX years either side of 2000.
  ymdhmsns::PrintType = ymdhmsns::RINEXDATA;
  std::ostringstream y2000, y1999;
  y2000 << ymdhms(2000, 1, 1, 0, 0, 0);
  y1999 << ymdhms(1999, 1, 1, 0, 0, 0);
  EXPECT_EQ(y2000.str().substr(0, 3), " 00");
  EXPECT_EQ(y1999.str().substr(0, 3), " 99");

  const mjd m(57453, 47045.25L);
  struct MRow {
    uint16_t fmt, n;
    const char* expected;
  };
  const MRow mrows[] = {
      {mjdns::MJDSEC, 1, " 57453 47045.2"},
      {mjdns::MJDHMS, 2, " 57453  13:04:05.25"},
      {mjdns::MJD, 1, " 57453"},
      {mjdns::SP3, 1, " 57453 0.5445052083333"},
  };
  for (const MRow& r : mrows) {
    mjdns::PrintFormat = r.fmt;
    mjdns::NDecSecond = r.n;
    std::ostringstream os;
    os << m;
    EXPECT_EQ(os.str(), r.expected);
  }

  const GPSws g(1886, 6 * 86400.0L + 47045.25L);
  struct GRow {
    uint16_t fmt, n;
    const char* expected;
  };
  const GRow grows[] = {
      {gpswsns::GPSWS, 1, " 1886 565445.2"},
      {gpswsns::GPSWDS, 1, " 1886 6 47045.2"},
      {gpswsns::GPSWDHMS, 2, " 1886 6  13:04:05.25"},
      {gpswsns::GPSWD, 1, " 1886 6"},
      {gpswsns::SP3, 1, " 1886 565445.25000000"},
  };
  for (const GRow& r : grows) {
    gpswsns::PrintFormat = r.fmt;
    gpswsns::NDecSecond = r.n;
    std::ostringstream os;
    os << g;
    EXPECT_EQ(os.str(), r.expected);
  }
  ymdhmsns::PrintType = keepType;
  ymdhmsns::PrintFormat = keepFmt;
  ymdhmsns::NDecSecond = keepN;
  mjdns::PrintFormat = keepMfmt;
  mjdns::NDecSecond = keepMn;
  gpswsns::PrintFormat = keepGfmt;
  gpswsns::NDecSecond = keepGn;
}
