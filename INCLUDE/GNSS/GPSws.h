#ifndef GNSS_GPSWS_H
#define GNSS_GPSWS_H

// GPS week and seconds of week; week 0 begins at MJD 44244 (1980-01-06).

#include <cstdint>
#include <istream>
#include <ostream>

// Print settings of the GPSws output operator; process-wide, they keep the
// last value a writer set.
namespace gpswsns {
enum PrintFormats : uint16_t { GPSWS = 0, GPSWDS = 1, GPSWDHMS = 2, GPSWD = 3, SP3 = 4 };
extern uint16_t NDecSecond;   // decimals of the seconds (initial 1)
extern uint16_t PrintFormat;  // one of PrintFormats (initial 0, GPSWS)
}  // namespace gpswsns

class GPSws {
 public:
  GPSws();
  // Store, then test; a field out of range ends the run with the GPSws frame.
  GPSws(uint16_t w, long double s);
  GPSws(const GPSws& other);
  ~GPSws() = default;
  GPSws& operator=(const GPSws& other);

  void Set(uint16_t w, long double s);
  void SetWeek(uint16_t w);
  void SetSecond(long double s);

  uint16_t GetWeek() const { return week; }
  long double GetSecond() const { return second; }
  // 0 = Sunday
  uint16_t GetWeekDay() const;
  // s, seconds of the day of week
  long double GetDaySecond() const;

  // Adds seconds of either sign, carrying whole weeks; not tested (a
  // non-finite or absurd shift ends the run with the GPSws frame).
  GPSws& operator+=(long double s);
  // Adds whole weeks; not tested.
  GPSws& operator+=(uint16_t n);

  friend std::istream& operator>>(std::istream& is, GPSws& t);
  friend std::ostream& operator<<(std::ostream& os, const GPSws& t);

 private:
  void Test() const;
  void TestWeek() const;
  void TestSecond() const;

  uint16_t week;
  long double second;  // s, seconds of the week in [0, 604800)
};

#endif
