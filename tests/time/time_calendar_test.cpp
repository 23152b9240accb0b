// Calendar, MJD and GPS-week conversions and the leap-second table, checked
// against independent day counts and published dates.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "GNSS/GPSws.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/mjd.h"
#include "GNSS/ymdhms.h"

namespace {

// Independent of the library: month lengths by the Gregorian rule.
int DaysInMonth(int y, int m) {
  static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return (m == 2 && leap) ? 29 : len[m - 1];
}

// Independent MJD of a date from 1859 on: whole days counted from 1858-11-17
// (MJD 0); 1859-01-01 is 45 days later (14 left in November, 31 in December).
int64_t CountMjd(int y, int m, int d) {
  int64_t n = 45;
  for (int yy = 1859; yy < y; ++yy) n += ((yy % 4 == 0 && yy % 100 != 0) || yy % 400 == 0) ? 366 : 365;
  for (int mm = 1; mm < m; ++mm) n += DaysInMonth(y, mm);
  return n + d - 1;
}

}  // namespace

TEST(TimeCalendar, IndependentDayCountAnchors) {
  // Published anchors of the counting function itself.
  EXPECT_EQ(CountMjd(2000, 1, 1), 51544);  // J2000.0 - 0.5 d
  EXPECT_EQ(CountMjd(1980, 1, 6), 44244);  // GPS time origin
}

TEST(TimeCalendar, EveryDayRoundTripsThroughMjd) {
  // From 1901-01-01 (MJD 15385) to the last accepted day 2199-12-31, each day
  // one more than the day before, and back to the same calendar date.
  int64_t expected = 15385;
  ASSERT_EQ(CountMjd(1901, 1, 1), expected);
  int failures = 0;
  for (int y = 1901; y <= 2199 && failures < 5; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= DaysInMonth(y, m); ++d, ++expected) {
        const mjd t = ymdhms2mjd(ymdhms(y, m, d, 0, 0, 0.0L));
        const ymdhms back = mjd2ymdhms(t);
        if (t.GetMJDay() != expected || t.GetSecond() != 0.0L || back.GetYear() != y || back.GetMonth() != m ||
            back.GetDay() != d) {
          ADD_FAILURE() << y << "-" << m << "-" << d << " -> MJD " << t.GetMJDay() << " expected " << expected
                        << " -> " << back.GetYear() << "-" << back.GetMonth() << "-" << back.GetDay();
          ++failures;
        }
      }
    }
  }
  EXPECT_EQ(expected, CountMjd(2200, 1, 1));
}

TEST(TimeCalendar, CenturyDaysAfter2100) {
  // 2100 is a common year: 2100-02-28 is followed by 2100-03-01.
  EXPECT_EQ(ymdhms2mjd(ymdhms(2101, 1, 1, 0, 0, 0)).GetMJDay(), 88434u);
  const ymdhms d = mjd2ymdhms(mjd(88434, 0));
  EXPECT_EQ(d.GetYear(), 2101);
  EXPECT_EQ(d.GetMonth(), 1);
  EXPECT_EQ(d.GetDay(), 1);
  EXPECT_EQ(ymdhms2mjd(ymdhms(2100, 3, 1, 0, 0, 0)).GetMJDay() -
                ymdhms2mjd(ymdhms(2100, 2, 28, 0, 0, 0)).GetMJDay(),
            1u);
}

TEST(TimeCalendar, TimeOfDayAndMidnightCarry) {
  struct Row {
    uint32_t day;
    long double sec;
    int y, mo, d, h, mi;
    long double s;
  };
  // Closed-form splits of the seconds of day.
  const Row rows[] = {
      {51544, 43200.0L, 2000, 1, 1, 12, 0, 0.0L},
      {51544, 3661.5L, 2000, 1, 1, 1, 1, 1.5L},
      {51543, 86399.0L, 1999, 12, 31, 23, 59, 59.0L},
      // Within 1e-10 s of midnight: hour 24 of the same day, accepted.
      {51543, 86400.0L - 5e-11L, 1999, 12, 31, 24, 0, 0.0L},
  };
  for (const Row& r : rows) {
    const ymdhms c = mjd2ymdhms(mjd(r.day, r.sec));
    EXPECT_EQ(c.GetYear(), r.y);
    EXPECT_EQ(c.GetMonth(), r.mo);
    EXPECT_EQ(c.GetDay(), r.d);
    EXPECT_EQ(c.GetHour(), r.h);
    EXPECT_EQ(c.GetMinute(), r.mi);
    EXPECT_NEAR(static_cast<double>(c.GetSecond()), static_cast<double>(r.s), 1e-6);
  }
  // 24:00:00 converts back to the next day at 0 s.
  const mjd back = ymdhms2mjd(mjd2ymdhms(mjd(51543, 86400.0L - 5e-11L)));
  EXPECT_EQ(back.GetMJDay(), 51544u);
  EXPECT_EQ(back.GetSecond(), 0.0L);
  // 23:59:59.99999999999 is the next day at 0 s.
  const mjd late = ymdhms2mjd(ymdhms(2016, 3, 5, 23, 59, 60.0L - 1e-11L));
  EXPECT_EQ(late.GetMJDay(), 57453u);
  EXPECT_EQ(late.GetSecond(), 0.0L);
}

TEST(TimeCalendar, SplitOfSecondsOfDay) {
  struct Row {
    long double s;
    uint16_t h, m;
    long double sec;
  };
  const Row rows[] = {
      {3661.5L, 1, 1, 1.5L},
      {86399.0L, 23, 59, 59.0L},
      {59.99999999999L, 0, 1, 0.0L},          // second carried into the minute
      {86400.0L - 5e-11L, 24, 0, 0.0L},       // and the minutes into hour 24
      {100000.0L, 27, 46, 40.0L},             // a span longer than a day
      {-5.0L, 0, 0, -5.0L},                   // no split of a negative span
  };
  for (const Row& r : rows) {
    uint16_t h = 99, m = 99;
    long double sec = -1;
    Sec2HMS(r.s, h, m, sec);
    EXPECT_EQ(h, r.h) << static_cast<double>(r.s);
    EXPECT_EQ(m, r.m) << static_cast<double>(r.s);
    EXPECT_NEAR(static_cast<double>(sec), static_cast<double>(r.sec), 1e-7) << static_cast<double>(r.s);
  }
}

TEST(TimeCalendar, DayOfYearAndDecimalYear) {
  EXPECT_EQ(ymdhms(2016, 3, 5, 0, 0, 0).GetDayOfYear(), 65);  // 31 + 29 + 5
  EXPECT_EQ(ymdhms(2015, 12, 31, 0, 0, 0).GetDayOfYear(), 365);
  ymdhms t;
  t.SetDayOfYear(2016, 366);
  EXPECT_EQ(t.GetMonth(), 12);
  EXPECT_EQ(t.GetDay(), 31);
  t.SetDayOfYear(2015, 60);
  EXPECT_EQ(t.GetMonth(), 3);
  EXPECT_EQ(t.GetDay(), 1);
  // Mid-year of a leap year: day 184 at 0 h is 2016-07-02 (183 days before).
  t.SetYDec(2016.5);
  EXPECT_EQ(t.GetMonth(), 7);
  EXPECT_EQ(t.GetDay(), 2);
  EXPECT_EQ(t.GetHour(), 0);
  EXPECT_NEAR(static_cast<double>(ymdhms(2016, 7, 2, 0, 0, 0).GetYearDec()), 2016.5, 1e-12);
}

TEST(TimeCalendar, LeapYearRule) {
  EXPECT_TRUE(LeapYear(2000));
  EXPECT_TRUE(LeapYear(2016));
  EXPECT_FALSE(LeapYear(1900));
  EXPECT_FALSE(LeapYear(2100));
  EXPECT_FALSE(LeapYear(2015));
  EXPECT_FALSE(LeapYear(0));
}

TEST(TimeGps, KnownWeeks) {
  struct Row {
    int y, m, d;
    uint16_t week;
    int weekday;
  };
  // Published GPS calendar dates.
  const Row rows[] = {
      {1980, 1, 6, 0, 0},     // GPS time origin
      {1999, 8, 22, 1024, 0},  // first week-number rollover
      {2016, 3, 5, 1886, 6},   // GPS week 1886, day 6 (Saturday)
      {2019, 4, 7, 2048, 0},   // second rollover
      {2019, 4, 6, 2047, 6},
  };
  for (const Row& r : rows) {
    const ymdhms cal(r.y, r.m, r.d, 0, 0, 0);
    const GPSws a = ymdhms2GPSws(cal);
    EXPECT_EQ(a.GetWeek(), r.week) << r.y << "-" << r.m << "-" << r.d;
    EXPECT_EQ(a.GetWeekDay(), r.weekday);
    EXPECT_EQ(a.GetSecond(), 86400.0L * r.weekday);
    const GPSws b = mjd2GPSws(ymdhms2mjd(cal));
    EXPECT_EQ(b.GetWeek(), r.week);
    EXPECT_EQ(b.GetSecond(), 86400.0L * r.weekday);
    const ymdhms c = GPSws2ymdhms(GPSws(r.week, 86400.0L * r.weekday));
    EXPECT_EQ(c.GetYear(), r.y);
    EXPECT_EQ(c.GetMonth(), r.m);
    EXPECT_EQ(c.GetDay(), r.d);
    const mjd m = GPSws2mjd(GPSws(r.week, 86400.0L * r.weekday));
    EXPECT_EQ(static_cast<int64_t>(m.GetMJDay()), CountMjd(r.y, r.m, r.d));
  }
}

TEST(TimeGps, SecondsOfWeekAndCarries) {
  // 2016-03-05 13:45:30.25 is week 1886, second 6*86400 + 49530.25.
  const GPSws a = ymdhms2GPSws(ymdhms(2016, 3, 5, 13, 45, 30.25L));
  EXPECT_EQ(a.GetWeek(), 1886);
  EXPECT_NEAR(static_cast<double>(a.GetSecond()), 6 * 86400.0 + 49530.25, 1e-6);
  EXPECT_NEAR(static_cast<double>(a.GetDaySecond()), 49530.25, 1e-6);
  const ymdhms c = GPSws2ymdhms(a);
  EXPECT_EQ(c.GetHour(), 13);
  EXPECT_EQ(c.GetMinute(), 45);
  EXPECT_NEAR(static_cast<double>(c.GetSecond()), 30.25, 1e-5);

  // A second of week just below a day boundary keeps its day.
  const mjd m = GPSws2mjd(GPSws(1886, 86400.0L - 1e-12L));
  EXPECT_EQ(m.GetMJDay(), 44244u + 7u * 1886u);
  EXPECT_NEAR(static_cast<double>(m.GetSecond()), 86400.0, 1e-9);

  GPSws w(1886, 100.0L);
  w += -200.0L;  // borrows a week
  EXPECT_EQ(w.GetWeek(), 1885);
  EXPECT_EQ(w.GetSecond(), 604700.0L);
  w += 2.0L * 604800.0L + 150.0L;  // two weeks and a carry
  EXPECT_EQ(w.GetWeek(), 1888);
  EXPECT_EQ(w.GetSecond(), 50.0L);
  w += static_cast<uint16_t>(3);
  EXPECT_EQ(w.GetWeek(), 1891);
}

TEST(TimeLeapSecond, EqualsIersTaiMinusUtcLess19) {
  struct Step {
    int y, m;
    int taiUtc;  // s
  };
  // IERS Bulletin C / Leap_Second.dat: TAI - UTC from the first of the month.
  const Step steps[] = {{1972, 1, 10}, {1972, 7, 11}, {1973, 1, 12}, {1974, 1, 13}, {1975, 1, 14},
                        {1976, 1, 15}, {1977, 1, 16}, {1978, 1, 17}, {1979, 1, 18}, {1980, 1, 19},
                        {1981, 7, 20}, {1982, 7, 21}, {1983, 7, 22}, {1985, 7, 23}, {1988, 1, 24},
                        {1990, 1, 25}, {1991, 1, 26}, {1992, 7, 27}, {1993, 7, 28}, {1994, 7, 29},
                        {1996, 1, 30}, {1997, 7, 31}, {1999, 1, 32}, {2006, 1, 33}, {2009, 1, 34},
                        {2012, 7, 35}, {2015, 7, 36}, {2017, 1, 37}};
  int previous = 10;  // before 1972 the table holds its first value
  for (const Step& s : steps) {
    const int64_t day = CountMjd(s.y, s.m, 1);
    EXPECT_EQ(LeapSecond(mjd(static_cast<uint32_t>(day - 1), 86399.0L)), previous - 19) << s.y << "-" << s.m;
    EXPECT_EQ(LeapSecond(mjd(static_cast<uint32_t>(day), 0.0L)), s.taiUtc - 19) << s.y << "-" << s.m;
    previous = s.taiUtc;
  }
  EXPECT_EQ(LeapSecond(mjd(41316, 0)), -9);
  EXPECT_EQ(LeapSecond(mjd(15385, 0)), -9);
  EXPECT_EQ(LeapSecond(mjd(44244, 0)), 0);
  EXPECT_EQ(LeapSecond(mjd(57753, 0)), 17);
  EXPECT_EQ(LeapSecond(mjd(57754, 0)), 18);
  EXPECT_EQ(LeapSecond(mjd(199999, 0)), 18);
}

TEST(TimeStream, ReadsTwoDigitYears) {
  struct Row {
    const char* text;
    int y, mo, d, h, mi;
    long double s;
  };
  const Row rows[] = {
      {"80 1 6 0 0 0", 1980, 1, 6, 0, 0, 0.0L},
      {"79 12 31 23 59 59.5", 2079, 12, 31, 23, 59, 59.5L},
      {" 16  3  5 13 45 30.2500000", 2016, 3, 5, 13, 45, 30.25L},
      {"2016 3 5 0 0 0", 2016, 3, 5, 0, 0, 0.0L},
  };
  for (const Row& r : rows) {
    std::istringstream is(r.text);
    ymdhms t;
    is >> t;
    EXPECT_EQ(t.GetYear(), r.y) << r.text;
    EXPECT_EQ(t.GetMonth(), r.mo);
    EXPECT_EQ(t.GetDay(), r.d);
    EXPECT_EQ(t.GetHour(), r.h);
    EXPECT_EQ(t.GetMinute(), r.mi);
    EXPECT_EQ(t.GetSecond(), r.s);
  }
  std::istringstream ms("57453 43200.5");
  mjd m;
  ms >> m;
  EXPECT_EQ(m.GetMJDay(), 57453u);
  EXPECT_EQ(m.GetSecond(), 43200.5L);
  std::istringstream ws("1886 518400");
  GPSws w;
  ws >> w;
  EXPECT_EQ(w.GetWeek(), 1886);
  EXPECT_EQ(w.GetSecond(), 518400.0L);
}
