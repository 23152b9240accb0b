#include "GNSS/TimeConverse.h"

#include <cmath>


namespace {

// GPS week 0 begins on 1980-01-06, MJD 44244.
constexpr int64_t kGpsEpochMjd = 44244;

// MJD of a Gregorian calendar date (valid for every year from 1 on; the
// month may be 1-12 and the day may run past the month's end, which simply
// continues into the next month).
// Fliegel & Van Flandern (1968) Julian day number, less 2400001 for the MJD.
int64_t GregorianToMjd(int64_t y, int64_t m, int64_t d) {
  const int64_t a = (14 - m) / 12;
  const int64_t yy = y + 4800 - a;
  const int64_t mm = m + 12 * a - 3;
  const int64_t jdn = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
  return jdn - 2400001;
}

// Gregorian calendar date of an MJD (the inverse of GregorianToMjd).
// Richards (2013), Explanatory Supplement to the Astronomical Almanac, 15.11.
void MjdToGregorian(int64_t mjday, int64_t& y, int64_t& m, int64_t& d) {
  const int64_t a = mjday + 2400001 + 32044;
  const int64_t b = (4 * a + 3) / 146097;
  const int64_t c = a - 146097 * b / 4;
  const int64_t dd = (4 * c + 3) / 1461;
  const int64_t e = c - 1461 * dd / 4;
  const int64_t mm = (5 * e + 2) / 153;
  d = e - (153 * mm + 2) / 5 + 1;
  m = mm + 3 - 12 * (mm / 10);
  y = 100 * b + dd - 4800 + mm / 10;
}

// A year outside the 16-bit field is handed on as 0 so that the ymdhms test
// refuses it with its own message instead of a wrapped, valid-looking year.
uint16_t YearField(int64_t y) { return (y < 0 || y > 65535) ? 0 : static_cast<uint16_t>(y); }

// Likewise for a week: 65535 is out of the valid range and draws "WEEK not valid".
uint16_t WeekField(int64_t w) { return (w < 0 || w > 65535) ? 65535 : static_cast<uint16_t>(w); }

struct LeapRow {
  int32_t gpsUtc;  // s, GPS - UTC
  int32_t mjday;   // first day of validity
};

// GPS - UTC = (TAI - UTC) - 19 s, from the IERS leap second announcements.
constexpr LeapRow kLeapTable[] = {
    {-9, 41317}, {-8, 41499}, {-7, 41683}, {-6, 42048}, {-5, 42413}, {-4, 42778}, {-3, 43144},
    {-2, 43509}, {-1, 43874}, {0, 44239},  {1, 44786},  {2, 45151},  {3, 45516},  {4, 46247},
    {5, 47161},  {6, 47892},  {7, 48257},  {8, 48804},  {9, 49169},  {10, 49534}, {11, 50083},
    {12, 50630}, {13, 51179}, {14, 53736}, {15, 54832}, {16, 56109}, {17, 57204}, {18, 57754}};
constexpr int kLeapRows = sizeof(kLeapTable) / sizeof(kLeapTable[0]);

}  // namespace

bool LeapYear(int32_t year) { return year > 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int32_t LeapSecond(const mjd& t) {
  const int64_t day = t.GetMJDay();
  if (day < kLeapTable[0].mjday) return kLeapTable[0].gpsUtc;
  if (day >= kLeapTable[kLeapRows - 1].mjday) return kLeapTable[kLeapRows - 1].gpsUtc;
  for (int i = 0; i < kLeapRows - 1; ++i) {
    if (kLeapTable[i].mjday <= day && day < kLeapTable[i + 1].mjday) return kLeapTable[i].gpsUtc;
  }
  return kLeapTable[kLeapRows - 1].gpsUtc;
}

void Sec2HMS(long double s, uint16_t& h, uint16_t& m, long double& sec) {
  // The hour is a 16-bit field: a negative, non-finite or huge value has no
  // split and is handed back whole in the seconds.
  if (!(s >= 0.0L && s < 65535.0L * 3600.0L)) {
    h = 0;
    m = 0;
    sec = s;
    return;
  }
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

mjd ymdhms2mjd(const ymdhms& t) {
  int64_t day = GregorianToMjd(t.GetYear(), t.GetMonth(), t.GetDay());
  long double s = static_cast<long double>(t.GetMinute()) * 60.0L + t.GetSecond() +
                  static_cast<long double>(t.GetHour()) * 3600.0L;
  if (std::fabs(s - 86400.0L) < 1e-10L) {
    ++day;
    s = 0.0L;
  }
  // Days outside the 32-bit field become an invalid day so that mjd refuses them.
  if (day < 0 || day > static_cast<int64_t>(UINT32_MAX)) day = UINT32_MAX;
  return mjd(static_cast<uint32_t>(day), s);
}

ymdhms mjd2ymdhms(const mjd& t) {
  int64_t y = 0, mo = 0, d = 0;
  MjdToGregorian(t.GetMJDay(), y, mo, d);
  uint16_t h = 0, mi = 0;
  long double s = 0.0L;
  Sec2HMS(t.GetSecond(), h, mi, s);
  return ymdhms(YearField(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d), h, mi, s);
}

mjd GPSws2mjd(const GPSws& t) {
  // Day and remainder in one precision, so that a second of week just below
  // a day boundary cannot lose the day in rounding.
  const long double q = std::floor(t.GetSecond() / 86400.0L);
  long double rem = t.GetSecond() - q * 86400.0L;
  int64_t day = 7 * static_cast<int64_t>(t.GetWeek()) + static_cast<int64_t>(q) + kGpsEpochMjd;
  if (rem >= 86400.0L) {
    ++day;
    rem -= 86400.0L;
  }
  return mjd(static_cast<uint32_t>(day), rem);
}

GPSws mjd2GPSws(const mjd& t) {
  // Days before week 0 have no GPS week; they are refused, not wrapped.
  const int64_t d = static_cast<int64_t>(t.GetMJDay()) - kGpsEpochMjd;
  if (d < 0) return GPSws(WeekField(-1), 0.0L);
  const int64_t w = d / 7;
  return GPSws(WeekField(w), t.GetSecond() + static_cast<long double>(d - 7 * w) * 86400.0L);
}

GPSws ymdhms2GPSws(const ymdhms& t) {
  const int64_t d = GregorianToMjd(t.GetYear(), t.GetMonth(), t.GetDay()) - kGpsEpochMjd;
  if (d < 0) return GPSws(WeekField(-1), 0.0L);
  int64_t w = d / 7;
  const double frac =
      ((static_cast<double>(t.GetSecond()) / 60.0 + t.GetMinute()) / 60.0 + t.GetHour()) / 24.0;
  long double s = (static_cast<long double>(d - 7 * w) + frac) * 86400.0L;
  // The last instant of a week may round up onto the next week's start.
  if (s >= 604800.0L && s < 604800.0L + 1e-6L) {
    ++w;
    s -= 604800.0L;
  }
  return GPSws(WeekField(w), s);
}

ymdhms GPSws2ymdhms(const GPSws& t) {
  const long double q = std::floor(t.GetSecond() / 86400.0L);
  const long double rem = t.GetSecond() - q * 86400.0L;
  const int64_t day = 7 * static_cast<int64_t>(t.GetWeek()) + static_cast<int64_t>(q) + kGpsEpochMjd;
  int64_t y = 0, mo = 0, dd = 0;
  MjdToGregorian(day, y, mo, dd);
  const double f = static_cast<double>(rem / 86400.0L);
  int h = static_cast<int>(24.0 * f);
  int mi = static_cast<int>(1440.0 * f - 60.0 * h);
  double sec = 86400.0 * f - 3600.0 * h - 60.0 * mi;
  // The double-precision split may land a hair below zero at a full hour.
  if (sec < 0.0 && sec > -1e-5) sec = 0.0;
  if (std::fabs(sec - 60.0) < 1e-5) {
    sec = 0.0;
    ++mi;
  }
  if (mi == 60) {
    mi = 0;
    ++h;
  }
  return ymdhms(YearField(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(dd), static_cast<uint16_t>(h),
                static_cast<uint16_t>(mi), sec);
}
