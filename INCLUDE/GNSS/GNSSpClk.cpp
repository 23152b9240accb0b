#include "GNSS/GNSSpClk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "GNSS/ReadTextLine.h"
#include "GNSS/ReaderSteps.h"
#include "GNSS/SatLabel.h"
#include "GNSS/SatSystem.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

// Longest line the reader accepts (characters, without the line end).
constexpr std::size_t kMaxLine = 98;

// Clock value of an epoch for which the file gives none (s).
constexpr long double kNoClock = 999.999L;

// Size of the satellite index table: every satellite number lies below it.
constexpr int32_t kNSatIx = 700;

// Characters of a satellite clock record up to the end of its clock value.
constexpr std::size_t kMinRecord = 59;

// Epoch field of a clock record (year to seconds).
constexpr std::size_t kEpochColumn = 8;
constexpr std::size_t kEpochWidth = 26;

// s, tolerance of an epoch on a node, and on the spacing of two nodes
// before it counts as a gap.
constexpr long double kGapSlack = 1e-3L;

// Satellite number from the RINEX system letter and the two-digit number:
// G +0, R +100, E +200, C +300, J +500. 0 when the field is not a
// satellite; -1 for a system the programs do not know, so that such a
// satellite never takes the number of a GPS satellite.
int16_t SatNumber(const char* line, int pos) {
  const char letter = IsFieldBlank(line, pos, 1) ? ' ' : line[pos];
  int32_t n = 0;
  if (!FieldToInt(line, pos + 1, 2, n) || n < 1 || n > 99) return 0;
  return SatNumberOfSystem(letter, static_cast<int16_t>(n));
}

}  // namespace

GNSSpClk::GNSSpClk()
    : DTisOK(true),
      clkfile{},
      type(' '),
      version(0),
      nepoch(0),
      nsat(0),
      satIx(kNSatIx, 1, -1),
      interval(0),
      intervalUnit(0),
      nPtsInt(2),
      EpochIx(0),
      Lfact{},
      T{},
      DX(0),
      IxI{} {}

void GNSSpClk::SetFile(const char* file) {
  SetReaderFileName(clkfile, sizeof(clkfile), file, "PRECISE CLOCK FILE NAME LONGER THAN 255 CHARACTERS!");
}

void GNSSpClk::ReadError(const char* what, int32_t lineNo) const { FileReadError("RINEX CLOCK FILE", clkfile, what, lineNo); }

void GNSSpClk::HeaderError(int32_t lineNo) const {
  ProgramErrorFile(prgutil::PrgName, "RINEX CLOCK FILE - UNSUCCESFUL READING (HEADER)", clkfile, lineNo);
}

void GNSSpClk::ReadFile() {
  reported.assign(kNSatIx, false);
  std::ifstream in(clkfile);
  if (!in) ReadError("FILE CANNOT BE OPENED", 0);
  int32_t lineNo = 0;
  ReadFileHeader(in, lineNo);
  ReadFileData(in, lineNo);
  CheckData();
}

void GNSSpClk::ReadFileHeader(std::istream& in, int32_t& lineNo) {
  // A second reading into the same object starts from empty tables.
  satIx.Resize(kNSatIx, 1, -1);
  nsat = 0;
  satList.Resize(0, 0);

  std::string line;
  LineStatus st = ReadTextLine(in, line, kMaxLine);
  if (IsRefusedLine(st)) ReadError(RefusedLineText(st, "LINE TOO LONG"), 1);
  if (st != LineStatus::OK) HeaderError(0);
  lineNo = 1;
  type = line.size() > 20 ? line[20] : ' ';
  if (type != 'C')
    ProgramErrorFile(prgutil::PrgName, "RINEX CLOCK FILE IS NOT IN RINEX CLOCK FORMAT - RINEX TYPE IS NOT 'C'", clkfile,
                     lineNo);
  double v = 0;
  if (!FieldToDouble(line.c_str(), 0, 9, v)) ReadError("FORMAT VERSION NOT VALID", lineNo);
  version = static_cast<float>(v);

  bool endOfHeader = false;
  do {
    if (line.find("END OF HEADER") != std::string::npos) {
      endOfHeader = true;
      break;
    }
    if (line.find("# OF SOLN SATS") != std::string::npos) {
      if (nsat > 0) ReadError("SATELLITE LIST GIVEN TWICE", lineNo);
      int32_t n = 0;
      if (!FieldToInt(line.c_str(), 0, 6, n) || n < 1 || n >= kNSatIx)
        ReadError("NUMBER OF SATELLITES NOT VALID", lineNo);
      nsat = static_cast<int16_t>(n);
      satList.Resize(nsat, 1, -1);
      int32_t k = 0;
      for (int32_t j = 0; j < nsat / 15 + 1 && k < nsat; ++j) {
        st = ReadTextLine(in, line, kMaxLine);
        if (IsRefusedLine(st)) ReadError(RefusedLineText(st, "LINE TOO LONG"), lineNo + 1);
        if (st != LineStatus::OK) HeaderError(lineNo);
        ++lineNo;
        if (line.find("PRN LIST") == std::string::npos)
          ReadError("SATELLITE LIST SHORTER THAN # OF SOLN SATS", lineNo);
        for (int m = 0; m < 15 && k < nsat; ++m, ++k) {
          const int16_t s = SatNumber(line.c_str(), 4 * m);
          if (s == 0) ReadError("SATELLITE LIST ENTRY NOT VALID", lineNo);
          if (s > 0) {
            if (satIx(s) >= 0) ReadError("SATELLITE LISTED TWICE IN THE HEADER", lineNo);
            satIx(s) = static_cast<int16_t>(k);
          }
          satList(k) = s;
        }
      }
      if (k < nsat) ReadError("SATELLITE LIST SHORTER THAN # OF SOLN SATS", lineNo);
    }
    st = ReadTextLine(in, line, kMaxLine);
    if (IsRefusedLine(st)) ReadError(RefusedLineText(st, "LINE TOO LONG"), lineNo + 1);
    if (st == LineStatus::OK) ++lineNo;
  } while (st == LineStatus::OK);
  if (!endOfHeader) HeaderError(lineNo);
  if (nsat == 0) ReadError("NO SATELLITE LIST (# OF SOLN SATS) IN THE HEADER", lineNo);
}

void GNSSpClk::ReadFileData(std::istream& in, int32_t& lineNo) {
  // One pass over the records: the epochs in file order and the values with
  // their epoch index and column; the tables are sized from them afterwards.
  std::vector<mjd> epochs;
  struct Value {
    int32_t ie;       // epoch index
    int16_t col;      // column of the satellite
    long double clk;  // s
  };
  std::vector<Value> values;
  int32_t nNotListed = 0;
  int32_t firstNotListed = 0;

  // A satellite clock record takes 60 bytes at least (59 characters and the
  // line end): the bytes left bound the number of records, so that the list
  // never grows.
  const std::istream::pos_type here = in.good() ? in.tellg() : std::istream::pos_type(-1);
  if (here != std::istream::pos_type(-1)) {
    std::streamoff left = 0;
    if (in.seekg(0, std::ios::end)) left = in.tellg() - here;
    in.clear();
    in.seekg(here);
    if (left > 0) values.reserve(static_cast<std::size_t>(left) / (kMinRecord + 1));
  }

  int64_t nBytes = 0;  // bytes of the data records
  std::string line;
  std::string epochText;  // epoch field of the last record
  mjd t;                  // its epoch
  LineStatus st;
  while ((st = ReadTextLine(in, line, kMaxLine)) == LineStatus::OK) {
    ++lineNo;
    nBytes += static_cast<int64_t>(line.size()) + 1;
    if (line.compare(0, 3, "AS ") != 0) continue;  // receiver clocks, other records, continuation lines
    // The first value (E19.12) ends in column 59: a shorter record was cut.
    if (line.size() < kMinRecord) ReadError("CLOCK RECORD TRUNCATED", lineNo);
    const char* L = line.c_str();
    const int16_t s = SatNumber(L, 3);
    if (s == 0) ReadError("SATELLITE OF A CLOCK RECORD NOT VALID", lineNo);
    // The records of one epoch repeat its text: it is parsed at its first record.
    if (epochText.compare(0, std::string::npos, L + kEpochColumn, kEpochWidth) != 0) {
      int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0;
      long double sec = 0;
      if (!FieldToInt(L, 8, 4, y) || !FieldToInt(L, 12, 3, mo) || !FieldToInt(L, 15, 3, d) ||
          !FieldToInt(L, 18, 3, h) || !FieldToInt(L, 21, 3, mi) || !FieldToLDouble(L, 24, 10, sec) ||
          y < 1901 || y > 2199 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
          !(sec >= 0 && sec < 60))
        ReadError("EPOCH OF A CLOCK RECORD NOT VALID", lineNo);
      // The file's time scale is taken as GPS time.
      t = ymdhms2mjd(ymdhms(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                            static_cast<uint16_t>(h), static_cast<uint16_t>(mi), sec));
      epochText.assign(L + kEpochColumn, kEpochWidth);
    }
    long double clk = 0;
    if (!FieldToLDouble(L, 40, 19, clk)) ReadError("CLOCK VALUE NOT VALID", lineNo);
    if (epochs.empty() || std::fabs(t - epochs.back()) > 1e-6L) {
      // Records come epoch by epoch in time order; anything else would put
      // values under the wrong epoch.
      if (!epochs.empty() && t < epochs.back()) ReadError("CLOCK EPOCHS NOT IN TIME ORDER", lineNo);
      epochs.push_back(t);
    }
    const int16_t col = s > 0 ? satIx(s) : static_cast<int16_t>(-1);
    if (col < 0) {
      if (nNotListed++ == 0) firstNotListed = lineNo;
      continue;
    }
    values.push_back({static_cast<int32_t>(epochs.size()) - 1, col, clk});
  }
  if (IsRefusedLine(st)) ReadError(RefusedLineText(st, "LINE TOO LONG"), lineNo + 1);

  if (nNotListed > 0) {
    char msg[512];
    std::snprintf(msg, sizeof(msg),
                  "RINEX CLOCK FILE %s - %d CLOCK RECORD(S) OF SATELLITES NOT IN THE HEADER LIST PASSED OVER "
                  "(FIRST AT LINE %d)",
                  clkfile, static_cast<int>(nNotListed), static_cast<int>(firstNotListed));
    ProgramWarning(prgutil::PrgName, msg);
  }

  nepoch = static_cast<int32_t>(epochs.size());
  if (nepoch < 2) ReadError("FEWER THAN TWO CLOCK EPOCHS", 0);
  // The table holds a value for every listed satellite at every epoch. A
  // clock record takes 59 characters or more, so a table with more cells
  // than the records' bytes comes from a damaged list, not from the file
  // (a 699-satellite list over epochs of one record each would size 190
  // times the file).
  if (static_cast<int64_t>(nepoch) * nsat > nBytes)
    ReadError("SATELLITES TIMES EPOCHS LARGER THAN THE FILE CAN HOLD", 0);
  epoch.Resize(nepoch);
  for (int32_t i = 0; i < nepoch; ++i) epoch(i) = epochs[static_cast<std::size_t>(i)];
  SatClk.Resize(nepoch, nsat, kNoClock);
  held.assign(static_cast<std::size_t>(nsat), false);
  for (const Value& v : values) {
    SatClk(v.ie, v.col) = v.clk;
    held[static_cast<std::size_t>(v.col)] = true;
  }
}

void GNSSpClk::CheckData() {
  interval = epoch(1) - epoch(0);
  for (int32_t i = 2; i < nepoch; ++i) interval = std::min(interval, epoch(i) - epoch(i - 1));
  intervalUnit = interval / 60.0L;
  // Denominators of the Lagrange basis on nodes 0, u, 2u, 3u; a window with
  // other spacing forms its own.
  const long double u3 = intervalUnit * intervalUnit * intervalUnit;
  Lfact[0] = -6 * u3;
  Lfact[1] = 2 * u3;
  Lfact[2] = -2 * u3;
  Lfact[3] = 6 * u3;
  EpochIx = 0;
}

bool GNSSpClk::Covers(const mjd& t) const {
  return nepoch > 0 && !(epoch(0) - t > kCoverSlack) && !(t - epoch(nepoch - 1) > kCoverSlack);
}

void GNSSpClk::ReportEpochsOutside(int32_t nOut, int32_t nAll, const char* obsKind,
                                   const std::string& obsFile) const {
  if (nOut <= 0 || nepoch < 1) return;
  const std::string msg = std::string("PRECISE CLOCK FILE ") + clkfile + " COVERS " +
                          SpanText(epoch(0), epoch(nepoch - 1)) + ": " + std::to_string(nOut) + " OF " +
                          std::to_string(nAll) + " EPOCHS OF " + obsKind + " " + obsFile +
                          " LIE OUTSIDE IT AND ARE NOT USED (NO SATELLITE CLOCK THERE)!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
}

void GNSSpClk::SetEpochIndex(const mjd& reph) {
  if (nepoch == 0) return;
  const long double d0 = reph - epoch(0);
  const long double dn = reph - epoch(nepoch - 1);
  if (d0 < 0) {
    EpochIx = 0;
  } else if (dn > 0) {
    EpochIx = nepoch - 2;
  } else {
    // Last epoch not after reph (the epochs increase strictly).
    int32_t lo = 0, hi = nepoch - 1;
    while (lo < hi) {
      const int32_t mid = (lo + hi + 1) / 2;
      if (epoch(mid) <= reph)
        lo = mid;
      else
        hi = mid - 1;
    }
    EpochIx = lo;
  }
}

void GNSSpClk::SetEpochIndex(const mjd& reph, int32_t EpochIxOld) {
  if (nepoch == 0) return;
  const long double d0 = reph - epoch(0);
  const long double dn = reph - epoch(nepoch - 1);
  if (EpochIxOld < 0) EpochIxOld = 0;
  if (EpochIxOld > nepoch - 1) EpochIxOld = nepoch - 1;
  if (d0 < 0) {
    EpochIx = 0;
  } else if (dn > 0) {
    EpochIx = nepoch - 1;
  } else if (EpochIxOld < nepoch - 1 && reph >= epoch(EpochIxOld) && reph < epoch(EpochIxOld + 1)) {
    EpochIx = EpochIxOld;
  } else if (reph < epoch(EpochIxOld)) {
    int32_t i = EpochIxOld;
    while (i >= 0 && reph < epoch(i)) --i;
    EpochIx = i < 0 ? 0 : i;
  } else {
    int32_t i = EpochIxOld;
    while (i + 1 < nepoch && !(epoch(i + 1) > reph)) ++i;
    EpochIx = i;
  }
}

ClockAnswer GNSSpClk::GetSatelliteClock(const int16_t& prn, const mjd& reph, long double& dt) {
  DTisOK = false;
  if (nepoch < 4 || !Covers(reph)) return ClockAnswer::OUTSIDE_FILE;
  const int32_t col = prn >= 0 && prn < kNSatIx ? satIx(prn) : -1;
  if (col < 0 || !held[static_cast<std::size_t>(col)]) return ClockAnswer::NOT_HELD;

  // Four epochs around EpochIx, moved inside the file.
  int32_t i0;
  if (EpochIx <= 0)
    i0 = 0;
  else if (EpochIx < nepoch - 4)
    i0 = EpochIx - 1;
  else
    i0 = nepoch - 4;
  bool complete = true;
  for (int k = 0; k < 4; ++k) {
    IxI[k] = i0 + k;
    complete = complete && !(SatClk(IxI[k], col) > 999);
  }
  if (!complete) {
    // A missing node spoils the cubic, not the value the file gives on a
    // node of its own.
    for (int k = 0; k < 4; ++k) {
      const long double v = SatClk(IxI[k], col);
      if (!(std::fabs(reph - epoch(IxI[k])) > kGapSlack) && !(v > 999)) {
        dt = v;
        DTisOK = true;
        return ClockAnswer::FORMED;
      }
    }
    return ClockAnswer::NOT_SERVED;
  }
  // Within a gap longer than the interval the cubic would bridge minutes of
  // clock wander it never saw; a gap elsewhere in the window is harmless,
  // and on a node the cubic gives the node's own value.
  int32_t enc = 0;  // the window's nodes enc and enc + 1 enclose reph
  while (enc < 2 && !(reph < epoch(IxI[enc + 1]))) ++enc;
  const long double fromLow = reph - epoch(IxI[enc]), toHigh = epoch(IxI[enc + 1]) - reph;  // s
  if (fromLow + toHigh > interval + kGapSlack && fromLow > kGapSlack && toHigh > kGapSlack)
    return ClockAnswer::NOT_SERVED;

  // Lagrange cubic on the window's own epochs (min from the first node), so
  // that a gap in the file does not bend the time axis.
  long double x[4];
  for (int k = 0; k < 4; ++k) x[k] = (epoch(IxI[k]) - epoch(IxI[0])) / 60.0L;
  DX = (reph - epoch(IxI[0])) / 60.0L;
  long double sum = 0;
  for (int k = 0; k < 4; ++k) {
    long double num = 1, den = 1;
    for (int j = 0; j < 4; ++j) {
      if (j == k) continue;
      num *= DX - x[j];
      den *= x[k] - x[j];
    }
    T[k] = num;
    Lfact[k] = den;
    sum += num / den * SatClk(IxI[k], col);
  }
  dt = sum;
  DTisOK = true;
  return ClockAnswer::FORMED;
}

void GNSSpClk::ReportAnswer(int16_t prn, const mjd& reph, ClockAnswer answer) {
  if (answer != ClockAnswer::NOT_SERVED && answer != ClockAnswer::NOT_HELD) return;
  if (prn < 0 || prn >= kNSatIx || reported.empty() || reported[static_cast<std::size_t>(prn)]) return;
  reported[static_cast<std::size_t>(prn)] = true;
  const std::string sat = satsys::SatText(prn);
  std::string msg;
  if (answer == ClockAnswer::NOT_SERVED) {
    char gap[48];
    std::snprintf(gap, sizeof(gap), "%.0Lf", interval);
    msg = std::string("PRECISE CLOCK FILE ") + clkfile + " CANNOT GIVE THE CLOCK OF SATELLITE " + sat + " AT " +
          DateText(reph) + " (A MISSING VALUE OR A GAP LONGER THAN " + gap +
          " s AROUND IT): ITS RECORDS ARE NOT USED WHERE THE FILE CANNOT GIVE ITS CLOCK!";
  } else {
    msg = std::string("SATELLITE ") + sat + " HAS NO CLOCK IN PRECISE CLOCK FILE " + clkfile +
          ": THE CLOCK OF THE ORBIT FILE IS USED FOR IT!";
  }
  ProgramWarning(prgutil::PrgName, msg.c_str());
}
