/*
 * Reads a code-bias file into a receiver entry and per-satellite tables, then answers lookups by
 * satellite code. SetFile stores the path and must come before ReadFile. ReadFile loads every
 * line, and a first pass counts the lines starting with 'S' (to size sat, VAL and RMS) and takes
 * the reference epoch. A second pass parses R and S lines at fixed columns. Any open, length,
 * empty or parse failure ends the run through ProgramError. The getters find a code by linear
 * search and give zeros with a warning when it is absent.
 */
#include "GNSS/myDCB.h"

#include <cstdio>
#include <vector>

#include "GNSS/TextFileLines.h"
#include "PROGINC/ProgramError.h"

namespace {

// ReadLines reports in longLine the first line longer than this limit, and ReadFile turns that
// into a fatal error.
constexpr std::size_t kMaxLine = 511;
// The marker as the writing program spells it.
const char* const kRefMarker = "#REFERECNE EPOCH:";
// Start columns of P1-C1, its RMS, P2-C1 and its RMS on R and S lines.
constexpr int kCols[4] = {10, 21, 32, 43};
// The number of satellites is held in 16 bits.
constexpr int32_t kMaxSat = 32767;

// Builds a message like "DCB FILE IS EMPTY [path]!". Callers go on as if this cannot return, so no
// error path needs its own cleanup.
[[noreturn]] void FileError(const std::string& file, const std::string& what) {
  const std::string msg = "DCB FILE " + what + " [" + file + "]!";
  ProgramError(prgutil::PrgName, msg.c_str());
}

// The four values of an R or S line; the last one runs to the end of the line.
bool ReadValues(const std::string& line, long double (&v)[4]) {
  // The first three fields are 11 characters wide: columns 10 to 20, 21 to 31 and 32 to 42. A
  // width of -1 makes the fourth field run to the end of the line, so a shorter last value still
  // parses.
  for (int j = 0; j < 4; ++j)
    if (!txtline::LeadLDouble(line, kCols[j], j < 3 ? kCols[j + 1] - kCols[j] : -1, v[j])) return false;
  return true;
}

void Warn(int16_t satellite) {
  char msg[128];
  std::snprintf(msg, sizeof(msg), "SATELLITE: %02d NOT LISTED IN DCB VALUES - SETTING 0.0s VALUES!",
                static_cast<int>(satellite));
  ProgramWarning(prgutil::PrgName, msg);
}

}  // namespace

myDCB::myDCB() : nsat(0), recP1C1(0), recP2C1(0), recP1C1rms(0), recP2C1rms(0) {}

void myDCB::SetFile(const char* f) { file = f != nullptr ? f : ""; }

void myDCB::ReadFile() {
  std::vector<std::string> lines;
  int32_t longLine = 0;
  if (!txtline::ReadLines(file, kMaxLine, lines, longLine)) FileError(file, "CAN NOT BE OPENED");
  if (longLine > 0) FileError(file, "- LINE " + std::to_string(longLine) + " LONGER THAN 511 CHARACTERS");
  if (lines.empty()) FileError(file, "IS EMPTY");

  // The counting pass sizes the tables before the filling pass writes to them. If several lines
  // carry the marker, the last one sets RefEpoch.
  int32_t n = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (!line.empty() && line[0] == 'S') ++n;
    if (line.find(kRefMarker) != std::string::npos) {
      int32_t day = 0;
      long double sec = 0;
      // The day comes from 6 characters at column 18 and the seconds from column 24 to the end.
      // mjd::Fault must return null for the pair to be accepted.
      if (!txtline::LeadInt(line, 18, 6, day) || !txtline::LeadLDouble(line, 24, -1, sec) ||
          mjd::Fault(day, sec) != nullptr)
        FileError(file, "- LINE " + std::to_string(k + 1) + " IS NOT A VALID REFERENCE EPOCH");
      RefEpoch = mjd(static_cast<uint32_t>(day), sec);
    }
  }
  // This checks the count against the 16-bit limit before the narrowing cast below.
  if (n > kMaxSat) FileError(file, "HOLDS TOO MANY SATELLITE LINES");
  nsat = static_cast<int16_t>(n);
  sat.Resize(nsat, 1);
  VAL.Resize(nsat, 2);
  RMS.Resize(nsat, 2);

  // Rows fill in file order. i cannot pass nsat, because both passes test the same first character
  // 'S'. A later R line overwrites the receiver values of an earlier one.
  int32_t i = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (line.empty() || (line[0] != 'R' && line[0] != 'S')) continue;
    const std::string bad = "- LINE " + std::to_string(k + 1) + " IS NOT A VALID BIAS LINE";
    long double v[4];
    if (!ReadValues(line, v)) FileError(file, bad);
    if (line[0] == 'R') {
      recP1C1 = v[0];
      recP1C1rms = v[1];
      recP2C1 = v[2];
      recP2C1rms = v[3];
      continue;
    }
    int32_t prn = 0;
    // The number is 0 to 99, read from 3 characters at column 7. The character at index 6 picks
    // the offset: 'R' adds 100, 'E' adds 200, and any other letter adds nothing. For example, 'E'
    // with 11 gives 211.
    if (line.size() < 7 || !txtline::LeadInt(line, 7, 3, prn) || prn < 0 || prn > 99) FileError(file, bad);
    if (line[6] == 'R') prn += 100;
    if (line[6] == 'E') prn += 200;
    sat(i) = static_cast<int16_t>(prn);
    VAL(i, 0) = v[0];
    RMS(i, 0) = v[1];
    VAL(i, 1) = v[2];
    RMS(i, 1) = v[3];
    ++i;
  }
}

// The first matching row wins, so a later duplicate code is never returned. The result is -1 when
// the code is absent or nsat is 0.
int32_t myDCB::Find(int16_t satellite) const {
  for (int32_t i = 0; i < nsat; ++i)
    if (sat(i) == satellite) return i;
  return -1;
}

void myDCB::GetDCB(int16_t satellite, long double& valP1C1, long double& rmsP1C1, long double& valP2C1,
                   long double& rmsP2C1) const {
  const int32_t i = Find(satellite);
  // An unlisted satellite warns on every call. All four outputs are set, so callers never see
  // stale values.
  if (i < 0) {
    valP1C1 = rmsP1C1 = valP2C1 = rmsP2C1 = 0.0L;
    Warn(satellite);
    return;
  }
  valP1C1 = VAL(i, 0);
  rmsP1C1 = RMS(i, 0);
  valP2C1 = VAL(i, 1);
  rmsP2C1 = RMS(i, 1);
}

// This works like GetDCB but returns only the two biases.
void myDCB::GetDCBVAL(int16_t satellite, long double& p1c1, long double& p2c1) const {
  const int32_t i = Find(satellite);
  if (i < 0) {
    p1c1 = p2c1 = 0.0L;
    Warn(satellite);
    return;
  }
  p1c1 = VAL(i, 0);
  p2c1 = VAL(i, 1);
}

// This works like GetDCB but returns only the two RMS values.
void myDCB::GetDCBRMS(int16_t satellite, long double& p1c1, long double& p2c1) const {
  const int32_t i = Find(satellite);
  if (i < 0) {
    p1c1 = p2c1 = 0.0L;
    Warn(satellite);
    return;
  }
  p1c1 = RMS(i, 0);
  p2c1 = RMS(i, 1);
}
