/*
 * Implements the mjd epoch. Every setter stores its value and then tests it, and any failure goes
 * through MjdError, which shows a frame and ends the run. Shifts carry whole days through a signed
 * 64-bit day count and range-check it before storing, so the second stays in [0, 86400).
 * Comparisons allow small tolerances, and output layouts follow the process-wide mjdns settings.
 */
#include "GNSS/mjd.h"

#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>

#include "PROGINC/ProgramError.h"

namespace mjdns {
uint16_t NDecSecond = 1;
uint16_t PrintFormat = MJDSEC;
}  // namespace mjdns

namespace {

// Days of the valid range: mjday < 200000.
constexpr int64_t kMaxDay = 200000;

// Because this is marked noreturn, callers can treat a failed check as the end of their control
// flow.
[[noreturn]] void MjdError(const char* msg) {
  prgutil::ShowFrame(std::string("\n**** mjd: Error -> ") + msg + " ****\n     Exiting class mjd ... \n");
  prgutil::FatalExit();
}

}  // namespace

mjd::mjd() : mjday(0), second(0.0L) {}

mjd::mjd(uint32_t day, long double sec) : mjday(day), second(sec) { Test(); }


mjd& mjd::operator=(long double m) {
  // Tested before the conversion: a negative, huge or non-finite value has no
  // integer day to take.
  if (!(m >= 0.0L && m < static_cast<long double>(kMaxDay))) MjdError("MJDAY not valid");
  // For example, m = 60000.25 gives day 60000 and second 21600.
  const long double fl = std::floor(m);
  mjday = static_cast<uint32_t>(fl);
  second = (m - fl) * 86400.0L;
  Test();
  return *this;
}

void mjd::Set(uint32_t day, long double sec) {
  mjday = day;
  second = sec;
  Test();
}

// Tests only the day, so the stored second is not rechecked.
void mjd::SetMJDay(uint32_t day) {
  mjday = day;
  TestDay();
}

void mjd::SetSecond(long double sec) {
  second = sec;
  TestSecond();
}

namespace {

// Takes int64_t so that a uint32_t day and a possibly negative intermediate day are both tested
// without wrapping.
const char* DayFault(int64_t day) { return !(day >= 0 && day < kMaxDay) ? "MJDAY not valid" : nullptr; }
// Written so that a NaN fails too.
const char* SecondFault(long double sec) { return !(sec >= 0.0L && sec < 86400.0L) ? "SECOND not valid" : nullptr; }

}  // namespace

// The day is checked first, so when both fields are bad only the day message is returned.
const char* mjd::Fault(int64_t day, long double sec) {
  const char* f = DayFault(day);
  return f != nullptr ? f : SecondFault(sec);
}

void mjd::TestDay() const {
  if (const char* f = DayFault(mjday)) MjdError(f);
}

void mjd::TestSecond() const {
  if (const char* f = SecondFault(second)) MjdError(f);
}

void mjd::Test() const {
  TestDay();
  TestSecond();
}

mjd& mjd::operator+=(long double sec) {
  // A shift beyond the whole valid day range can only produce garbage (and
  // an integer overflow in the day count).
  if (!(std::fabs(sec) < static_cast<long double>(kMaxDay) * 86400.0L)) MjdError("SECOND not valid");
  // A signed copy lets the day go below 0 in the steps below before the final range test.
  int64_t day = static_cast<int64_t>(mjday);
  if (std::fabs(sec) < 86400.0L) {
    // No whole day in the shift (the common case: travel times, clock
    // offsets): the split below would give n = 0 and rest = |sec| exactly.
    second += sec;
  } else {
    // For example, sec = -90000 gives n = 1 and rest = 3600, so the day drops by 1 and 3600 s is
    // subtracted from the second.
    const int64_t sign = sec < 0.0L ? -1 : 1;
    const long double mag = std::fabs(sec);
    const long double n = std::floor(mag / 86400.0L);
    const long double rest = mag - n * 86400.0L;
    day += sign * static_cast<int64_t>(n);
    second += static_cast<long double>(sign) * rest;
  }
  // Before this step the second lies in (-86400, 172800), so one correction either way brings it
  // back. For example, a start of 1800 s minus 3600 s gives -1800, which becomes 84600 on the
  // previous day.
  if (second < 0.0L) {
    day -= 1;
    second += 86400.0L;
  }
  if (second > 86400.0L) {
    day += 1;
    second -= 86400.0L;
  }
  // Exactly 86400 passes the test above and is caught here.
  if (std::fabs(second - 86400.0L) < 1e-12L) {
    day += 1;
    second = 0.0L;
  }
  // The day number is unsigned: going below day 0 would wrap silently.
  if (day < 0 || day >= kMaxDay) MjdError("MJDAY not valid");
  mjday = static_cast<uint32_t>(day);
  return *this;
}

mjd& mjd::operator+=(int32_t days) {
  // The sum is formed in int64_t, so a negative result is caught rather than wrapped.
  const int64_t day = static_cast<int64_t>(mjday) + days;
  if (day < 0 || day >= kMaxDay) MjdError("MJDAY not valid");
  mjday = static_cast<uint32_t>(day);
  return *this;
}

mjd& mjd::operator-=(int32_t days) {
  const int64_t day = static_cast<int64_t>(mjday) - days;
  if (day < 0 || day >= kMaxDay) MjdError("MJDAY not valid");
  mjday = static_cast<uint32_t>(day);
  return *this;
}

bool mjd::operator==(const mjd& other) const {
  if (this == &other) return true;
  return mjday == other.mjday && std::fabs(second - other.second) < 1e-13L;
}

bool mjd::operator>(const mjd& other) const {
  // Checking equality first keeps > false for epochs that == accepts.
  if (this == &other || *this == other) return false;
  return mjday > other.mjday || (mjday == other.mjday && second > other.second);
}

bool mjd::operator<(const mjd& other) const {
  if (this == &other || *this == other) return false;
  return mjday < other.mjday || (mjday == other.mjday && second < other.second);
}

bool mjd::operator>=(const mjd& other) const {
  if (this == &other) return true;
  // With a tolerance of 1e-14 s, a second smaller by 5e-15 s on the same day still counts as later
  // or equal.
  return mjday > other.mjday || (mjday == other.mjday && second - other.second > -1e-14L);
}

bool mjd::operator<=(const mjd& other) const {
  if (this == &other) return true;
  return mjday < other.mjday || (mjday == other.mjday && second - other.second < 1e-14L);
}

long double operator-(const mjd& a, const mjd& b) {
  // Both days are widened before subtracting. For example, day 60001 at 0 s minus day 60000 at
  // 86000 s gives 86400 - 86000 = 400 s.
  const int64_t dd = static_cast<int64_t>(a.GetMJDay()) - static_cast<int64_t>(b.GetMJDay());
  return static_cast<long double>(dd) * 86400.0L + (a.GetSecond() - b.GetSecond());
}

void mjd::Sec2HMS(uint16_t& h, uint16_t& m, long double& s) const {
  // For example, 45296.5 s gives hours 12.58236, so h = 12. The fraction gives minutes 34.94167,
  // so m = 34, and s = 56.5.
  const long double hours = second / 3600.0L;
  const long double hf = std::floor(hours);
  const long double mins = (hours - hf) * 60.0L;
  const long double mf = std::floor(mins);
  h = static_cast<uint16_t>(hf);
  m = static_cast<uint16_t>(mf);
  s = (mins - mf) * 60.0L;
  // Rounding can leave s just under 60, as in 59.99999999999; that is carried into the minute.
  if (std::fabs(s - 60.0L) < 1e-10L) {
    s = 0.0L;
    ++m;
  }
  // A carried minute can reach 60, so it rolls over into the hour.
  if (m == 60) {
    m = 0;
    ++h;
  }
}

std::istream& operator>>(std::istream& is, mjd& t) {
  int64_t day = 0;
  long double sec = 0.0L;
  // The day is read as a signed 64-bit number, so a negative value is refused before the cast to
  // unsigned.
  if (!(is >> day) || day < 0 || day >= kMaxDay) MjdError("MJDAY not valid");
  if (!(is >> sec)) MjdError("SECOND not valid");
  // Set tests the second as well.
  t.Set(static_cast<uint32_t>(day), sec);
  return is;
}

std::ostream& operator<<(std::ostream& os, const mjd& t) {
  const int n = mjdns::NDecSecond;
  switch (mjdns::PrintFormat) {
    case mjdns::MJDSEC:
      // The day is padded to 6 columns. The second takes n decimals in n + 7 columns, so n = 1
      // prints 43200.5 in 8 columns.
      os << std::fixed << std::setw(6) << t.mjday << std::setw(n + 7) << std::setprecision(n) << t.second;
      break;
    case mjdns::MJDDEC:
      // std::fixed is not set here, so the notation is whatever the stream already holds.
      os << std::setw(n + 7) << std::setprecision(n) << t.GetMJDDec();
      break;
    case mjdns::MJDHMS: {
      uint16_t h = 0, m = 0;
      long double s = 0.0L;
      t.Sec2HMS(h, m, s);
      // The zero fill pads the hour, the minute and the second, so n = 1 gives 03:04:05.0.
      os << std::fixed << std::setw(6) << t.mjday << "  " << std::setfill('0') << std::setw(2) << h << ":"
         << std::setw(2) << m << ":" << std::setw(n + 3) << std::setprecision(n) << s;
      break;
    }
    case mjdns::MJD:
      os << std::fixed << std::setw(6) << t.mjday;
      break;
    case mjdns::SP3:
      // Prints the fraction of the day to 13 decimals in 16 columns.
      os << std::fixed << std::setw(6) << t.mjday << std::setw(16) << std::setprecision(13)
         << t.second / 86400.0L;
      break;
    default:
      break;
  }
  // setfill persists on the stream, so the blank fill is restored for later output.
  os << std::setfill(' ');
  return os;
}
