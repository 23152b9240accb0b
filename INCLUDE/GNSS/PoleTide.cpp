#include "GNSS/PoleTide.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "GNSS/ReaderSteps.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

// Longest line the reader accepts (characters, without the line end).
constexpr std::size_t kMaxLine = 510;

const char* const kCanNotRead = "EARTH ROTATION PARAMETER FILE CAN NOT BE READ!";

// s, how far a pole may be extrapolated from the records: the spacing of
// daily records.
constexpr long double kMargin = 86400.0L;
// s, how far a pole is still extrapolated, with a warning: the pole moves a
// few milliarcseconds a day, a few millimetres of pole tide in a week.
constexpr long double kNearMargin = 7 * 86400.0L;

bool IsVersion2(const std::string& line) {
  return line.find("version 2") != std::string::npos || line.find("VERSION 2") != std::string::npos;
}

// Version given by a first line that begins with the word "version" (in any
// case): 1 or 2 for the versions this reader knows, -1 for another number or
// a damaged line (no number, a number run into other text, control
// characters), 0 when the first line is no version line (a version 1 file may
// begin with its title line).
int FirstLineVersion(const std::string& line) {
  for (char c : line)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) return -1;
  const std::size_t a = line.find_first_not_of(" \t");
  if (a == std::string::npos || line.size() - a < 7) return 0;
  for (std::size_t k = 0; k < 7; ++k)
    if (std::tolower(static_cast<unsigned char>(line[a + k])) != "version"[k]) return 0;
  const std::size_t b = a + 7;
  if (b < line.size() && line[b] != ' ' && line[b] != '\t') return 0;  // another word ("versions ...")
  const std::size_t c = line.find_first_not_of(" \t", b);
  if (c == std::string::npos) return -1;
  std::size_t e = line.find_first_of(" \t", c);
  if (e == std::string::npos) e = line.size();
  const std::string number = line.substr(c, e - c);
  if (number == "1") return 1;
  if (number == "2") return 2;
  return -1;
}

// A record line: more than 5 characters once the blanks at both ends are
// removed. The counting and the reading pass use this one test.
bool IsRecordLine(const std::string& line) {
  const std::size_t a = line.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  const std::size_t b = line.find_last_not_of(' ');
  return b - a + 1 > 5;
}

// The four leading white-space separated numbers of a record line. The date
// and the pole, which the pole tide uses, are each a decimal number as the
// other product readers take it; UT1-UTC, which no computation uses, is read
// as the C conversion reads it (0 when no number begins there), never refused.
bool ParseRecord(const std::string& line, long double (&v)[4]) {
  std::size_t p = 0;
  for (int k = 0; k < 3; ++k) {
    const std::size_t a = line.find_first_not_of(" \t", p);
    if (a == std::string::npos) return false;
    std::size_t e = line.find_first_of(" \t", a);
    if (e == std::string::npos) e = line.size();
    if (!FieldToLDouble(line.c_str(), static_cast<int>(a), static_cast<int>(e - a), v[k])) return false;
    p = e;
  }
  v[3] = FieldLDouble(line.c_str(), static_cast<int>(p), static_cast<int>(line.size() - p));
  return true;
}

}  // namespace

PoleTide::PoleTide()
    : file{},
      neph(0),
      version(1),
      nPoleTideData(3),
      PoleM(0.00001L),
      Tm(0.000001L),
      J2000(51544, 0.0L),
      xpdata{},
      ypdata{},
      xp(0),
      yp(0),
      xi(0),
      yi(0),
      spanNamed(false) {}

void PoleTide::SetFile(const char* ptfile) {
  if (ptfile == nullptr || std::strlen(ptfile) >= sizeof(file))
    ProgramError(prgutil::PrgName, "EARTH ROTATION PARAMETER FILE NAME LONGER THAN 255 CHARACTERS!");
  std::snprintf(file, sizeof(file), "%s", ptfile);
}

void PoleTide::Corrupted(int32_t lineNo, const char* what) const {
  char msg[512];
  if (lineNo > 0)
    std::snprintf(msg, sizeof(msg), "EARTH ROTATION PARAMETER FILE %s CORRUPTED - %s (LINE %d)!", file, what,
                  static_cast<int>(lineNo));
  else
    std::snprintf(msg, sizeof(msg), "EARTH ROTATION PARAMETER FILE %s CORRUPTED - %s!", file, what);
  ProgramError(prgutil::PrgName, msg);
}

void PoleTide::ReadFile() {
  std::ifstream in(file);
  if (!in) ProgramErrorFile(prgutil::PrgName, kCanNotRead, file);
  CheckData(in);
  // Without a record there is no pole to interpolate.
  if (neph == 0) Corrupted(0, "NO RECORD AFTER THE HEADER");
  in.close();
  in.clear();
  eph.Resize(neph, 1);
  VAL.Resize(neph, nPoleTideData, 0.0L);
  // ERP format: version 1 in 1e-5 arcsec and 1e-6 s, version 2 in 1e-6
  // arcsec and 1e-7 s.
  PoleM = version == 2 ? 0.000001L : 0.00001L;
  Tm = version == 2 ? 0.0000001L : 0.000001L;
  in.open(file);
  if (!in) ProgramErrorFile(prgutil::PrgName, kCanNotRead, file);
  ReadData(in);
  in.close();
}

void PoleTide::ReadHeader(std::ifstream& in, int32_t& lineNo) {
  std::string line;
  version = 1;
  do {
    const LineStatus st = ReadTextLine(in, line, kMaxLine);
    if (IsRefusedLine(st)) Corrupted(lineNo + 1, RefusedLineText(st, "LINE TOO LONG"));
    if (st != LineStatus::OK) ProgramErrorFile(prgutil::PrgName, kCanNotRead, file);
    ++lineNo;
    if (lineNo == 1) {
      // The units differ by version: a version read wrongly scales the pole
      // tenfold.
      const int v = FirstLineVersion(line);
      if (v < 0) Corrupted(lineNo, "VERSION NOT KNOWN (THE READER KNOWS VERSIONS 1 AND 2)");
      if (v > 0) version = static_cast<int16_t>(v);
    }
    if (IsVersion2(line)) version = 2;
  } while (line.find("MJD") == std::string::npos);
  // The units line, whatever it holds.
  const LineStatus st = ReadTextLine(in, line, kMaxLine);
  if (IsRefusedLine(st)) Corrupted(lineNo + 1, RefusedLineText(st, "LINE TOO LONG"));
  ++lineNo;
}

void PoleTide::CheckData(std::ifstream& in) {
  int32_t lineNo = 0;
  ReadHeader(in, lineNo);
  neph = 0;
  std::string line;
  LineStatus st;
  while ((st = ReadTextLine(in, line, kMaxLine)) == LineStatus::OK) {
    ++lineNo;
    if (IsRecordLine(line)) ++neph;
  }
  if (IsRefusedLine(st)) Corrupted(lineNo + 1, RefusedLineText(st, "LINE TOO LONG"));
}

void PoleTide::ReadData(std::ifstream& in) {
  int32_t lineNo = 0;
  ReadHeader(in, lineNo);
  std::string line;
  int32_t i = 0;
  while (i < neph && ReadTextLine(in, line, kMaxLine) == LineStatus::OK) {
    ++lineNo;
    if (!IsRecordLine(line)) continue;
    long double v[4];
    if (!ParseRecord(line, v)) Corrupted(lineNo, "RECORD DOES NOT BEGIN WITH MJD, X, Y");
    if (!(v[0] > 0 && v[0] < 1000000)) Corrupted(lineNo, "MJD NOT VALID");
    mjd t;
    t = v[0];
    // Interpolation needs records in increasing time order.
    if (i > 0 && !(t > eph(i - 1))) Corrupted(lineNo, "RECORDS NOT IN INCREASING TIME ORDER");
    eph(i) = t;
    VAL(i, X) = v[1] * PoleM;
    VAL(i, Y) = v[2] * PoleM;
    VAL(i, UT1UTC) = v[3] * Tm;
    ++i;
  }
  if (i != neph) Corrupted(lineNo, "FILE CHANGED WHILE READ");
}

void PoleTide::CheckCovers(const mjd& first, const mjd& last, const char* obsKind, const std::string& obsFile) {
  if (neph < 1) return;
  const long double before = eph(0) - first, after = last - eph(neph - 1);
  if (!(before > kMargin) && !(after > kMargin)) return;
  const std::string spans =
      SpansText("EARTH ROTATION PARAMETER FILE", file, eph(0), eph(neph - 1), obsKind, obsFile, first, last);
  if (!(before > kNearMargin) && !(after > kNearMargin)) {
    ProgramWarningCout(prgutil::PrgName,
                       (spans + ": THE POLE IS EXTRAPOLATED MORE THAN ONE DAY BEYOND THE FILE'S RECORDS!").c_str());
    spanNamed = true;
    return;
  }
  ProgramError(prgutil::PrgName,
               (spans + ": THE POLE WOULD BE EXTRAPOLATED MORE THAN SEVEN DAYS BEYOND THE FILE'S RECORDS!").c_str());
}

void PoleTide::SetMeanPole() {
  // IERS Conventions (2010), eq. 7.25 and Table 7.7: conventional mean pole,
  // cubic until 2010.0, linear after.
  const double dyear = static_cast<double>((CalcEph.GetMJDDec() - J2000.GetMJDDec()) / 365.25L);
  if (dyear > 10.0) {
    const long double xs[4] = {0.023513L, 0.0076141L, 0, 0};
    const long double ys[4] = {0.358891L, -0.0006287L, 0, 0};
    for (int i = 0; i < 4; ++i) {
      xpdata[i] = xs[i];
      ypdata[i] = ys[i];
    }
  } else {
    const long double xs[4] = {0.055974L, 0.0018243L, 0.00018413L, 0.000007024L};
    const long double ys[4] = {0.346346L, 0.0017896L, -0.00010729L, -0.000000908L};
    for (int i = 0; i < 4; ++i) {
      xpdata[i] = xs[i];
      ypdata[i] = ys[i];
    }
  }
  xp = 0;
  yp = 0;
  long double ti = 1;
  for (int i = 0; i < 4; ++i) {
    xp += xpdata[i] * ti;
    yp += ypdata[i] * ti;
    ti *= dyear;
  }
}

void PoleTide::GetPoleTide(const mjd& t, const flh& pos, neu& dpos) {
  if (neph == 1) {
    xi = VAL(0, X);
    yi = VAL(0, Y);
  } else {
    // ReadFile refuses a file without records; an object never read stops at
    // the table index below with the matrix frame.
    int32_t k = 0;
    if (t < eph(0)) {
      if (eph(0) - t > kMargin && !spanNamed)
        ProgramWarning(prgutil::PrgName, "ERP FILE - GETTING INDEX - INPUT EPOCH OUT OF DATA INTERVAL (<1day)");
    } else if (t > eph(neph - 1)) {
      k = neph - 2;
      if (t - eph(neph - 1) > kMargin && !spanNamed)
        ProgramWarning(prgutil::PrgName, "ERP FILE - GETTING INDEX - INPUT EPOCH OUT OF DATA INTERVAL (>1day)");
    } else {
      // Last record not after t, at most the last but one.
      int32_t lo = 0, hi = neph - 1;
      while (lo < hi) {
        const int32_t mid = lo + (hi - lo + 1) / 2;
        if (eph(mid) > t)
          hi = mid - 1;
        else
          lo = mid;
      }
      k = lo < neph - 2 ? lo : neph - 2;
    }
    const long double w = (t - eph(k)) / (eph(k + 1) - eph(k));
    xi = VAL(k, X) + w * (VAL(k + 1, X) - VAL(k, X));
    yi = VAL(k, Y) + w * (VAL(k + 1, Y) - VAL(k, Y));
  }

  // IERS Conventions (2010), eq. 7.26: 33 mm and 9 mm per arcsecond of the
  // wobble m1, m2 (colatitude turned into latitude, south into north).
  const long double m1 = xi - xp;
  const long double m2 = -(yi - yp);
  const long double f = pos.GetF(), l = pos.GetL();
  const long double c = m1 * std::cos(l) + m2 * std::sin(l);
  const long double up = -0.033L * std::sin(2.0L * f) * c;
  const long double east = 0.009L * std::sin(f) * (m1 * std::sin(l) - m2 * std::cos(l));
  const long double north = -0.009L * std::cos(2.0L * f) * c;
  dpos = neu(north, east, up);
}
