#ifndef GNSS_RINEXF_H
#define GNSS_RINEXF_H

// Line functions of the RINEX 2 observation reader: the shape of an epoch
// line, its strict parse, satellite fields and calendar epochs. Columns in
// the comments count from 1 as RINEX does; offsets in code from 0.

#include <string>

#include "GNSS/mjd.h"

// The line has the shape of an epoch line: column 1 blank; columns 2, 5, 8,
// 11, 14, 17, 18 a digit or blank; columns 3, 6, 9, 12, 15 a digit; columns
// 4, 7, 10, 13, 16 blank; column 19 "."; columns 20-26 digits; and more than
// 32 characters.
bool IsFirstObsLine(const std::string& line);

// Date, time and satellite count (columns 30-32) of an epoch line; the
// two-digit year is 19xx from 80 on, else 20xx. False when a field is not a
// number (the count also when it is blank).
bool ParseFirstObsLine(const std::string& line, unsigned short& yr, unsigned short& mon, unsigned short& day,
                       unsigned short& hh, unsigned short& mm, long double& sec, unsigned short& nobs);

// Pads the line with blanks to 16 x n characters and cuts it there.
void FillObsLine(std::string& line, unsigned short n);

namespace rinexfns {

// The calendar epoch as an mjd; false for a date or time out of range
// (month 1-12, day within the month, hour 0-23, minute 0-59, second 0 to
// below 60), so that the reader reports it in its own frame.
bool MakeEpoch(int year, int month, int day, int hour, int minute, long double sec, mjd& t);

// Satellite number of a three-character satellite field: a system letter
// (blank or G GPS 1-99, R 100 + slot, E 200 +, C 300 +, S 400 +, J 500 +, any
// other capital letter 600 +) and two digits (a blank tens digit counts 0).
// False for another letter, a non-digit or the number 00.
bool ParseSatellite(const std::string& field, short& sat);

// The system letter and number within the system that ParseSatellite reads
// back as sat.
char SatLetter(short sat);

// Epoch flag of column 29: blank counts 0; -1 for a character other than
// blank or 0-6.
int EpochFlag(const std::string& line);

}  // namespace rinexfns

#endif
