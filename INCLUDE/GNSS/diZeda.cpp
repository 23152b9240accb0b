/*
 * Loads a zenith ionospheric delay series into memory and hands out the value for a requested
 * epoch. ReadFile reads all lines at once, takes the kind from the first line, counts the records
 * so CheckData can size eph, VAL and RMS, and then parses each record with ReadData. SetIonoIndex
 * must set IonoIx before GetIonoDelay reads that row. LINEAR extrapolates from the record at or
 * before the epoch with its hourly rate; EPOCH BY EPOCH takes the nearest record.
 */
#include "GNSS/diZeda.h"

#include <cmath>
#include <vector>

#include "GNSS/TextFileLines.h"
#include "PROGINC/ProgramError.h"

namespace {

constexpr std::size_t kMaxLine = 511;
// s, two epochs this close are the same epoch of an EPOCH BY EPOCH series.
constexpr long double kSameEpoch = 0.1L;
// s, how far before the first LINEAR record an epoch may lie without a warning.
constexpr long double kLinearSlack = 900.0L;
// Start columns of MJD, second, value, its RMS, rate and its RMS.
constexpr int kCols[6] = {0, 8, 16, 30, 39, 55};

[[noreturn]] void FileError(const std::string& file, const std::string& what) {
  const std::string msg = "diZEDA FILE " + what + " [" + file + "]!";
  ProgramError(prgutil::PrgName, msg.c_str());
}

// Comment lines start with "#"; blank lines are no records.
bool IsRecord(const std::string& line) { return !line.empty() && line[0] != '#' && !txtline::IsBlank(line); }

// Field j of a record: up to the next field's column, the last one to the
// end of the line.
bool Field(const std::string& line, int j, int nfield, long double& v) {
  // The width is the gap to the next start column, so the value field is 30-16 = 14 characters.
  // The kind's last field (index 5 for LINEAR, 3 for EPOCH BY EPOCH) gets -1, the rest of the
  // line, so an EPOCH BY EPOCH RMS runs to the line end.
  return txtline::LeadLDouble(line, kCols[j], j + 1 < nfield ? kCols[j + 1] - kCols[j] : -1, v);
}

}  // namespace

// With diZedaType at -1, the index and delay calls do nothing until ReadFile sets the kind.
diZeda::diZeda() : neph(0), diZedaType(-1), IonoIx(-1), interval(-1.0L), DeltaT(0.0L) {}

void diZeda::SetFile(const char* ionofile) { file = ionofile != nullptr ? ionofile : ""; }

void diZeda::ReadFile() {
  std::vector<std::string> lines;
  int32_t longLine = 0;
  // A read failure, or a file yielding no lines and no over-long line, ends the run.
  if (!txtline::ReadLines(file, kMaxLine, lines, longLine) || (lines.empty() && longLine == 0))
    ProgramErrorFile(prgutil::PrgName, "diZEDA FILE CAN NOT BE READ!", file);
  if (longLine > 0) FileError(file, "- LINE " + std::to_string(longLine) + " LONGER THAN 511 CHARACTERS");

  int32_t nrec = 0;
  for (std::size_t k = 1; k < lines.size(); ++k)
    if (IsRecord(lines[k])) ++nrec;
  CheckData(lines[0], nrec);

  int32_t k = 0;
  for (std::size_t l = 1; l < lines.size(); ++l) {
    if (!IsRecord(lines[l])) continue;
    // l + 1 is the 1-based line number quoted in error messages.
    ReadData(lines[l], k, static_cast<int32_t>(l) + 1);
    ++k;
  }
}

void diZeda::CheckData(const std::string& first, int32_t nrec) {
  if (first.find("LINEAR") != std::string::npos)
    diZedaType = diZedans::LINEAR;
  else if (first.find("EPOCH BY EPOCH") != std::string::npos)
    diZedaType = diZedans::EPOCH;
  else
    FileError(file, "- FIRST LINE NAMES NEITHER LINEAR NOR EPOCH BY EPOCH");
  if (nrec == 0) FileError(file, "HOLDS NO RECORDS");
  neph = nrec;
  interval = -1.0L;
  IonoIx = -1;
  eph.Resize(neph, 1);
  const int32_t ncol = diZedaType == diZedans::LINEAR ? 2 : 1;
  VAL.Resize(neph, ncol);
  RMS.Resize(neph, ncol);
}

void diZeda::ReadData(const std::string& line, int32_t k, int32_t lineNo) {
  const std::string bad = "- LINE " + std::to_string(lineNo) + " IS NOT A VALID RECORD";
  const bool linear = diZedaType == diZedans::LINEAR;
  const int nfield = linear ? 6 : 4;
  int32_t day = 0;
  long double f[6] = {0, 0, 0, 0, 0, 0};
  // The day must be a non-negative integer in the first 8 columns. Every other field must parse,
  // and mjd::Fault must accept day and second together.
  if (!txtline::LeadInt(line, kCols[0], kCols[1] - kCols[0], day) || day < 0) FileError(file, bad);
  for (int j = 1; j < nfield; ++j)
    if (!Field(line, j, nfield, f[j])) FileError(file, bad);
  if (mjd::Fault(day, f[1]) != nullptr) FileError(file, bad);
  eph(k, 0) = mjd(static_cast<uint32_t>(day), f[1]);
  VAL(k, 0) = f[2];
  RMS(k, 0) = f[3];
  if (linear) {
    VAL(k, 1) = f[4];
    RMS(k, 1) = f[5];
  }
  if (k == 0) return;
  // The searches need strictly increasing epochs.
  const long double dt = eph(k, 0) - eph(k - 1, 0);
  if (!(dt > 0.0L)) FileError(file, "- LINE " + std::to_string(lineNo) + " IS NOT LATER THAN THE RECORD BEFORE");
  // Keeps the smallest positive spacing, so epochs at 0, 300 and 900 s give 300.
  if (interval < 0.0L || dt < interval) interval = dt;
}

void diZeda::SetIonoIndex(const mjd& reph) {
  if (diZedaType == diZedans::LINEAR) SetIonoIxLINEAR(reph);
  if (diZedaType == diZedans::EPOCH) SetIonoIxEPOCH(reph);
}

void diZeda::SetIonoIndex(const mjd& reph, int32_t ix) {
  if (diZedaType == diZedans::LINEAR) SetIonoIxLINEAR(reph, ix);
  if (diZedaType == diZedans::EPOCH) SetIonoIxEPOCH(reph, ix);
}

void diZeda::GetIonoDelay(const mjd& reph, long double& IonoDelay) {
  if (diZedaType == diZedans::LINEAR) GetIonoDelayLINEAR(reph, IonoDelay);
  if (diZedaType == diZedans::EPOCH) GetIonoDelayEPOCH(IonoDelay);
}

void diZeda::SetIonoIxLINEAR(const mjd& reph) {
  const int32_t last = neph - 1;
  // Epochs outside the series clamp to the first or last record. The warning fires only more than
  // 900 s before the first, or more than interval plus 900 s after the last.
  if (reph <= eph(0, 0)) {
    IonoIx = 0;
    if (eph(0, 0) - reph > kLinearSlack)
      ProgramWarning(prgutil::PrgName, "IONO INDEX SET TO ZERO (0) - INPUT EPOCH PRIOR TO FIRST IONO EPOCH (<900s)");
    return;
  }
  if (reph >= eph(last, 0)) {
    IonoIx = last;
    if (reph - eph(last, 0) > interval + kLinearSlack)
      ProgramWarning(prgutil::PrgName,
                     "IONO INDEX SET TO LAST (neph-1) - INPUT EPOCH LATER THAN LAST IONO EPOCH (>INTERVAL+900s)");
    return;
  }
  // The record at or before the epoch.
  for (int32_t k = 0; k < last; ++k) {
    // For records at 0, 3600 and 7200 s and reph at 5000 s, k is 1, the record whose rate covers
    // the epoch.
    if (eph(k, 0) <= reph && !(eph(k + 1, 0) <= reph)) {
      IonoIx = k;
      return;
    }
  }
}

void diZeda::SetIonoIxLINEAR(const mjd& reph, int32_t ix) {
  const int32_t last = neph - 1;
  // At either end the full search takes over, so clamping and its warnings stay in one place.
  // Otherwise ix walks forward while the next record is not later than reph, or back until its own
  // record is not later.
  if ((ix == 0 && reph <= eph(0, 0)) || (ix == last && reph >= eph(last, 0))) {
    SetIonoIxLINEAR(reph);
    return;
  }
  if (reph >= eph(ix, 0)) {
    while (ix + 1 < neph && reph >= eph(ix + 1, 0)) ++ix;
  } else {
    while (ix > 0 && !(reph >= eph(ix, 0))) --ix;
  }
  IonoIx = ix;
}

void diZeda::SetIonoIxEPOCH(const mjd& reph) {
  const int32_t last = neph - 1;
  if (reph <= eph(0, 0)) {
    IonoIx = 0;
    // The tolerance here is three record spacings, not a fixed 900 s.
    if (eph(0, 0) - reph > 3.0L * interval)
      ProgramWarning(prgutil::PrgName,
                     "IONO INDEX SET TO ZERO (0) - INPUT EPOCH PRIOR TO FIRST IONO EPOCH (<3*INTERVALs)");
    return;
  }
  if (reph >= eph(last, 0)) {
    IonoIx = last;
    if (reph - eph(last, 0) > 3.0L * interval)
      ProgramWarning(prgutil::PrgName,
                     "IONO INDEX SET TO LAST (neph-1) - INPUT EPOCH LATER THAN LAST IONO EPOCH (>3*INTERVALs)");
    return;
  }
  for (int32_t k = 0; k < last; ++k) {
    // An epoch within 0.1 s of a record takes that record. Between two records the nearer wins,
    // and a tie goes to the later one, so records at 0 and 30 s with reph 15 s give 1.
    if (std::fabs(reph - eph(k, 0)) < kSameEpoch) {
      IonoIx = k;
      return;
    }
    if (std::fabs(reph - eph(k + 1, 0)) < kSameEpoch) {
      IonoIx = k + 1;
      return;
    }
    if (eph(k, 0) <= reph && !(eph(k + 1, 0) <= reph)) {
      // The nearer record; on a tie the later one.
      IonoIx = eph(k + 1, 0) - reph <= reph - eph(k, 0) ? k + 1 : k;
      return;
    }
  }
}

void diZeda::SetIonoIxEPOCH(const mjd& reph, int32_t ix) {
  const int32_t last = neph - 1;
  if ((ix == 0 && reph <= eph(0, 0)) || (ix == last && reph >= eph(last, 0))) {
    SetIonoIxEPOCH(reph);
    return;
  }
  // Steps one record at a time toward reph and stops at a record within 0.1 s or at the first pair
  // that brackets reph, then keeps the nearer one, ties going to the later. For records at 0, 30
  // and 60 s, ix 0 and reph 50 s, the result is 2.
  if (std::fabs(reph - eph(ix, 0)) < kSameEpoch) {
    IonoIx = ix;
    return;
  }
  if (reph - eph(ix, 0) > 0.0L) {
    while (ix < last) {
      const int32_t prev = ix++;
      const long double after = reph - eph(prev, 0);  // > 0
      const long double before = eph(ix, 0) - reph;
      if (std::fabs(before) < kSameEpoch) break;
      if (before > 0.0L) {
        ix = before <= after ? ix : prev;
        break;
      }
    }
  } else {
    while (ix > 0) {
      const int32_t prev = ix--;
      const long double before = eph(prev, 0) - reph;  // > 0
      const long double after = reph - eph(ix, 0);
      if (std::fabs(after) < kSameEpoch) break;
      if (after > 0.0L) {
        ix = before <= after ? prev : ix;
        break;
      }
    }
  }
  IonoIx = ix;
}

void diZeda::GetIonoDelayLINEAR(const mjd& reph, long double& IonoDelay) {
  // Row access first, so that a value asked for before any search ends the
  // run with the row-index frame.
  const long double v0 = VAL(IonoIx, 0);
  // Hours since the record epoch: 1800 s gives 0.5, so 2.0 m with a rate of 0.5 m/h yields 2.25 m.
  DeltaT = (reph - eph(IonoIx, 0)) / 3600.0L;
  IonoDelay = v0 + DeltaT * VAL(IonoIx, 1);
}

// No interpolation: the current record's value is returned as is.
void diZeda::GetIonoDelayEPOCH(long double& IonoDelay) const { IonoDelay = VAL(IonoIx, 0); }
