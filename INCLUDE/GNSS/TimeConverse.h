#ifndef GNSS_TIMECONVERSE_H
#define GNSS_TIMECONVERSE_H

// Conversions between the calendar, MJD and GPS-week forms of an epoch, the
// Gregorian leap-year test and the GPS - UTC leap seconds. The results are
// built through the validating constructors, so a result out of range ends
// the run with that class's frame.

#include <cstdint>

#include "GNSS/GPSws.h"
#include "GNSS/mjd.h"
#include "GNSS/ymdhms.h"

// Gregorian leap year: year > 0, divisible by 4, not by 100 unless by 400.
bool LeapYear(int32_t year);

// s, GPS - UTC for the day of the epoch from the built-in table
// (-9 s before 1972, 18 s from 2017-01-01 on).
int32_t LeapSecond(const mjd& t);

mjd ymdhms2mjd(const ymdhms& t);
ymdhms mjd2ymdhms(const mjd& t);

// Split of seconds of day into hour, minute and second; a second within
// 1e-10 of 60 carries into the minute and 60 minutes into the hour, so a
// second of day within 1e-10 s of 86400 gives hour 24. A negative or
// non-finite s (or one beyond 65535 hours) is not split: h = m = 0, sec = s.
void Sec2HMS(long double s, uint16_t& h, uint16_t& m, long double& sec);

mjd GPSws2mjd(const GPSws& t);
GPSws mjd2GPSws(const mjd& t);
GPSws ymdhms2GPSws(const ymdhms& t);
ymdhms GPSws2ymdhms(const GPSws& t);

#endif
