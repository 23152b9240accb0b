/*
 * Line-level checks and conversions of the RINEX 2 observation reader. IsFirstObsLine recognises
 * an epoch line by its column pattern alone. ParseFirstObsLine then takes that line's fields, and
 * MakeEpoch checks the calendar values before they become an mjd. ParseSatellite gives each
 * satellite field one number, in a block of 100 per system, and SatLetter maps that number back to
 * its letter.
 */
#include "GNSS/RINEXf.h"

#include <cctype>

#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/cstringf.h"

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool IsFirstObsLine(const std::string& line) {
  // Offsets are columns minus one: offset 18 is the decimal point of the seconds field, and
  // offsets 19-25 are its seven decimals.
  if (line.size() <= 32 || line[0] != ' ' || line[18] != '.') return false;
  for (int c : {1, 4, 7, 10, 13, 16, 17})
    if (line[c] != ' ' && !IsDigit(line[c])) return false;
  for (int c : {2, 5, 8, 11, 14})
    if (!IsDigit(line[c])) return false;
  for (int c : {3, 6, 9, 12, 15})
    if (line[c] != ' ') return false;
  for (int c = 19; c <= 25; ++c)
    if (!IsDigit(line[c])) return false;
  return true;
}

bool ParseFirstObsLine(const std::string& line, unsigned short& yr, unsigned short& mon, unsigned short& day,
                       unsigned short& hh, unsigned short& mm, long double& sec, unsigned short& nobs) {
  const char* l = line.c_str();
  int32_t v[5] = {0, 0, 0, 0, 0}, n = 0;
  static constexpr int kCols[5] = {0, 3, 6, 9, 12};
  for (int f = 0; f < 5; ++f)
    if (!FieldToInt(l, kCols[f], 3, v[f]) || v[f] < 0) return false;
  if (!FieldToLDouble(l, 15, 11, sec) || !FieldToInt(l, 29, 3, n) || n < 0) return false;
  // A year field of 85 gives 1985 and one of 5 gives 2005; a field above 99 makes the call return
  // false on the next line.
  yr = static_cast<unsigned short>(v[0] >= 80 ? 1900 + v[0] : 2000 + v[0]);
  if (v[0] > 99) return false;
  mon = static_cast<unsigned short>(v[1]);
  day = static_cast<unsigned short>(v[2]);
  hh = static_cast<unsigned short>(v[3]);
  mm = static_cast<unsigned short>(v[4]);
  nobs = static_cast<unsigned short>(n);
  // Here each field is bounded only by its width; the month, day and time ranges are left to
  // MakeEpoch.
  return v[1] <= 99 && v[2] <= 99 && v[3] <= 99 && v[4] <= 99;
}

// Each observation takes 16 characters, so with 5 types the line is padded or cut to 80
// characters.
void FillObsLine(std::string& line, unsigned short n) { line.resize(16u * n, ' '); }

namespace rinexfns {

bool MakeEpoch(int year, int month, int day, int hour, int minute, long double sec, mjd& t) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Years outside 1980-2200 are refused.
  if (year < 1980 || year > 2200 || month < 1 || month > 12 || day < 1) return false;
  // February gains one day when LeapYear(year) holds.
  const int dim = kDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0);
  // The negated comparisons also refuse a NaN second, since both comparisons are false for it.
  if (day > dim || hour < 0 || hour > 23 || minute < 0 || minute > 59 || !(sec >= 0.0L) || !(sec < 60.0L))
    return false;
  t = ymdhms2mjd(ymdhms(static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day),
                        static_cast<uint16_t>(hour), static_cast<uint16_t>(minute), sec));
  return true;
}

bool ParseSatellite(const std::string& field, short& sat) {
  if (field.size() != 3 || !IsDigit(field[2]) || (field[1] != ' ' && !IsDigit(field[1]))) return false;
  // "G 7" gives 7 and "R05" gives 105.
  const short n = static_cast<short>((field[1] == ' ' ? 0 : field[1] - '0') * 10 + (field[2] - '0'));
  if (n == 0) return false;
  short base = 0;
  switch (field[0]) {
    case ' ': case 'G': base = 0; break;
    case 'R': base = 100; break;
    case 'E': base = 200; break;
    case 'C': base = 300; break;
    case 'S': base = 400; break;
    case 'J': base = 500; break;
    default:
      // Lower-case letters and other characters are refused; every other capital shares the 600
      // block, so "X12" and "Y12" both give 612.
      if (!std::isupper(static_cast<unsigned char>(field[0]))) return false;
      base = 600;
  }
  sat = static_cast<short>(base + n);
  return true;
}

char SatLetter(short sat) {
  static constexpr char kLetters[7] = {'G', 'R', 'E', 'C', 'S', 'J', 'X'};
  // Each block of 100 maps to one letter, so 600-699 all give 'X'; numbers below 0 or from 700 on
  // give '?'.
  return sat >= 0 && sat < 700 ? kLetters[sat / 100] : '?';
}

int EpochFlag(const std::string& line) {
  // A line too short to reach column 29 counts as flag 0.
  if (line.size() <= 28 || line[28] == ' ') return 0;
  return line[28] >= '0' && line[28] <= '6' ? line[28] - '0' : -1;
}

}  // namespace rinexfns
