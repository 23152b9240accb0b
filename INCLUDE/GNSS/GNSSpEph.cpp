#include "GNSS/GNSSpEph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

#include "GNSS/LuniSolarPosition.h"
#include "GNSS/ReadTextLine.h"
#include "GNSS/ReaderSteps.h"
#include "GNSS/SatLabel.h"
#include "GNSS/SatSystem.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/antexNew.h"
#include "GNSS/mGNSSc.h"
#include "GNSS/neu.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

// Longest lines the reader accepts (characters, without the line end).
constexpr std::size_t kMaxHeaderLine = 510;
constexpr std::size_t kMaxDataLine = 114;

// SP3 value of a missing clock (microseconds); stored as is, so that the
// clock test of the interpolation (magnitude above 0.9 s) refuses it.
constexpr long double kNoClock = 999999.0L;

// Position and clock records per satellite: an absurd header count cannot
// come from a real file.
constexpr int32_t kMaxSat = 999;

// Largest half-width of the interpolation windows.
constexpr int kMaxHalfWidth = 10;

// Satellite numbers of every system (below J +500 and its 99 satellites).
constexpr int32_t kSatNumbers = 700;

// Satellite number of an SP3 satellite field (system letter, tens digit or
// blank, units digit): G +0, R +100, E +200, C +300, J +500; a blank letter
// (SP3-a) is GPS. 0 when the field is not a satellite; -1 for a letter of a
// system the programs do not know, so that such a satellite never takes the
// number of a GPS satellite.
int16_t SatNumber(char letter, char tens, char units) {
  if (units < '0' || units > '9') return 0;
  if (tens != ' ' && (tens < '0' || tens > '9')) return 0;
  const int16_t n = static_cast<int16_t>((tens == ' ' ? 0 : 10 * (tens - '0')) + (units - '0'));
  if (n == 0) return 0;
  return SatNumberOfSystem(letter == ' ' ? 'G' : letter, n);
}

char At(const std::string& line, std::size_t k) { return k < line.size() ? line[k] : ' '; }

bool Blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Next data line; false at the end of the file or at an over-long line (st
// tells which), lineNo counts the lines read.
bool NextLine(std::istream& in, std::string& line, int32_t& lineNo, LineStatus& st) {
  st = ReadTextLine(in, line, kMaxDataLine);
  if (st == LineStatus::END) return false;
  ++lineNo;
  return st == LineStatus::OK;
}

}  // namespace

GNSSpEph::GNSSpEph()
    : DTisOK(true),
      PSisOK(true),
      Relativity(0),
      sp3file{},
      version(' '),
      flag(' '),
      nepoch(0),
      nSatListLines(0),
      nComments(0),
      nEpochLines(0),
      nBytes(0),
      nsat(0),
      interval(0),
      posBase(0),
      clkBase(0),
      nPtsPos(7),
      nPtsTime(2),
      OMEGAz(7.2921151467e-5L) {}

void GNSSpEph::SetFile(const char* file) {
  SetReaderFileName(sp3file, sizeof(sp3file), file, "PRECISE ORBIT FILE NAME LONGER THAN 255 CHARACTERS!");
}

void GNSSpEph::ReadError(const char* what, int32_t lineNo) const { FileReadError("SP3 FILE", sp3file, what, lineNo); }

void GNSSpEph::ReadFile() {
  coverage.Reset();
  notListed.clear();
  lastLacked = false;
  CountSomeLines();
  std::ifstream in(sp3file);
  if (!in) ReadError("FILE CANNOT BE OPENED", 0);
  std::string line;
  int32_t lineNo = 0;
  column.assign(kSatNumbers, -1);
  ReadFileHeader(in, line, lineNo);
  ReadFileData(in, line, lineNo);
  SetLfact();
  missingMet.assign(static_cast<std::size_t>(nepoch) * static_cast<std::size_t>(nsat), false);
}

void GNSSpEph::CountSomeLines() {
  std::ifstream in(sp3file);
  if (!in) ReadError("FILE CANNOT BE OPENED", 0);
  nSatListLines = 0;
  nComments = 0;
  nEpochLines = 0;
  nBytes = 0;
  bool inHeader = true;
  int32_t lineNo = 0;
  std::string line;
  LineStatus st;
  while ((st = ReadTextLine(in, line, kMaxHeaderLine)) == LineStatus::OK) {
    ++lineNo;
    nBytes += static_cast<int64_t>(line.size()) + 1;
    if (line.compare(0, 3, "EOF") == 0) break;
    if (!line.empty() && line[0] == '*') {
      inHeader = false;
      ++nEpochLines;
    } else if (inHeader) {
      if (line.size() >= 2 && line[0] == '+' && line[1] == ' ') ++nSatListLines;
      if (line.compare(0, 2, "/*") == 0) ++nComments;
    }
  }
  if (IsRefusedLine(st)) ReadError(RefusedLineText(st, "LINE TOO LONG"), lineNo + 1);
  if (lineNo == 0) ReadError("EMPTY FILE", 0);
  if (nEpochLines == 0) ReadError("NO EPOCH LINE (NO DATA)", 0);
}

void GNSSpEph::ReadFileHeader(std::istream& in, std::string& line, int32_t& lineNo) {
  nsat = 0;
  // Header line 1: version, position/velocity flag, number of epochs.
  if (ReadTextLine(in, line, kMaxHeaderLine) != LineStatus::OK) ReadError("EMPTY FILE", 0);
  ++lineNo;
  if (line.size() < 39 || line[0] != '#' || line[1] == '#') ReadError("FIRST HEADER LINE NOT VALID", lineNo);
  version = line[1];
  flag = line[2];
  if (flag != 'P' && flag != 'V') ReadError("POSITION/VELOCITY FLAG NOT P OR V", lineNo);
  int32_t n = 0;
  if (!FieldToInt(line.c_str(), 32, 7, n) || n <= 0) ReadError("NUMBER OF EPOCHS NOT VALID", lineNo);
  nepoch = n;
  if (nepoch != nEpochLines) ReadError("NUMBER OF EPOCHS IN THE HEADER DIFFERS FROM THE EPOCH LINES", lineNo);

  // Header line 2: interval and first epoch (MJD and fraction of day).
  if (ReadTextLine(in, line, kMaxHeaderLine) != LineStatus::OK) ReadError("FILE ENDS IN THE HEADER", lineNo + 1);
  ++lineNo;
  long double frac = 0;
  int32_t day = 0;
  if (line.compare(0, 2, "##") != 0 || !FieldToLDouble(line.c_str(), 23, 15, interval) ||
      !FieldToInt(line.c_str(), 38, 6, day) || !FieldToLDouble(line.c_str(), 44, 16, frac))
    ReadError("SECOND HEADER LINE NOT VALID", lineNo);
  if (!(interval > 0 && interval <= 86400)) ReadError("EPOCH INTERVAL NOT VALID", lineNo);
  if (day <= 0 || day >= 200000 || !(frac >= 0 && frac < 1)) ReadError("FIRST EPOCH NOT VALID", lineNo);
  StartEpoch = mjd(static_cast<uint32_t>(day), frac * 86400.0L);

  // Satellite list, accuracy codes, floating-point bases, comments: up to
  // the first epoch line.
  int32_t listLine = 0;
  int32_t nSig = 0;
  int32_t nUnknown = 0;
  bool haveBases = false;
  LineStatus st;
  while ((st = ReadTextLine(in, line, kMaxHeaderLine)) == LineStatus::OK) {
    ++lineNo;
    if (!line.empty() && line[0] == '*') break;
    if (line.compare(0, 2, "++") == 0) {
      if (nsat <= 0) ReadError("ACCURACY LINE BEFORE THE SATELLITE LIST", lineNo);
      for (int m = 0; m < 17 && nSig < nsat; ++m, ++nSig) {
        int32_t code = 0;
        if (!FieldToInt(line.c_str(), 9 + 3 * m, 3, code)) ReadError("SATELLITE ACCURACY CODE NOT VALID", lineNo);
        satListSig(nSig) = static_cast<int16_t>(code);
      }
    } else if (line.size() >= 2 && line[0] == '+' && line[1] == ' ') {
      if (listLine == 0) {
        int32_t ns = 0;
        if (!FieldToInt(line.c_str(), 1, 5, ns) || ns <= 0 || ns > kMaxSat || ns > 17 * nSatListLines)
          ReadError("NUMBER OF SATELLITES NOT VALID", lineNo);
        nsat = static_cast<int16_t>(ns);
        satList.Resize(nsat, 1, 0);
        satListSig.Resize(nsat, 1, 0);
      }
      for (int m = 0; m < 17; ++m) {
        const int32_t k = 17 * listLine + m;
        if (k >= nsat) break;
        const std::size_t c = static_cast<std::size_t>(9 + 3 * m);
        const int16_t s = SatNumber(At(line, c), At(line, c + 1), At(line, c + 2));
        if (s == 0) ReadError("SATELLITE LIST ENTRY NOT VALID", lineNo);
        if (s > 0)
          for (int32_t j = 0; j < k; ++j)
            if (satList(j) == s) ReadError("SATELLITE LISTED TWICE IN THE HEADER", lineNo);
        if (s < 0) ++nUnknown;
        satList(k) = s;
        if (s > 0 && s < kSatNumbers) column[s] = k;
      }
      ++listLine;
    } else if (line.compare(0, 2, "%f") == 0) {
      if (!haveBases) {
        if (!FieldToLDouble(line.c_str(), 3, 10, posBase) || !FieldToLDouble(line.c_str(), 13, 13, clkBase))
          ReadError("ACCURACY BASES NOT VALID", lineNo);
        haveBases = true;
      }
    } else if (line.compare(0, 2, "%c") == 0 || line.compare(0, 2, "%i") == 0 ||
               line.compare(0, 2, "/*") == 0 || Blank(line)) {
      continue;
    } else {
      ReadError("HEADER LINE NOT RECOGNISED", lineNo);
    }
  }
  if (IsRefusedLine(st)) ReadError(RefusedLineText(st, "LINE TOO LONG"), lineNo + 1);
  if (st == LineStatus::END) ReadError("FILE ENDS IN THE HEADER", lineNo + 1);
  if (nsat <= 0) ReadError("NO SATELLITE LIST IN THE HEADER", lineNo);
  if (nSig < nsat) ReadError("ACCURACY CODES MISSING IN THE HEADER", lineNo);
  if (nUnknown > 0) {
    char msg[512];
    std::snprintf(msg, sizeof(msg),
                  "SP3 FILE %s - %d SATELLITE(S) OF SYSTEMS OTHER THAN G, R, E, C, J PASSED OVER", sp3file,
                  static_cast<int>(nUnknown));
    ProgramWarning(prgutil::PrgName, msg);
  }
  if (nepoch < 2 * nPtsPos || nepoch < 2 * nPtsTime) ReadError("FEWER EPOCHS THAN INTERPOLATION NODES", 0);
  // The tables hold a record for every listed satellite at every epoch. A
  // record takes 60 characters of a real file, so a header whose satellites
  // times epochs exceed the file's bytes is damaged; sizing the tables from
  // it would take gigabytes (a few thousand "*" lines under a list of 999).
  const int64_t nrec = static_cast<int64_t>(nepoch) * nsat;
  if (nrec > nBytes || nrec > INT32_MAX) ReadError("SATELLITES TIMES EPOCHS LARGER THAN THE FILE CAN HOLD", 0);
}

void GNSSpEph::ReadFileData(std::istream& in, std::string& line, int32_t& lineNo) {

  // Regular epoch table; records keyed by (epoch index, header column).
  epoch.Resize(nepoch);
  for (int32_t i = 0; i < nepoch; ++i) {
    mjd t = StartEpoch;
    t += static_cast<long double>(i) * interval;
    epoch(i) = t;
  }
  const int32_t nrec = nepoch * nsat;
  sat.Resize(nrec, 1, 0);
  sPos.Resize(nrec, 1, xyzt(0, 0, 0, kNoClock));
  sPosSig.Resize(nrec, 1, xyzt());
  matrix<bool> seen(nrec, 1, false);
  matrix<bool> epochSeen(nepoch, 1, false);

  int32_t cur = -1;        // epoch index of the current epoch line
  char curText[32] = "";   // its epoch as written in a frame
  int32_t inEpoch = 0;     // position records of the current epoch
  int32_t nRecords = 0;    // position records stored
  int32_t nNotListed = 0;  // records of satellites missing from the header list
  int32_t firstNotListed = 0;
  bool sawEOF = false;
  int32_t nKnown = 0;
  for (int32_t k = 0; k < nsat; ++k)
    if (satList(k) > 0) ++nKnown;

  // The line in hand is the first epoch line.
  LineStatus st = LineStatus::OK;
  do {
    if (line.size() > kMaxDataLine) ReadError("LINE TOO LONG", lineNo);
    if (line.compare(0, 3, "EOF") == 0) {
      sawEOF = true;
      break;
    }
    if (Blank(line)) continue;
    const char* L = line.c_str();
    if (line[0] == '*') {
      int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0;
      long double s = 0;
      if (!FieldToInt(L, 1, 6, y) || !FieldToInt(L, 7, 3, mo) || !FieldToInt(L, 10, 3, d) ||
          !FieldToInt(L, 13, 3, h) || !FieldToInt(L, 16, 3, mi) || !FieldToLDouble(L, 19, 12, s) || y < 1901 ||
          y > 2199 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
          !(s >= 0 && s < 60))
        ReadError("EPOCH LINE NOT VALID", lineNo);
      const mjd t = ymdhms2mjd(ymdhms(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                                      static_cast<uint16_t>(h), static_cast<uint16_t>(mi), s));
      const long double q = (t - StartEpoch) / interval;
      const long double iq = std::nearbyint(q);
      if (std::fabs((q - iq) * interval) > 1e-3L) ReadError("EPOCH NOT ON THE HEADER'S EPOCH INTERVAL", lineNo);
      if (iq < 0 || iq >= nepoch) ReadError("EPOCH OUTSIDE THE HEADER'S EPOCHS", lineNo);
      const int32_t prev = cur;
      char prevText[sizeof(curText)];
      std::snprintf(prevText, sizeof(prevText), "%s", curText);
      cur = static_cast<int32_t>(iq);
      std::snprintf(curText, sizeof(curText), "%04d-%02d-%02d %02d:%02d:%06.3Lf", static_cast<int>(y),
                    static_cast<int>(mo), static_cast<int>(d), static_cast<int>(h), static_cast<int>(mi), s);
      if (epochSeen(cur)) ReadError("EPOCH GIVEN TWICE", lineNo);
      // Epoch blocks come in increasing time; a block out of place is a
      // damaged or badly merged file, whatever its records hold.
      if (cur < prev) {
        const std::string what = std::string("EPOCH ") + curText + " AFTER EPOCH " + prevText +
                                 " (EPOCH BLOCKS NOT IN INCREASING TIME ORDER)";
        ReadError(what.c_str(), lineNo);
      }
      epochSeen(cur) = true;
      inEpoch = 0;
    } else if (line[0] == 'P') {
      if (cur < 0) ReadError("POSITION RECORD BEFORE THE FIRST EPOCH LINE", lineNo);
      const int16_t s = SatNumber(At(line, 1), At(line, 2), At(line, 3));
      if (s == 0) ReadError("SATELLITE OF A POSITION RECORD NOT VALID", lineNo);
      if (s < 0) continue;
      const int32_t k = SatColumn(s);
      if (k < 0) {
        if (nNotListed++ == 0) firstNotListed = lineNo;
        continue;
      }
      const int32_t r = cur * nsat + k;
      if (seen(r)) ReadError("SATELLITE GIVEN TWICE IN ONE EPOCH", lineNo);
      if (line.size() < 60) ReadError("POSITION RECORD TRUNCATED", lineNo);
      long double x = 0, yy = 0, z = 0, clk = 0;
      if (!FieldToLDouble(L, 4, 14, x) || !FieldToLDouble(L, 18, 14, yy) || !FieldToLDouble(L, 32, 14, z) ||
          !FieldToLDouble(L, 46, 14, clk))
        ReadError("POSITION RECORD NOT VALID", lineNo);
      // SP3: a position field of 0.000000 marks a bad or absent value, so one
      // such coordinate makes the whole position a missing node.
      if (x == 0 || yy == 0 || z == 0) x = yy = z = 0;
      seen(r) = true;
      sat(r) = s;
      ++inEpoch;
      ++nRecords;
      // SP3: positions in km, clocks in microseconds.
      if (std::fabs(clk - kNoClock) < 2) {
        sPos(r) = xyzt(x * 1000.0L, yy * 1000.0L, z * 1000.0L, kNoClock);
        continue;
      }
      sPos(r) = xyzt(x * 1000.0L, yy * 1000.0L, z * 1000.0L, clk * 1e-6L);
      // Accuracy codes: base^code in mm (positions) and ps (clock).
      int32_t cx = 0, cy = 0, cz = 0, cc = 0;
      const bool hx = line.size() > 62 && !IsFieldBlank(L, 61, 2);
      const bool hy = line.size() > 65 && !IsFieldBlank(L, 64, 2);
      const bool hz = line.size() > 68 && !IsFieldBlank(L, 67, 2);
      const bool hc = line.size() > 72 && !IsFieldBlank(L, 70, 3);
      if ((hx && !FieldToInt(L, 61, 2, cx)) || (hy && !FieldToInt(L, 64, 2, cy)) ||
          (hz && !FieldToInt(L, 67, 2, cz)) || (hc && !FieldToInt(L, 70, 3, cc)) || cx < 0 || cy < 0 ||
          cz < 0 || cc < 0)
        ReadError("ACCURACY CODE OF A POSITION RECORD NOT VALID", lineNo);
      sPosSig(r) = xyzt(hx ? std::pow(posBase, static_cast<long double>(cx)) * 0.001L : 0,
                        hy ? std::pow(posBase, static_cast<long double>(cy)) * 0.001L : 0,
                        hz ? std::pow(posBase, static_cast<long double>(cz)) * 0.001L : 0,
                        hc ? std::pow(clkBase, static_cast<long double>(cc)) * 1e-12L : 0);
    } else if (line[0] == 'V' || line.compare(0, 2, "EP") == 0 || line.compare(0, 2, "EV") == 0) {
      // Velocity and correlation records are not used.
      if (cur < 0) ReadError("RECORD BEFORE THE FIRST EPOCH LINE", lineNo);
    } else {
      ReadError("DATA LINE NOT RECOGNISED", lineNo);
    }
    // A continue above lands here, at the reading of the next line.
  } while (NextLine(in, line, lineNo, st));
  if (IsRefusedLine(st)) ReadError(RefusedLineText(st, "LINE TOO LONG"), lineNo);

  if (nRecords == 0) ReadError("NO POSITION RECORD", 0);
  if (!sawEOF && inEpoch < nKnown) ReadError("FILE ENDS INSIDE AN EPOCH (TRUNCATED, NO EOF LINE)", lineNo);
  if (nNotListed > 0) {
    char msg[512];
    std::snprintf(msg, sizeof(msg),
                  "SP3 FILE %s - %d RECORD(S) OF SATELLITES NOT IN THE HEADER LIST PASSED OVER (FIRST AT LINE %d)",
                  sp3file, static_cast<int>(nNotListed), static_cast<int>(firstNotListed));
    ProgramWarning(prgutil::PrgName, msg);
  }
}

void GNSSpEph::SetLfact() {
  // Lagrange denominators of equally spaced nodes, spacing h hours:
  // prod over j != i of (i - j) h.
  const long double h = interval / 3600.0L;
  const int np = 2 * nPtsPos;
  const int nt = 2 * nPtsTime;
  Lfact.Resize(np, 1);
  LfactDT.Resize(nt, 1);
  quotients.assign(static_cast<std::size_t>(nsat), NodeQuotients());
  for (int i = 0; i < np; ++i) {
    long double p = 1;
    for (int j = 0; j < np; ++j)
      if (j != i) p *= static_cast<long double>(i - j) * h;
    Lfact(i) = p;
  }
  for (int i = 0; i < nt; ++i) {
    long double p = 1;
    for (int j = 0; j < nt; ++j)
      if (j != i) p *= static_cast<long double>(i - j) * h;
    LfactDT(i) = p;
  }
}

void GNSSpEph::SetNInterpPoints(int nPos, int nTime) {
  if (nPos < 1 || nPos > kMaxHalfWidth || nTime < 1 || nTime > kMaxHalfWidth / 2)
    ProgramError(prgutil::PrgName, "PRECISE ORBIT INTERPOLATION: NUMBER OF POINTS NOT VALID!");
  if (nepoch > 0 && (nepoch < 2 * nPos || nepoch < 2 * nTime))
    ReadError("FEWER EPOCHS THAN INTERPOLATION NODES", 0);
  nPtsPos = nPos;
  nPtsTime = nTime;
  if (nepoch > 0) SetLfact();
}

int32_t GNSSpEph::SatColumn(int16_t s) const {
  if (s <= 0 || s >= static_cast<int32_t>(column.size())) return -1;
  return column[s];
}

bool GNSSpEph::Covers(const mjd& t) {
  return coverage.Covers("PRECISE ORBIT", sp3file, "POSITION", t, epoch(0), epoch(nepoch - 1));
}

void GNSSpEph::CalcSatPosition(uint16_t sati, const mjd& ephCalc, xyzt& psat, xyzt& vsat) {
  lastLacked = false;
  // Lagrange polynomials of this order diverge fast outside their nodes.
  if (nepoch == 0 || !Covers(ephCalc)) {
    PSisOK = DTisOK = false;
    return;
  }
  const int32_t col = sati < 700 ? SatColumn(static_cast<int16_t>(sati)) : -1;
  if (col < 0) {
    PSisOK = DTisOK = false;
    lastLacked = true;
    if (std::find(notListed.begin(), notListed.end(), static_cast<int16_t>(sati)) == notListed.end())
      notListed.push_back(static_cast<int16_t>(sati));
    return;
  }
  PSisOK = DTisOK = true;

  // Epoch just before ephCalc; bounded first so that a far extrapolation
  // cannot overflow the integer.
  long double q = (ephCalc - epoch(0)) / interval;
  if (q > 1e9L) q = 1e9L;
  if (q < -1e9L) q = -1e9L;
  const int32_t ix = static_cast<int32_t>(q);

  // Position window: 2 nPtsPos nodes around ix, moved inside the file.
  const int32_t np = 2 * nPtsPos;
  int32_t first = ix - (nPtsPos - 1);
  int32_t last = first + np - 1;
  if (first < 0) {
    first = 0;
    last = np - 1;
  }
  if (last >= nepoch) {
    last = nepoch - 1;
    first = nepoch - np;
  }

  const xyzt* nodes = sPos.Data();
  // The nodes divided by their denominators, kept per satellite while its
  // window stays (the light-time passes and the epochs of one interval).
  NodeQuotients& nq = quotients[static_cast<std::size_t>(col)];
  static_assert(sizeof(nq.q) / sizeof(nq.q[0]) >= 2 * kMaxHalfWidth, "a quotient for every node");
  if (nq.first != first) {
    // Every missing node of the window is noted for the report.
    for (int32_t i = first; i <= last; ++i) {
      const xyzt& node = nodes[i * nsat + col];
      if (std::fabs(node.GetX()) + std::fabs(node.GetY()) + std::fabs(node.GetZ()) < 1.0L) {
        PSisOK = DTisOK = false;
        lastLacked = true;
        missingMet[static_cast<std::size_t>(i) * static_cast<std::size_t>(nsat) + static_cast<std::size_t>(col)] = true;
      }
    }
    if (lastLacked) return;
    for (int32_t i = 0; i < np; ++i) {
      const xyzt& node = nodes[(first + i) * nsat + col];
      const long double f = Lfact(i);
      nq.q[i][0] = node.GetX() / f;
      nq.q[i][1] = node.GetY() / f;
      nq.q[i][2] = node.GetZ() / f;
    }
    nq.first = first;
  }

  // Hours from each node to ephCalc, and their inverses, formed once for
  // all the basis polynomials.
  long double h[2 * kMaxHalfWidth], hInv[2 * kMaxHalfWidth];
  bool near[2 * kMaxHalfWidth];
  bool anyNear = false;
  for (int32_t j = first; j <= last; ++j) {
    h[j - first] = (ephCalc - epoch(j)) / 3600.0L;
    near[j - first] = !(std::fabs(h[j - first]) > 1e-10L);
    if (!near[j - first]) hInv[j - first] = 1.0L / h[j - first];
    anyNear = anyNear || near[j - first];
  }

  long double px = 0, py = 0, pz = 0, vx = 0, vy = 0, vz = 0;
  // Node i with the Lagrange basis polynomial Lp and derivative factors Lv, S (hours).
  auto add = [&](int32_t i, long double Lp, long double Lv, long double S) {
    const long double(&q)[3] = nq.q[i];
    px += q[0] * Lp;
    py += q[1] * Lp;
    pz += q[2] * Lp;
    vx += q[0] * Lv * S / 3600.0L;
    vy += q[1] * Lv * S / 3600.0L;
    vz += q[2] * Lv * S / 3600.0L;
  };
  if (!anyNear) {
    // Away from the nodes the derivative's product is the basis polynomial
    // itself; two nodes at a time keep the two product chains in flight
    // (every product still in the order of the nodes).
    for (int32_t a = 0; a + 1 < np; a += 2) {
      long double Lp0 = 1, S0 = 0, Lp1 = 1, S1 = 0;
      for (int32_t j = 0; j < a; ++j) {
        Lp0 *= h[j];
        S0 += hInv[j];
        Lp1 *= h[j];
        S1 += hInv[j];
      }
      Lp1 *= h[a];
      S1 += hInv[a];
      Lp0 *= h[a + 1];
      S0 += hInv[a + 1];
      for (int32_t j = a + 2; j < np; ++j) {
        Lp0 *= h[j];
        S0 += hInv[j];
        Lp1 *= h[j];
        S1 += hInv[j];
      }
      add(a, Lp0, Lp0, S0);
      add(a + 1, Lp1, Lp1, S1);
    }
  } else {
    for (int32_t i = 0; i < np; ++i) {
      // Lagrange basis polynomial of node i and its derivative, in hours.
      long double Lp = 1, Lv = 1, S = 0;
      bool onNode = false;
      for (int32_t j = 0; j < np; ++j) {
        if (j == i) continue;
        Lp *= h[j];
        if (!near[j]) {
          Lv *= h[j];
          S += hInv[j];
        } else {
          onNode = true;
        }
      }
      if (onNode) S = 1;
      add(i, Lp, Lv, S);
    }
  }

  // Clock window: 2 nPtsTime nodes around ix, moved inside the file.
  const int32_t nt = 2 * nPtsTime;
  first = ix - (nPtsTime - 1);
  last = first + nt - 1;
  if (first < 0) {
    first = 0;
    last = nt - 1;
  }
  if (last >= nepoch) {
    last = nepoch - 1;
    first = nepoch - nt;
  }
  long double ht[2 * kMaxHalfWidth];
  for (int32_t k = first; k <= last; ++k) ht[k - first] = (ephCalc - epoch(k)) / 3600.0L;
  long double dt = 0;
  for (int32_t j = first; j <= last; ++j) {
    const long double clk = nodes[j * nsat + col].GetT();
    if (std::fabs(clk) > 0.9L) {
      DTisOK = false;
      break;
    }
    long double L = 1;
    for (int32_t k = 0; k < nt; ++k)
      if (k != j - first) L *= ht[k];
    dt += L * clk / LfactDT(j - first);
  }

  psat.Set(px, py, pz, dt);
  vsat.Set(vx, vy, vz, 0);
}

void GNSSpEph::ReportLacks(int32_t nOut, int32_t nAll, const char* obsKind, const std::string& obsFile) const {
  if (nOut <= 0) return;
  std::vector<int16_t> sats = notListed;
  for (int32_t k = 0; k < nsat; ++k)
    for (int32_t i = 0; i < nepoch; ++i)
      if (missingMet[static_cast<std::size_t>(i) * nsat + k]) {
        sats.push_back(satList(k));
        break;
      }
  std::sort(sats.begin(), sats.end());
  std::string list;
  for (const int16_t s : sats) {
    list += (list.empty() ? "" : ", ") + satsys::SatText(s);
    const int32_t col = SatColumn(s);
    if (col < 0) {
      list += " (NOT IN THE FILE)";
      continue;
    }
    // The missing nodes met, consecutive ones as one span.
    std::string nodes;
    for (int32_t i = 0; i < nepoch; ++i) {
      if (!missingMet[static_cast<std::size_t>(i) * nsat + col]) continue;
      int32_t j = i;
      while (j + 1 < nepoch && missingMet[static_cast<std::size_t>(j + 1) * nsat + col]) ++j;
      nodes += (nodes.empty() ? "" : ", ") + (j > i ? SpanText(epoch(i), epoch(j)) : DateText(epoch(i)));
      i = j;
    }
    list += " AT " + nodes;
  }
  const std::string msg = std::string("PRECISE ORBIT FILE ") + sp3file + " LACKS POSITIONS (MISSING OR 0.000000) OF " +
                          list + ": " + std::to_string(nOut) + " OF " + std::to_string(nAll) + " OBSERVATIONS OF " +
                          obsKind + " " + obsFile + " NEED THEM AND ARE NOT USED (NO SATELLITE POSITION THERE)!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
}

long double GNSSpEph::CalcSatPosition(uint16_t sati, const mjd& ephCalc, const xyz& prec, xyzt& psat,
                                      xyzt& vsat) {
  // The reception epoch is tested first, so that the report names it.
  lastLacked = false;
  if (nepoch == 0 || !Covers(ephCalc)) {
    PSisOK = DTisOK = false;
    return -1;
  }
  const long double c = GPSc::c;
  long double thres = 1;  // m
  long double rho = 0;    // m
  long double tau = -0.075L;  // s, travel time of the previous pass (negative: emission before reception)
  int n = 0;
  ephr = ephCalc;
  PSisOK = DTisOK = true;
  while (thres > 1e-5L) {
    ephr += tau;
    CalcSatPosition(sati, ephr, psat, vsat);
    if (!PSisOK) return -1;
    // The receiver turned by the Earth's rotation during the travel time.
    ps = prec.RotateZ(-tau * OMEGAz);
    rho = (ps - psat).GetLength();
    thres = std::fabs(tau * c + rho);
    tau = -rho / c;
    ephr = ephCalc;
    if (++n > 10) {
      ProgramWarning(prgutil::PrgName, "CalcSatPosition():      TO MANY ITERATIONS: > 10!!");
      break;
    }
  }
  // IS-GPS-200 20.3.3.3.3.1: periodic relativistic clock term 2 r.v / c^2.
  Relativity = 2.0L * ((vsat.GetX() / c) * (psat.GetX() / c) + (vsat.GetY() / c) * (psat.GetY() / c) +
                       (vsat.GetZ() / c) * (psat.GetZ() / c));
  psat.SetT(psat.GetT() - Relativity);
  return rho;
}

long double GNSSpEph::CalcSatPosition(uint16_t sati, const mjd& ephCalc, const xyz& prec, xyzt& psat,
                                      xyzt& vsat, const gnssobs& P) {
  const long double tau = P.GetObs() / GPSc::c;  // s, travel time from the pseudorange
  mjd te = ephCalc;
  te += -tau;
  CalcSatPosition(sati, te, psat, vsat);
  if (!PSisOK) return -1;
  ps = prec.RotateZ(OMEGAz * tau);
  return (ps - psat).GetLength();
}

void GNSSpEph::ApplyAntennaOffset(antex& atx, bool print) {
  quotients.assign(static_cast<std::size_t>(nsat), NodeQuotients());
  LuniSolarPosition lsp;
  for (int32_t i = 0; i < nepoch; ++i) {
    if (print) std::cout << std::setw(4) << i + 1 << ". " << epoch(i) << std::endl;
    xyz sunUnit;
    long double sunDist = 0;  // m
    bool haveSun = false;
    for (int32_t k = 0; k < nsat; ++k) {
      const int32_t r = i * nsat + k;
      int16_t s = satList(k);
      if (!satsys::IsGPS(s) && !satsys::IsGLN(s)) continue;
      const int16_t slot = satsys::IsGLN(s) ? 2 : 0;
      atx.SetSatellite(s, epoch(i));
      if (atx.GetAtxIndex() == -1) {
        char msg[128];
        std::snprintf(msg, sizeof(msg), "SATELLITE PHASE CENTER OFFSET NOT FOUND IN ANTEX FILE: PRN: %3d", s);
        ProgramWarning(prgutil::PrgName, msg);
        continue;
      }
      const xyzt& p = sPos(r);
      const xyz pos(p.GetX(), p.GetY(), p.GetZ());
      if (pos.GetLength() < 1.0L) continue;  // no record at this epoch
      neu off;
      atx.GetAntennaOffset(off, slot);
      // Satellite body frame (IGS convention): z towards the Earth's centre,
      // y along z x (unit vector to the Sun), x completing the right-handed set.
      const xyz ez = pos.GetUnitVector(-1.0L);
      xyz shift;
      if (std::fabs(off.GetN()) + std::fabs(off.GetE()) < 0.001L) {
        shift = off.GetU() * ez;
      } else {
        if (!haveSun) {
          lsp.SunPosition(epoch(i), sunUnit, sunDist);
          haveSun = true;
        }
        const xyz es = (sunDist * sunUnit - pos).GetUnitVector(1.0L);
        const xyz ey = CrossP(ez, es).GetUnitVector(1.0L);
        const xyz ex = CrossP(ey, ez);
        shift = off.GetN() * ex + off.GetE() * ey + off.GetU() * ez;
      }
      sPos(r) = xyzt(p.GetX() + shift.GetX(), p.GetY() + shift.GetY(), p.GetZ() + shift.GetZ(), p.GetT());
    }
  }
}
