/*
 * Holds a calendar epoch as six fields and converts it to and from seconds of day, day of year and
 * decimal year. Every setter stores its value first and then tests it. A failed test goes through
 * YmdhmsError, which never returns. Fault, EpochFault and Read run the same tests but return the
 * message text, so a reader can report where the bad value came from. Output first rounds the
 * whole time with RoundForPrint and then writes it in the layout chosen by the ymdhmsns settings.
 */
#include "GNSS/ymdhms.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "PROGINC/ProgramError.h"

namespace ymdhmsns {
uint16_t NDecSecond = 1;
uint16_t PrintFormat = YMDHMS;
uint16_t PrintType = NORINEX;
}  // namespace ymdhmsns

namespace {

// Days before the first of each month, common and leap year; the 13th entry
// is the length of the year.
constexpr uint16_t kDaysBefore[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// Shows the message in the class frame and ends the run. Being [[noreturn]] lets callers use it as
// the last step of a failed test.
[[noreturn]] void YmdhmsError(const char* msg) {
  prgutil::ShowFrame(std::string("\n**** ymdhms: Error -> ") + msg + " ****\n     Exiting class ymdhms ... \n");
  prgutil::FatalExit();
}

// Gregorian rule: 2000 is a leap year and 1900 is not. A year of 0 or below counts as common.
bool IsLeap(long y) { return y > 0 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// Hour, minute, second of seconds of day; a second within 1e-10 of 60 is
// carried into the minute, 60 minutes into the hour (so 86400 - 1e-11 s gives
// hour 24).
void SplitDaySecond(long double s, uint16_t& h, uint16_t& m, long double& sec) {
  // Example: s = 45296.5 gives hours 12.58…, so h = 12; the remaining 34.94… minutes give m = 34
  // and sec = 56.5.
  const long double hours = s / 3600.0L;
  const long double hf = std::floor(hours);
  const long double mins = (hours - hf) * 60.0L;
  const long double mf = std::floor(mins);
  h = static_cast<uint16_t>(hf);
  m = static_cast<uint16_t>(mf);
  sec = (mins - mf) * 60.0L;
  if (std::fabs(sec - 60.0L) < 1e-10L) {
    sec = 0.0L;
    ++m;
  }
  if (m == 60) {
    m = 0;
    ++h;
  }
}

// The fields as printed with n decimals of the second: the whole time is
// rounded first, so that 10:59:59.9996 printed with 3 decimals reads
// 11:00:00.000 (the date too moves on at midnight) and never 10:59:60.000.
struct Printed {
  long year, month, day, hour, minute;
  long double second;  // s, 0 after a carry
};

// Example: 10:59:59.9996 with n = 3 prints "60.000", which is not below 60. The seconds become 0,
// the minute reaches 60 and is zeroed, and the hour becomes 11.
Printed RoundForPrint(long year, long month, long day, long hour, long minute, long double second, int n) {
  // The stream's own rounding (ties as the C library prints them) decides
  // whether the seconds reach 60; only then is there anything to carry.
  std::ostringstream os;
  os << std::fixed << std::setprecision(n) << second;
  Printed p{year, month, day, hour, minute, second};
  if (std::strtold(os.str().c_str(), nullptr) < 60.0L) return p;
  p.second = 0.0L;
  if (++p.minute < 60) return p;
  p.minute = 0;
  if (++p.hour < 24) return p;
  p.hour = 0;
  // A month outside 1..12 borrows January's length here only so that the table index stays inside
  // the array.
  const long mo = (p.month >= 1 && p.month <= 12) ? p.month : 1;
  const uint16_t* before = kDaysBefore[IsLeap(p.year) ? 1 : 0];
  // The month length is the difference of neighbouring table entries. February of a leap year
  // gives 60 - 31 = 29.
  if (++p.day <= before[mo] - before[mo - 1]) return p;
  p.day = 1;
  if (++p.month <= 12) return p;
  p.month = 1;
  ++p.year;
  return p;
}

}  // namespace

// Gives a valid epoch without calling Test, so objects built for output can be filled field by
// field.
ymdhms::ymdhms() : year(1980), month(1), day(1), hour(0), minute(0), second(0.0L) {}

ymdhms::ymdhms(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s)
    : year(y), month(mo), day(d), hour(h), minute(mi), second(s) {
  Test();
}

// Copying runs the full test again, so a copy of an object holding a refused field ends the run.
ymdhms::ymdhms(const ymdhms& other)
    : year(other.year),
      month(other.month),
      day(other.day),
      hour(other.hour),
      minute(other.minute),
      second(other.second) {
  Test();
}

ymdhms& ymdhms::operator=(const ymdhms& other) {
  // Self-assignment skips both the copy and the test.
  if (this != &other) {
    year = other.year;
    month = other.month;
    day = other.day;
    hour = other.hour;
    minute = other.minute;
    second = other.second;
    Test();
  }
  return *this;
}

void ymdhms::Set(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s) {
  year = y;
  month = mo;
  day = d;
  hour = h;
  minute = mi;
  second = s;
  Test();
}

void ymdhms::SetYear(uint16_t y) {
  year = y;
  TestYear();
}
void ymdhms::SetMonth(uint16_t mo) {
  month = mo;
  TestMonth();
}
void ymdhms::SetDay(uint16_t d) {
  day = d;
  TestDay();
}
void ymdhms::SetHour(uint16_t h) {
  hour = h;
  TestHour();
}
void ymdhms::SetMinute(uint16_t mi) {
  minute = mi;
  TestMinute();
}
void ymdhms::SetSecond(long double s) {
  second = s;
  TestSecond();
}

// Each field is tested as soon as it is stored, so a bad minute stops the run with the new hour
// already in place.
void ymdhms::SetHMS(uint16_t h, uint16_t mi, long double s) {
  SetHour(h);
  SetMinute(mi);
  SetSecond(s);
}

// s = 86400 splits into hour 24, minute 0 and second 0. The hour is not tested afterwards.
void ymdhms::SetDaySecond(long double s) {
  // The split itself does not test the fields, but a value outside the day
  // has no hour to store.
  if (!(s >= 0.0L && s <= 86400.0L)) YmdhmsError("SECOND not valid");
  SplitDaySecond(s, hour, minute, second);
}

// The year is tested before the month search because leap years pick the other row of the table.
// The time is reset to midnight.
void ymdhms::SetDayOfYear(uint16_t y, uint16_t doy) {
  year = y;
  TestYear();
  hour = 0;
  minute = 0;
  second = 0.0L;
  const uint16_t* before = kDaysBefore[LeapYear(year) ? 1 : 0];
  // The search stops at December: a day of year beyond the year's length
  // finds no month.
  int found = -1;
  // The first month whose starting offset reaches doy is the month after the one that holds the
  // day. In a leap year, doy 60 stops at before[2] = 60, giving month 2 and day 29. In a common
  // year it stops at before[3] = 90, giving month 3 and day 1. doy 0 stops at index 0 and is
  // refused.
  for (int i = 0; i <= 12; ++i) {
    if (before[i] >= doy) {
      found = i;
      break;
    }
  }
  if (found < 1) YmdhmsError("MONTH not valid");
  month = static_cast<uint16_t>(found);
  TestMonth();
  day = static_cast<uint16_t>(doy - before[month - 1]);
  TestDay();
}

// Example: 2020.5 is a leap year, so f = 0.5·366 + 1 = 184, doy 184 is July 2, and the remaining
// fraction 0 gives 00:00:00. The split overwrites the midnight set by SetDayOfYear and is not
// tested.
void ymdhms::SetYDec(double v) {
  if (!(v >= 1901.0 && v < 2200.0)) YmdhmsError("YEAR not valid");
  const uint16_t y = static_cast<uint16_t>(v);
  const double ndays = IsLeap(y) ? 366.0 : 365.0;
  const double f = std::fmod(v, 1.0) * ndays + 1.0;
  const uint16_t doy = static_cast<uint16_t>(f);
  SetDayOfYear(y, doy);
  SplitDaySecond(static_cast<long double>((f - doy) * 86400.0), hour, minute, second);
}

long double ymdhms::GetDaySecond() const {
  return static_cast<long double>(hour) * 3600.0L + static_cast<long double>(minute) * 60.0L + second;
}

uint16_t ymdhms::GetDayOfYear() const {
  const uint16_t mo = (month >= 1 && month <= 12) ? month : 1;
  // An invalid month falls back to January's offset.
  return static_cast<uint16_t>(kDaysBefore[LeapYear(year) ? 1 : 0][mo - 1] + day);
}

// The inverse of SetYDec: July 2 2020 at 00:00 gives 2020 + 183/366 = 2020.5.
long double ymdhms::GetYearDec() const {
  const long double ndays = LeapYear(year) ? 366.0L : 365.0L;
  return static_cast<long double>(year) +
         (static_cast<long double>(GetDayOfYear()) - 1.0L + GetDaySecond() / 86400.0L) / ndays;
}

bool ymdhms::LeapYear(uint16_t y) const { return IsLeap(y); }

namespace {

// Each field's test: the class frame's text for a value it refuses, else
// nullptr.
const char* YearFault(uint16_t y) { return y < 1901 || y > 2199 ? "YEAR not valid" : nullptr; }
const char* MonthFault(uint16_t mo) { return mo < 1 || mo > 12 ? "MONTH not valid" : nullptr; }
const char* DayFault(uint16_t y, uint16_t mo, uint16_t d) {
  if (mo < 1 || mo > 12) return "DAY not valid";
  const uint16_t* before = kDaysBefore[IsLeap(y) ? 1 : 0];
  return d < 1 || d > before[mo] - before[mo - 1] ? "DAY not valid" : nullptr;
}
// Hours to 59 pass here; an hour of 24 comes from mjd2ymdhms within 1e-10 s
// of midnight, and any larger hour is refused when converted to an mjd.
const char* HourFault(uint16_t h) { return h > 59 ? "HOUR not valid" : nullptr; }
const char* MinuteFault(uint16_t mi) { return mi > 59 ? "MINUTE not valid" : nullptr; }
const char* SecondFault(long double s) { return !(s >= 0.0L && s < 60.0L) ? "SECOND not valid" : nullptr; }

void Stop(const char* fault) {
  if (fault != nullptr) YmdhmsError(fault);
}

}  // namespace

// The initializer list evaluates all six tests before the loop starts. The reported fault is the
// first in the order year, month, day, hour, minute, second.
const char* ymdhms::Fault(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s) {
  for (const char* f :
       {YearFault(y), MonthFault(mo), DayFault(y, mo, d), HourFault(h), MinuteFault(mi), SecondFault(s)})
    if (f != nullptr) return f;
  return nullptr;
}

void ymdhms::TestYear() const { Stop(YearFault(year)); }
void ymdhms::TestMonth() const { Stop(MonthFault(month)); }
void ymdhms::TestDay() const { Stop(DayFault(year, month, day)); }
void ymdhms::TestHour() const { Stop(HourFault(hour)); }
void ymdhms::TestMinute() const { Stop(MinuteFault(minute)); }
void ymdhms::TestSecond() const { Stop(SecondFault(second)); }
void ymdhms::Test() const {
  TestYear();
  TestMonth();
  TestDay();
  TestHour();
  TestMinute();
  TestSecond();
}

// Hour 24 with 0 minutes and 0 s sums to exactly 86400 and passes. A single second more is
// refused.
const char* ymdhms::EpochFault(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s) {
  if (const char* f = Fault(y, mo, d, h, mi, s)) return f;
  return h * 3600.0L + mi * 60.0L + s > 86400.0L ? "SECOND not valid" : nullptr;
}

// Fields are read into long values so that negative numbers and numbers too large for 16 bits can
// be refused before narrowing. On any fault t keeps its old value, and an extraction failure
// leaves the stream failed.
const char* ymdhms::Read(std::istream& is, ymdhms& t) {
  long y = 0, mo = 0, d = 0, h = 0, mi = 0;
  long double s = 0.0L;
  if (!(is >> y)) return "YEAR not valid";
  if (!(is >> mo)) return "MONTH not valid";
  if (!(is >> d)) return "DAY not valid";
  if (!(is >> h)) return "HOUR not valid";
  if (!(is >> mi)) return "MINUTE not valid";
  if (!(is >> s)) return "SECOND not valid";
  // Two-digit years of RINEX 2: 80-99 are 1980-1999, 0-79 are 2000-2079.
  if (y >= 0 && y < 80) y += 2000;
  else if (y >= 80 && y < 100) y += 1900;
  // Values beyond the field width would wrap into a valid-looking number.
  if (y < 0 || y > 65535) return "YEAR not valid";
  if (mo < 0 || mo > 65535) return "MONTH not valid";
  if (d < 0 || d > 65535) return "DAY not valid";
  if (h < 0 || h > 65535) return "HOUR not valid";
  if (mi < 0 || mi > 65535) return "MINUTE not valid";
  // After the range checks above, each value fits in uint16_t, so the cast keeps the number
  // unchanged.
  const auto f16 = [](long v) { return static_cast<uint16_t>(v); };
  if (const char* f = Fault(f16(y), f16(mo), f16(d), f16(h), f16(mi), s)) return f;
  t.Set(f16(y), f16(mo), f16(d), f16(h), f16(mi), s);
  return nullptr;
}

std::istream& operator>>(std::istream& is, ymdhms& t) {
  if (const char* f = ymdhms::Read(is, t)) YmdhmsError(f);
  return is;
}

// The number of decimals used for rounding must match what the layout prints. Otherwise a time
// just below a minute could still print as 60.
std::ostream& operator<<(std::ostream& os, const ymdhms& t) {
  const int n = ymdhmsns::NDecSecond;
  // Decimals of the second each layout prints.
  int dec = n;
  switch (ymdhmsns::PrintType) {
    case ymdhmsns::RINEXHEADER:
    case ymdhmsns::RINEXDATA:
      dec = 7;
      break;
    case ymdhmsns::SP3:
      dec = 8;
      break;
    case ymdhmsns::SINEX:
      dec = 0;
      break;
    default:
      break;
  }
  const Printed r = RoundForPrint(t.year, t.month, t.day, t.hour, t.minute, t.second, dec);
  // The rounded time; its seconds are below 60 after the carry.
  ymdhms p;
  p.year = static_cast<uint16_t>(r.year);
  p.month = static_cast<uint16_t>(r.month);
  p.day = static_cast<uint16_t>(r.day);
  p.hour = static_cast<uint16_t>(r.hour);
  p.minute = static_cast<uint16_t>(r.minute);
  p.second = r.second;
  // Two-digit year for RINEX 2 and SINEX: 2005 gives 5, which is printed with a zero fill.
  const int yy = p.year % 100;
  switch (ymdhmsns::PrintType) {
    case ymdhmsns::RINEXHEADER:
      os << std::fixed << std::setw(6) << p.year << std::setw(6) << p.month << std::setw(6) << p.day
         << std::setw(6) << p.hour << std::setw(6) << p.minute << std::setw(13) << std::setprecision(7)
         << p.second;
      break;
    case ymdhmsns::RINEXDATA:
      // RINEX 2 epoch: 1X, I2.2 for the year, so 2000 prints as " 00".
      os << std::fixed << " " << std::setfill('0') << std::setw(2) << yy << std::setfill(' ') << std::setw(3)
         << p.month << std::setw(3) << p.day << std::setw(3)
         << p.hour << std::setw(3) << p.minute << std::setw(11) << std::setprecision(7) << p.second;
      break;
    case ymdhmsns::SP3:
      os << std::fixed << std::setw(4) << p.year << std::setw(3) << p.month << std::setw(3) << p.day
         << std::setw(3) << p.hour << std::setw(3) << p.minute << std::setw(12) << std::setprecision(8)
         << p.second;
      break;
    case ymdhmsns::SINEX:
      // Prints year:day-of-year:seconds-of-day with zero fill and no decimals, for example
      // 05:032:43200.
      os << std::fixed << std::setfill('0') << std::setw(2) << yy << ":" << std::setw(3) << p.GetDayOfYear()
         << ":" << std::setw(5) << std::setprecision(0) << p.GetDaySecond();
      break;
    default:
      switch (ymdhmsns::PrintFormat) {
        case ymdhmsns::YMDHMS:
          os << std::fixed << std::setw(5) << p.year << "-" << std::setfill('0') << std::setw(2) << p.month << "-"
             << std::setw(2) << p.day << " " << std::setw(2) << p.hour << ":" << std::setw(2) << p.minute << ":"
             << std::setw(n == 0 ? 2 : n + 3) << std::setprecision(n) << p.second;
          break;
        case ymdhmsns::YDHMS:
          os << std::fixed << std::setw(5) << p.year << "-" << std::setfill('0') << std::setw(3)
             << p.GetDayOfYear() << " " << std::setw(2) << p.hour << ":" << std::setw(2) << p.minute << ":"
             << std::setw(n == 0 ? 2 : n + 3) << std::setprecision(n) << p.second;
          break;
        case ymdhmsns::YDSEC:
          // Seconds of day up to 86399 need at most n + 6 characters, so the width n + 7 leaves at
          // least one space before them.
          os << std::fixed << std::setw(5) << p.year << "-" << std::setfill('0') << std::setw(3)
             << p.GetDayOfYear() << " " << std::setfill(' ') << std::setw(n + 7) << std::setprecision(n)
             << p.GetDaySecond();
          break;
        case ymdhmsns::YMD:
          os << std::fixed << std::setw(5) << p.year << "-" << std::setfill('0') << std::setw(2) << p.month << "-"
             << std::setw(2) << p.day;
          break;
        case ymdhmsns::YD:
          os << std::fixed << std::setw(5) << p.year << "-" << std::setfill('0') << std::setw(3)
             << p.GetDayOfYear();
          break;
        case ymdhmsns::YDEC:
          // A four-digit year, the point and n + 6 decimals need n + 11 characters, so the width n
          // + 12 leaves one leading space.
          os << std::fixed << std::setw(n + 12) << std::setprecision(n + 6) << p.GetYearDec();
          break;
        default:
          break;
      }
      break;
  }
  // The fill character carries over to later output on the stream, so it is set back to a space.
  // The fixed format and precision stay set on the caller's stream.
  os << std::setfill(' ');
  return os;
}
