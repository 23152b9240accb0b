#ifndef GNSS_YMDHMS_H
#define GNSS_YMDHMS_H

// Calendar date and time of day, the form in which files and reports write
// epochs.

#include <cstdint>
#include <istream>
#include <ostream>

// Print settings of the ymdhms output operator; process-wide, they keep the
// last value a writer set.
namespace ymdhmsns {
enum PrintFormats : uint16_t { YMDHMS = 0, YDHMS = 1, YDSEC = 2, YMD = 3, YDEC = 4, YD = 5 };
enum PrintTypes : uint16_t { RINEXHEADER = 0, RINEXDATA = 1, NORINEX = 2, SP3 = 3, SINEX = 4 };
extern uint16_t NDecSecond;   // decimals of the seconds (initial 1)
extern uint16_t PrintFormat;  // one of PrintFormats, used with NORINEX (initial 0)
extern uint16_t PrintType;    // one of PrintTypes (initial 2, NORINEX)
}  // namespace ymdhmsns

class ymdhms {
 public:
  // 1980-01-01 00:00:00; not tested.
  ymdhms();
  // Store all six fields, then test them (year, month, day, hour, minute,
  // second); the first failing test ends the run with the ymdhms frame.
  ymdhms(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s);
  ymdhms(const ymdhms& other);
  ~ymdhms() = default;
  ymdhms& operator=(const ymdhms& other);

  void Set(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s);
  // Each setter stores and tests its own field alone (the day against the
  // month and year held at that moment).
  void SetYear(uint16_t y);
  void SetMonth(uint16_t mo);
  void SetDay(uint16_t d);
  void SetHour(uint16_t h);
  void SetMinute(uint16_t mi);
  void SetSecond(long double s);
  void SetHMS(uint16_t h, uint16_t mi, long double s);
  // Hour, minute and second from seconds of day; the seconds must lie in
  // [0, 86400] (anything else ends the run with "SECOND not valid").
  void SetDaySecond(long double s);
  // Date from year and day of year (1 = January 1), time 00:00:00.
  void SetDayOfYear(uint16_t y, uint16_t doy);
  // Date and time from a decimal year.
  void SetYDec(double v);

  uint16_t GetYear() const { return year; }
  uint16_t GetMonth() const { return month; }
  uint16_t GetDay() const { return day; }
  uint16_t GetHour() const { return hour; }
  uint16_t GetMinute() const { return minute; }
  long double GetSecond() const { return second; }
  // s, seconds of the day
  long double GetDaySecond() const;
  // 1 for January 1
  uint16_t GetDayOfYear() const;
  // year + fraction of the year
  long double GetYearDec() const;

  bool LeapYear(uint16_t y) const;

  // The text of the class frame ("MONTH not valid") for the first field that
  // Set would refuse, or nullptr: lets a reader name its file and line instead.
  static const char* Fault(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s);
  // As Fault, and "SECOND not valid" (the mjd frame's text) for a time past
  // the end of the day, which no mjd holds.
  static const char* EpochFault(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, long double s);
  // Reads t as operator>> does; the text of the frame operator>> would show
  // (t then unset), or nullptr.
  static const char* Read(std::istream& is, ymdhms& t);

  // Year, month, day, hour, minute (integers) and second separated by white
  // space; a year 0-79 means 2000-2079, 80-99 means 1980-1999. A field that
  // cannot be read is refused with that field's message.
  friend std::istream& operator>>(std::istream& is, ymdhms& t);
  friend std::ostream& operator<<(std::ostream& os, const ymdhms& t);

 private:
  void Test() const;
  void TestYear() const;
  void TestMonth() const;
  void TestDay() const;
  void TestHour() const;
  void TestMinute() const;
  void TestSecond() const;

  uint16_t year;
  uint16_t month;
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  long double second;  // s
};

#endif
