// Run timer and the report date.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <regex>
#include <string>

#include "funkcije/CppCas.h"

// The date 2016-03-05 is set with tm_mon 2, since months count from 0. The single-digit fields
// check the zero padding. The result "2016-03-05  09:07:03" is 20 characters, so 25 bytes hold it
// with room for the terminator.
TEST(CppCas, AsciiFormat) {
  std::tm t{};
  t.tm_year = 2016 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 3;
  char out[25];
  FormatCppCasAscii(&t, out, sizeof(out));
  EXPECT_STREQ(out, "2016-03-05  09:07:03");
  // Eight bytes give seven characters and the terminator, so the date is cut to "2016-03".
  char small[8];
  FormatCppCasAscii(&t, small, sizeof(small));  // cut, terminated
  EXPECT_STREQ(small, "2016-03");

  CppCas cas;
  std::string now = cas.Ascii();
  EXPECT_TRUE(std::regex_match(now, std::regex("\\d{4}-\\d{2}-\\d{2}  \\d{2}:\\d{2}:\\d{2}"))) << now;
  // LetoDt must give the full four-digit year, not the tm_year offset from 1900, and MesecDt keeps
  // the 0 to 11 month numbering.
  EXPECT_EQ(now.substr(0, 4), std::to_string(cas.LetoDt()));
  EXPECT_GE(cas.MesecDt(), 0);
  EXPECT_LE(cas.MesecDt(), 11);
}

TEST(CppCas, TimerRunsBetweenStartAndStop) {
  CppCas cas;
  EXPECT_FALSE(cas.casTece);
  EXPECT_EQ(cas.Stop(), 0.0);  // never started
  cas.Start();
  EXPECT_TRUE(cas.casTece);
  cas.Pocakaj(0.05);
  double dt = cas.Stop();  // s of processor time
  // The wait must use processor time and not just pass wall time, or the clock-based Stop would
  // report less than 0.05 s.
  EXPECT_GE(dt, 0.05);
  EXPECT_LT(dt, 5.0);
  EXPECT_EQ(cas.Stop(), 0.0);  // a second Stop
}

TEST(CppCas, TicksConvertWithTheClockRate) {
  CppCas cas;
  cas.Start();
  // Moving the start back by 3 * CLOCKS_PER_SEC ticks shows that Stop divides the tick difference
  // by the clock rate. At 1,000,000 ticks per second, 3,000,000 ticks give 3.0.
  cas.startUra -= static_cast<clock_t>(3 * CLOCKS_PER_SEC);
  EXPECT_NEAR(cas.Stop(), 3.0, 0.05);
}

TEST(CppCas, CopyTakesTimeAndState) {
  CppCas a;
  a.Start();
  CppCas b(a);
  EXPECT_EQ(b.rawtime, a.rawtime);
  EXPECT_EQ(b.timeinfo, a.timeinfo);
  EXPECT_TRUE(b.casTece);
}
