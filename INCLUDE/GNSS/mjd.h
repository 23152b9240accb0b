#ifndef GNSS_MJD_H
#define GNSS_MJD_H

// Modified Julian day with seconds of day: the one epoch type inside the
// system (every epoch is held in GPS time).

#include <cstdint>
#include <istream>
#include <ostream>

// Print settings of the mjd output operator; process-wide, they keep the
// last value a writer set.
namespace mjdns {
enum PrintFormats : uint16_t { MJDSEC = 0, MJDDEC = 1, MJDHMS = 2, MJD = 3, SP3 = 4 };
extern uint16_t NDecSecond;   // decimals of the seconds (initial 1)
extern uint16_t PrintFormat;  // one of PrintFormats (initial 0, MJDSEC)
}  // namespace mjdns

class mjd {
 public:
  // Day 0, second 0; not tested.
  mjd();
  // Store, then test; a field out of range ends the run with the mjd frame.
  mjd(uint32_t day, long double sec);
  // Every way of setting an mjd tests it, so a copy needs no test of its own.
  mjd(const mjd& other) = default;
  ~mjd() = default;

  mjd& operator=(const mjd& other) = default;
  // Day = integer part of a decimal MJD, seconds from the fraction; tested.
  mjd& operator=(long double m);

  void Set(uint32_t day, long double sec);
  // Store and test one field alone.
  void SetMJDay(uint32_t day);
  void SetSecond(long double sec);

  // Adds seconds of either sign, carrying whole days; the second stays in
  // [0, 86400) and one within 1e-12 s of 86400 becomes the next day at 0 s.
  // A non-finite or absurdly large shift (beyond the valid day range) ends
  // the run with the mjd frame.
  mjd& operator+=(long double sec);
  mjd& operator+=(double sec) { return *this += static_cast<long double>(sec); }
  // Whole days (an integer argument means days, not seconds).
  mjd& operator+=(int32_t days);
  mjd& operator-=(int32_t days);

  // Equal day and seconds within 1e-13 s.
  bool operator==(const mjd& other) const;
  bool operator!=(const mjd& other) const { return !(*this == other); }
  // Strictly later / earlier: a later (earlier) day, or the same day and a
  // larger (smaller) second, but never for epochs that compare ==, so that an
  // epoch found equal is not also ordered before or after its match.
  bool operator>(const mjd& other) const;
  bool operator<(const mjd& other) const;
  // Later or equal / earlier or equal with a tolerance of 1e-14 s on one day.
  bool operator>=(const mjd& other) const;
  bool operator<=(const mjd& other) const;

  // The text of the class frame ("SECOND not valid") for a day and second
  // the constructor would refuse, or nullptr: lets a reader name its file
  // and line instead.
  static const char* Fault(int64_t day, long double sec);

  uint32_t GetMJDay() const { return mjday; }
  long double GetSecond() const { return second; }
  // Day with the fraction of day.
  long double GetMJDDec() const { return static_cast<long double>(mjday) + second / 86400.0L; }

  friend std::istream& operator>>(std::istream& is, mjd& t);
  friend std::ostream& operator<<(std::ostream& os, const mjd& t);

 private:
  void Test() const;
  void TestDay() const;
  void TestSecond() const;
  // Hour, minute and second of the seconds of day (as the free Sec2HMS).
  void Sec2HMS(uint16_t& h, uint16_t& m, long double& s) const;

  uint32_t mjday;      // modified Julian day number
  long double second;  // s, seconds of the day in [0, 86400)
};

// a - b in seconds, the day difference formed without unsigned wrap-around.
long double operator-(const mjd& a, const mjd& b);

#endif
