/*
 * GPS time held as a week and a second of the week. Every constructor with values, every copy and
 * every setter checks week < 12000 and 0 <= second < 604800, ending the run otherwise. Adding
 * seconds splits them into whole weeks and a remainder, with a single carry either way. Output is
 * chosen by the shared PrintFormat, with NDecSecond decimals.
 */
#include "GNSS/GPSws.h"

#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>

#include "PROGINC/ProgramError.h"

namespace gpswsns {
// Shared by every operator<< call, so a change affects all streams that print a GPSws.
uint16_t NDecSecond = 1;
uint16_t PrintFormat = GPSWS;
}  // namespace gpswsns

namespace {

constexpr long double kWeekSec = 604800.0L;  // s

[[noreturn]] void GPSwsError(const char* msg) {
  prgutil::ShowFrame(std::string("\n**** GPSws: Error -> ") + msg + " ****\n     Exiting class GPSws ... \n");
  prgutil::FatalExit();
}

// The week is unsigned 16-bit: leaving that range would wrap silently.
uint16_t CheckedWeek(int64_t w) {
  if (w < 0 || w > 65535) GPSwsError("WEEK not valid");
  return static_cast<uint16_t>(w);
}

}  // namespace

GPSws::GPSws() : week(0), second(0.0L) {}

GPSws::GPSws(uint16_t w, long double s) : week(w), second(s) { Test(); }

GPSws::GPSws(const GPSws& other) : week(other.week), second(other.second) { Test(); }

GPSws& GPSws::operator=(const GPSws& other) {
  if (this != &other) {
    week = other.week;
    second = other.second;
    Test();
  }
  return *this;
}

void GPSws::Set(uint16_t w, long double s) {
  week = w;
  second = s;
  Test();
}

void GPSws::SetWeek(uint16_t w) {
  week = w;
  TestWeek();
}

void GPSws::SetSecond(long double s) {
  second = s;
  TestSecond();
}

void GPSws::TestWeek() const {
  // The += operators check only the 0..65535 range of CheckedWeek, not this bound.
  if (week >= 12000) GPSwsError("WEEK not valid");
}

void GPSws::TestSecond() const {
  // Written in negated form so that a NaN second also fails.
  if (!(second >= 0.0L && second < kWeekSec)) GPSwsError("SECOND not valid");
}

void GPSws::Test() const {
  TestWeek();
  TestSecond();
}

// Day 0..6 by truncation: second 90000 gives day 1 and a day second of 3600.
uint16_t GPSws::GetWeekDay() const { return static_cast<uint16_t>(second / 86400.0L); }

long double GPSws::GetDaySecond() const { return second - static_cast<long double>(GetWeekDay()) * 86400.0L; }

GPSws& GPSws::operator+=(long double s) {
  // Keeps nw below 65536 so its int64 cast stays in range; a NaN also fails here.
  if (!(std::fabs(s) < 65536.0L * kWeekSec)) GPSwsError("SECOND not valid");
  const int64_t sign = s < 0.0L ? -1 : 1;
  const long double mag = std::fabs(s);
  // Example: week 100, second 1000, s = -2000 gives nw 0 and second -1000, so the carry below
  // makes week 99, second 603800.
  const long double nw = std::floor(mag / kWeekSec);
  int64_t w = static_cast<int64_t>(week) + sign * static_cast<int64_t>(nw);
  second += static_cast<long double>(sign) * (mag - nw * kWeekSec);
  if (second < 0.0L) {
    w -= 1;
    second += kWeekSec;
  }
  // Example: second 600000, s = 700000 gives nw 1 and second 695200, so week rises by 2 in all and
  // second becomes 90400.
  if (second >= kWeekSec) {
    w += 1;
    second -= kWeekSec;
  }
  week = CheckedWeek(w);
  return *this;
}

GPSws& GPSws::operator+=(uint16_t n) {
  week = CheckedWeek(static_cast<int64_t>(week) + n);
  return *this;
}

std::istream& operator>>(std::istream& is, GPSws& t) {
  int64_t w = 0;
  long double s = 0.0L;
  // The week is read as int64, so negative or oversized input is caught before it is narrowed; Set
  // then applies the 12000 bound.
  if (!(is >> w) || w < 0 || w > 65535) GPSwsError("WEEK not valid");
  if (!(is >> s)) GPSwsError("SECOND not valid");
  t.Set(static_cast<uint16_t>(w), s);
  return is;
}

std::ostream& operator<<(std::ostream& os, const GPSws& t) {
  const int n = gpswsns::NDecSecond;
  switch (gpswsns::PrintFormat) {
    case gpswsns::GPSWS:
      os << std::fixed << std::setw(5) << t.week << std::setw(n + 8) << std::setprecision(n) << t.second;
      break;
    case gpswsns::GPSWDS:
      os << std::fixed << std::setw(5) << t.week << std::setw(2) << t.GetWeekDay() << std::setw(n + 7)
         << std::setprecision(n) << t.GetDaySecond();
      break;
    case gpswsns::GPSWDHMS: {
      // Plain split without carries, on the seconds of the day.
      const long double ds = t.GetDaySecond();
      const long double hours = ds / 3600.0L;
      const long double hf = std::floor(hours);
      const long double mins = (hours - hf) * 60.0L;
      const long double mf = std::floor(mins);
      const long double sec = (mins - mf) * 60.0L;
      os << std::fixed << std::setw(5) << t.week << std::setw(2) << t.GetWeekDay() << "  " << std::setfill('0')
         << std::setw(2) << static_cast<int>(hf) << ":" << std::setw(2) << static_cast<int>(mf) << ":"
         << std::setw(n + 3) << std::setprecision(n) << sec;
      break;
    }
    case gpswsns::GPSWD:
      // Zero-padded week and the weekday only; the fill is set back to spaces before the day.
      os << " " << std::setfill('0') << std::setw(4) << t.week << std::setfill(' ') << std::setw(2)
         << t.GetWeekDay();
      break;
    case gpswsns::SP3:
      os << std::fixed << std::setw(5) << t.week << std::setw(16) << std::setprecision(8) << t.second;
      break;
    default:
      break;
  }
  // Restores the space fill, which the GPSWDHMS and GPSWD branches change to '0'.
  os << std::setfill(' ');
  return os;
}
