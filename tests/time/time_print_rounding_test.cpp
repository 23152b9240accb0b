// The ymdhms printer rounds the whole time to the printed decimals before it
// splits it, so a second never prints as 60 and the carry reaches the
// minute, hour and date.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GNSS/ymdhms.h"

namespace {

struct PrintCase {
  uint16_t y, mo, d, h, mi;
  long double s;
  uint16_t type, format, ndec;
  const char* want;
};

}  // namespace

TEST(YmdhmsPrintRounding, WholeTimeRoundedBeforeSplit) {
  using namespace ymdhmsns;
  const PrintCase cases[] = {
      {2010, 3, 18, 0, 10, 59.999L, NORINEX, YMDHMS, 0, " 2010-03-18 00:11:00"},
      {2010, 3, 18, 0, 10, 59.4L, NORINEX, YMDHMS, 0, " 2010-03-18 00:10:59"},
      {2010, 3, 18, 23, 59, 59.96L, NORINEX, YMDHMS, 1, " 2010-03-19 00:00:00.0"},
      {2010, 12, 31, 23, 59, 59.9996L, NORINEX, YMDHMS, 3, " 2011-01-01 00:00:00.000"},
      {2012, 2, 28, 23, 59, 59.6L, NORINEX, YMDHMS, 0, " 2012-02-29 00:00:00"},
      {2010, 2, 28, 23, 59, 59.6L, NORINEX, YDHMS, 0, " 2010-060 00:00:00"},
      {2010, 3, 18, 12, 59, 59.99999999L, RINEXDATA, YMDHMS, 0, " 10  3 18 13  0  0.0000000"},
      {2010, 3, 18, 12, 34, 56.5L, NORINEX, YMDHMS, 2, " 2010-03-18 12:34:56.50"},
  };
  const uint16_t t0 = PrintType, f0 = PrintFormat, n0 = NDecSecond;
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.want);
    PrintType = c.type;
    PrintFormat = c.format;
    NDecSecond = c.ndec;
    std::ostringstream os;
    os << ymdhms(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(os.str(), c.want);
  }
  PrintType = t0;
  PrintFormat = f0;
  NDecSecond = n0;
}
