/*
 * Loads the satellite bias values and their RMS from a DCB text file, converts them from
 * nanoseconds to seconds, and answers lookups by satellite id. SetFile must come before ReadFile,
 * and ReadFile before any lookup. ReadFile sets the validity window from the file name and fills
 * three parallel nsat x 1 tables: sat, VAL and RMS. The lookups search sat in order. A satellite
 * that is not listed gives a warning and a value of zero.
 */
#include "GNSS/DCB.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "GNSS/TextFileLines.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"

namespace {

constexpr std::size_t kMaxLine = 511;
constexpr int kValCol = 26;
constexpr int kRmsCol = 38;
constexpr int kFieldWidth = 12;
// The number of satellites is held in 16 bits.
constexpr int32_t kMaxSat = 32767;

[[noreturn]] void FileError(const std::string& file, const std::string& what) {
  const std::string msg = "DCB FILE " + what + " [" + file + "]!";
  ProgramError(prgutil::PrgName, msg.c_str());
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "G" or "R", two digits and white space: a satellite line; station lines and
// blank lines are not.
bool IsSatLine(const std::string& line) {
  return line.size() >= 4 && (line[0] == 'G' || line[0] == 'R') && IsDigit(line[1]) &&
         IsDigit(line[2]) && std::isspace(static_cast<unsigned char>(line[3])) != 0;
}

// The %02d field prints a GLONASS id with its 100 added, so R07 shows as 107.
void Warn(int16_t satellite, const char* tail) {
  char msg[128];
  std::snprintf(msg, sizeof(msg), "SATELLITE: %02d NOT LISTED IN DCB VALUES - SETTING 0.0s VALUES%s!",
                static_cast<int>(satellite), tail);
  ProgramWarning(prgutil::PrgName, msg);
}

}  // namespace

DCB::DCB() : nsat(0) {}

void DCB::SetFile(const char* f) { file = f != nullptr ? f : ""; }

void DCB::ReadFile() {
  // Validity month: a name ending in year, month and a four-character
  // extension ("...1401.DCB"; "..._ALL.DCB" puts four more characters after
  // the month).
  const std::size_t slash = file.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  // For the name "...1401.DCB", name.size() - 8 points at "1401". The extra "_ALL" adds four
  // characters, so 12 is needed instead.
  const std::size_t back = name.find("_ALL") != std::string::npos ? 12 : 8;
  bool dated = false;
  if (name.size() >= back) {
    const std::string ym = name.substr(name.size() - back, 4);
    dated = IsDigit(ym[0]) && IsDigit(ym[1]) && IsDigit(ym[2]) && IsDigit(ym[3]);
    if (dated) {
      const int yy = (ym[0] - '0') * 10 + (ym[1] - '0');
      const int month = (ym[2] - '0') * 10 + (ym[3] - '0');
      // A two-digit year above 78 falls in the 1900s: 95 gives 1995, and 14 gives 2014.
      const int year = yy > 78 ? yy + 1900 : yy + 2000;
      if (const char* f = ymdhms::Fault(static_cast<uint16_t>(year), static_cast<uint16_t>(month), 1, 0, 0, 0))
        FileError(file, std::string("- VALIDITY MONTH OF THE FILE NAME: ") + f);
      StartEpoch = ymdhms2mjd(ymdhms(static_cast<uint16_t>(year), static_cast<uint16_t>(month), 1, 0, 0, 0));
      const int nextYear = month == 12 ? year + 1 : year;
      const int nextMonth = month == 12 ? 1 : month + 1;
      EndEpoch = ymdhms2mjd(
          ymdhms(static_cast<uint16_t>(nextYear), static_cast<uint16_t>(nextMonth), 1, 0, 0, 0));
      // Ends 0.001 s before the first day of the next month. For example, month 12 of 2014 ends
      // just before 2015-01-01. This keeps the end inside the named month.
      EndEpoch += -0.001L;
    }
  }
  if (!dated) {
    // A name without four digits at that spot gets a fixed, wide window instead of a month.
    StartEpoch = mjd(44250, 0.0L);
    EndEpoch = mjd(85000, 0.0L);
  }

  std::vector<std::string> lines;
  int32_t longLine = 0;
  if (!txtline::ReadLines(file, kMaxLine, lines, longLine)) FileError(file, "CAN NOT BE OPENED");
  if (longLine > 0) FileError(file, "- LINE " + std::to_string(longLine) + " LONGER THAN 511 CHARACTERS");
  if (lines.empty()) FileError(file, "IS EMPTY");

  // If no "PRN / STATION NAME" line is found, first stays at lines.size(). No line is then read,
  // and nsat is 0.
  std::size_t first = lines.size();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].find("PRN / STATION NAME") != std::string::npos) {
      first = k + 1;
      break;
    }
  }
  // A counting pass sizes the tables first. The filling pass below uses the same IsSatLine test,
  // so i ends exactly at n.
  int32_t n = 0;
  for (std::size_t k = first; k < lines.size(); ++k)
    if (IsSatLine(lines[k])) ++n;
  // nsat is int16_t, so a larger count would not fit.
  if (n > kMaxSat) FileError(file, "HOLDS TOO MANY SATELLITE LINES");
  nsat = static_cast<int16_t>(n);
  sat.Resize(nsat, 1);
  VAL.Resize(nsat, 1);
  RMS.Resize(nsat, 1);

  int32_t i = 0;
  for (std::size_t k = first; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (!IsSatLine(line)) continue;
    long double val = 0, rms = 0;
    if (!txtline::LeadLDouble(line, kValCol, kFieldWidth, val) ||
        !txtline::LeadLDouble(line, kRmsCol, kFieldWidth, rms))
      FileError(file, "- LINE " + std::to_string(k + 1) + " IS NOT A VALID SATELLITE LINE");
    // GLONASS ids are shifted by 100: "R07" gives 107, and "G07" gives 7.
    int prn = (line[1] - '0') * 10 + (line[2] - '0');
    if (line[0] == 'R') prn += 100;
    sat(i) = static_cast<int16_t>(prn);
    // The file writes nanoseconds.
    VAL(i) = val * 1e-9L;
    RMS(i) = rms * 1e-9L;
    ++i;
  }
}

// Searches linearly and returns the first match, so if a satellite is listed twice, its first line
// is used.
int32_t DCB::Find(int16_t satellite) const {
  for (int32_t i = 0; i < nsat; ++i)
    if (sat(i) == satellite) return i;
  return -1;
}

long double DCB::GetDCBVAL(int16_t satellite) const {
  const int32_t i = Find(satellite);
  if (i >= 0) return VAL(i);
  Warn(satellite, " FOR VAL");
  return 0.0L;
}

long double DCB::GetDCBRMS(int16_t satellite) const {
  const int32_t i = Find(satellite);
  if (i >= 0) return RMS(i);
  Warn(satellite, " FOR RMS");
  return 0.0L;
}

void DCB::GetDCB(int16_t satellite, long double& val, long double& rms) const {
  // Zeroing before the search means a missing satellite leaves both outputs at 0.
  val = 0.0L;
  rms = 0.0L;
  const int32_t i = Find(satellite);
  if (i < 0) {
    Warn(satellite, "");
    return;
  }
  val = VAL(i);
  rms = RMS(i);
}
