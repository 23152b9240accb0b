#include "teqc/CompactTEQC.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "GNSS/ReadTextLine.h"
#include "GNSS/ReaderSteps.h"
#include "GNSS/TextFileLines.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"
#include "PROGINC/cstringf.h"

namespace {

// Longest satellite list of one epoch: more than the numbers of all known
// systems together, far less than a line may hold.
constexpr int kMaxSatEpoch = 400;
// Longest line (characters, without the line end): a value line of the
// longest list (10 characters a value) with room to spare.
constexpr std::size_t kMaxLine = 4096;
constexpr int kFieldWidth = 10;  // characters of one value field
constexpr int kSlipCol = 8;      // 0-based column of the slip mark in a field
constexpr int kIdWidth = 4;      // characters of one satellite identifier
// Satellite numbers lie below this (J 501-599 the largest).
constexpr int kNSatNumbers = 700;
// One past the largest day an epoch may reach.
constexpr long double kMaxDay = 200000.0L;

// Label texts and the columns (0-based) where their values start.
const char* const kVersionLabel = "COMPACT2";
const char* const kIntervalLabel = "T_SAMP";
constexpr int kIntervalCol = 6;
const char* const kStartLabel = "START_TIME_MJD";
constexpr int kStartCol = 14;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Cause of a refused line for the reader's frame.
std::string LineFault(LineStatus st) {
  return RefusedLineText(st, ("LINE LONGER THAN " + std::to_string(kMaxLine) + " CHARACTERS").c_str());
}

}  // namespace

// Records in file order, before the tables are sized.
struct CompactTEQC::Records {
  std::vector<unsigned short> sat;   // satellite number of each value
  std::vector<double> obs;           // m, value as written
  std::vector<bool> slip;            // slip mark of each value
  std::vector<unsigned short> nsat;  // values of each epoch with values
  std::vector<mjd> eph;              // epoch of each epoch with values
  long nUnknown = 0;                 // values of satellites of unknown systems
  int32_t firstUnknown = 0;          // line of the first such satellite
};

CompactTEQC::CompactTEQC() : nobs(0), neph(0), version(0), interval(0) {}

void CompactTEQC::SetFile(const char* file) {
  compfile = file != nullptr ? file : "";
  if (!FileExists(compfile)) ProgramErrorFile(prgutil::PrgName, "TEQC COMPACT FILE DOES NOT EXISTS!", compfile);
}

void CompactTEQC::ReadError(const std::string& what, int32_t lineNo) const {
  FileReadError("TEQC COMPACT FILE", compfile.c_str(), what.c_str(), lineNo);
}

void CompactTEQC::ReadFile() {
  std::ifstream in(compfile, std::ios::binary);
  if (!in) ReadError("FILE CANNOT BE OPENED", 0);
  int32_t lineNo = 0;
  mjd start;
  Records recs;
  CheckData(in, lineNo, start);
  ReadData(in, lineNo, start, recs);
  SetData(recs);
}

void CompactTEQC::CheckData(std::istream& in, int32_t& lineNo, mjd& start) {
  version = 0;
  std::string line;
  // Next line into line; false at the end of the file.
  auto next = [&]() {
    const LineStatus st = ReadTextLine(in, line, kMaxLine);
    if (IsRefusedLine(st)) ReadError(LineFault(st), lineNo + 1);
    if (st == LineStatus::END) return false;
    ++lineNo;
    return true;
  };

  if (!next()) ReadError("FILE IS EMPTY", 0);
  if (line.find(kVersionLabel) == std::string::npos)
    ProgramErrorFile(prgutil::PrgName, "TEQC COMPACT FILE IS NOT WRITTEN IN VERSION COMPACT2!", compfile, lineNo);
  version = 2;

  bool found = false;
  while (!found && next()) found = line.find(kIntervalLabel) != std::string::npos;
  if (!found) ReadError("NO T_SAMP LINE IN THE HEADER", 0);
  long double dt = 0;
  // Epochs further apart than a day are no sampling of one session.
  if (!FieldToLDouble(line.c_str(), kIntervalCol, static_cast<int>(line.size()), dt) || !(dt > 0) || dt > 86400)
    ReadError("SAMPLING INTERVAL (T_SAMP) NOT VALID", lineNo);
  interval = static_cast<float>(dt);
  if (!(interval > 0)) ReadError("SAMPLING INTERVAL (T_SAMP) NOT VALID", lineNo);

  found = false;
  while (!found && next()) found = line.find(kStartLabel) != std::string::npos;
  if (!found) ReadError("NO START_TIME_MJD LINE IN THE HEADER", 0);
  long double m = 0;
  if (!FieldToLDouble(line.c_str(), kStartCol, static_cast<int>(line.size()), m) || !(m >= 0) || !(m < kMaxDay - 1))
    ReadError("START EPOCH (START_TIME_MJD) NOT VALID", lineNo);
  start = m;
}

void CompactTEQC::ReadData(std::istream& in, int32_t& lineNo, const mjd& start, Records& recs) {
  std::vector<unsigned short> list;  // the current satellite list
  long nrec = 0;                     // sampling epochs so far, empty ones included
  std::string line;
  std::string values;
  for (;;) {
    const LineStatus st = ReadTextLine(in, line, kMaxLine);
    if (IsRefusedLine(st)) ReadError(LineFault(st), lineNo + 1);
    if (st == LineStatus::END) break;
    ++lineNo;
    // The count is a word of its own, so empty lines between records pass.
    if (txtline::IsBlank(line)) continue;

    const std::size_t b = line.find_first_not_of(" \t");
    std::size_t e = line.find_first_of(" \t", b);
    if (e == std::string::npos) e = line.size();
    int32_t n = 0;
    if (!FieldToInt(line.c_str(), static_cast<int>(b), static_cast<int>(e - b), n) || n > kMaxSatEpoch)
      ReadError("SATELLITE COUNT NOT VALID", lineNo);
    const std::string rest = line.substr(e);
    const int32_t countLine = lineNo;
    if (n > 0) {
      ParseSat(rest, n, lineNo, list, recs);
    } else {
      if (!txtline::IsBlank(rest)) ReadError("TEXT AFTER A SATELLITE COUNT OF " + std::to_string(n), lineNo);
      // A repeat before any list would give its values no satellites.
      if (n < 0 && list.empty()) ReadError("REPEATED SATELLITE LIST BEFORE THE FIRST LIST", lineNo);
    }

    const long double elapsed = static_cast<long double>(nrec) * interval;  // s
    if (!(start.GetMJDDec() + elapsed / 86400.0L < kMaxDay - 1)) ReadError("EPOCH BEYOND THE VALID DAY RANGE", lineNo);
    ++nrec;
    if (n == 0) continue;

    const LineStatus sv = ReadTextLine(in, values, kMaxLine);
    if (IsRefusedLine(sv)) ReadError(LineFault(sv), lineNo + 1);
    if (sv == LineStatus::END) ReadError("VALUE LINE MISSING AFTER THE SATELLITE COUNT", countLine);
    ++lineNo;
    mjd t = start;
    t += elapsed;
    recs.eph.push_back(t);
    recs.nsat.push_back(static_cast<unsigned short>(list.size()));
    recs.sat.insert(recs.sat.end(), list.begin(), list.end());
    ParseObsLine(values, static_cast<int>(list.size()), lineNo, recs);
  }

  if (recs.nUnknown > 0)
    ProgramWarning(prgutil::PrgName,
                   ("TEQC COMPACT FILE " + compfile + " - " + std::to_string(recs.nUnknown) +
                    " VALUE(S) OF SATELLITES OF UNKNOWN SYSTEMS KEPT AS SATELLITE 0 (FIRST AT LINE " +
                    std::to_string(recs.firstUnknown) + ")")
                       .c_str());
}

void CompactTEQC::ParseSat(const std::string& sats, int n, int32_t lineNo, std::vector<unsigned short>& list,
                           Records& recs) const {
  // Identifier j: a blank, the system letter, the tens digit (a blank for 0)
  // and the units digit.
  if (sats.size() < static_cast<std::size_t>(kIdWidth) * n) ReadError("SATELLITE LIST SHORTER THAN ITS COUNT", lineNo);
  if (!txtline::IsBlank(sats.substr(static_cast<std::size_t>(kIdWidth) * n)))
    ReadError("SATELLITE LIST LONGER THAN ITS COUNT", lineNo);
  std::vector<bool> seen(kNSatNumbers, false);
  list.assign(n, 0);
  for (int j = 0; j < n; ++j) {
    const char* id = sats.c_str() + kIdWidth * j;
    const char letter = id[1] == ' ' ? 'G' : id[1];
    if (id[0] != ' ' || !(id[2] == ' ' || IsDigit(id[2])) || !IsDigit(id[3]))
      ReadError("SATELLITE IDENTIFIER " + std::to_string(j + 1) + " NOT VALID", lineNo);
    const int number = (id[2] == ' ' ? 0 : 10 * (id[2] - '0')) + (id[3] - '0');
    const int16_t s = number > 0 ? SatNumberOfSystem(letter, static_cast<int16_t>(number)) : int16_t(0);
    if (s == 0) ReadError("SATELLITE IDENTIFIER " + std::to_string(j + 1) + " NOT VALID", lineNo);
    if (s < 0) {
      // No value of such a satellite is used; kept so the counts stay those
      // of the file, said once.
      if (recs.nUnknown++ == 0) recs.firstUnknown = lineNo;
      continue;
    }
    if (seen[s]) ReadError("SATELLITE LISTED TWICE IN ONE EPOCH", lineNo);
    seen[s] = true;
    list[j] = static_cast<unsigned short>(s);
  }
}

void CompactTEQC::ParseObsLine(const std::string& obsline, int n, int32_t lineNo, Records& recs) const {
  // A writer that drops trailing blanks may end the last field early; a text
  // beyond the last field belongs to no satellite.
  if (obsline.size() <= static_cast<std::size_t>(kFieldWidth) * (n - 1))
    ReadError("VALUE LINE SHORTER THAN ITS SATELLITE COUNT", lineNo);
  if (!txtline::IsBlank(obsline.substr(std::min(obsline.size(), static_cast<std::size_t>(kFieldWidth) * n))))
    ReadError("VALUE LINE LONGER THAN ITS SATELLITE COUNT", lineNo);
  for (int j = 0; j < n; ++j) {
    double v = 0;
    if (!FieldToDouble(obsline.c_str(), kFieldWidth * j, kFieldWidth, v))
      ReadError("VALUE " + std::to_string(j + 1) + " NOT VALID", lineNo);
    recs.obs.push_back(v);
    recs.slip.push_back(IsFieldBlank(obsline.c_str(), kFieldWidth * j + kSlipCol, 1));
  }
}

void CompactTEQC::SetData(const Records& recs) {
  neph = static_cast<long>(recs.eph.size());
  nobs = static_cast<long>(recs.sat.size());
  nsat.Resize(static_cast<int32_t>(neph), 1);
  eph.Resize(static_cast<int32_t>(neph), 1);
  sat.Resize(static_cast<int32_t>(nobs), 1);
  obs.Resize(static_cast<int32_t>(nobs), 1);
  slip.Resize(static_cast<int32_t>(nobs), 1);
  std::vector<bool> present(kNSatNumbers, false);
  for (long i = 0; i < neph; ++i) {
    nsat(static_cast<int32_t>(i)) = recs.nsat[i];
    eph(static_cast<int32_t>(i)) = recs.eph[i];
  }
  for (long k = 0; k < nobs; ++k) {
    sat(static_cast<int32_t>(k)) = recs.sat[k];
    obs(static_cast<int32_t>(k)) = recs.obs[k];
    slip(static_cast<int32_t>(k)) = recs.slip[k];
    present[recs.sat[k]] = true;
  }
  // Satellite 0 (an unknown system) is no entry of the list.
  int32_t nList = 0;
  for (int s = 1; s < kNSatNumbers; ++s) nList += present[s] ? 1 : 0;
  satList.Resize(nList, 1);
  int32_t m = 0;
  for (int s = 1; s < kNSatNumbers; ++s)
    if (present[s]) satList(m++) = static_cast<unsigned short>(s);
}
