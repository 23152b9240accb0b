/*
 * Loads a whole ANTEX calibration file into memory and answers offset and variation queries for
 * one selected record at a time. ReadFile passes over the file twice: the first pass checks the
 * header and the START/END OF ANTENNA pairing and counts the records, and the second rereads the
 * header and hands each record to AntennaPCV::ReadFile. SetAntenna and SetSatellite put the first
 * matching record in file order into IxAnt. The offset, variation and block queries read only that
 * record, and answer zero or false while IxAnt is -1.
 */
#include "GNSS/antexNew.h"

#include <cstring>
#include <fstream>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"
#include "PROGINC/cstringf.h"

namespace {

constexpr std::size_t kMaxLine = 511;

[[noreturn]] void Fail(const std::string& what, const std::string& file) {
  const std::string msg = "ANTEX FILE DAMAGED - " + what + " [" + file + "]";
  ProgramError(prgutil::PrgName, msg.c_str());
}

bool Has(const std::string& line, const char* label) { return line.find(label) != std::string::npos; }

// Labels sit in the area starting at index 60, so a line of 60 characters or fewer is never a
// comment.
bool IsComment(const std::string& line) {
  return line.size() > 60 && line.find("COMMENT", 60) != std::string::npos;
}

// Next line, or false at the end of the file; an over-long line is refused.
bool Next(std::istream& in, std::string& line, const std::string& file) {
  // Any status that is neither OK nor refused, such as the end of the stream, returns false, so
  // the calling loops stop without an error of their own.
  const LineStatus st = ReadTextLine(in, line, kMaxLine);
  if (IsRefusedLine(st)) Fail(RefusedLineText(st, "LINE LONGER THAN 511 CHARACTERS"), file);
  return st == LineStatus::OK;
}

// SetFile only tests existence; this catches a file that exists but cannot be opened when it is
// read.
void Open(std::ifstream& in, const std::string& file) {
  in.open(file);
  if (!in.is_open()) {
    const std::string msg = "ANTEX FILE CAN NOT BE OPENED [" + file + "]!";
    ProgramError(prgutil::PrgName, msg.c_str());
  }
}

// The name and serial tests of the selections: the record's text occurs in
// the caller's (for 20 characters on both sides: equality, blanks included).
bool Occurs(const std::string& recordText, const char* callerText) {
  return std::strstr(callerText, recordText.c_str()) != nullptr;
}

}  // namespace

// IxAnt starts at -1 so every query answers zero before a selection; the counts stay zero until
// ReadFile.
antex::antex()
    : version(0.0f),
      satsystem(0),
      pvctype(0),
      nAntenna(0),
      nGPSSat(0),
      nGLNSat(0),
      nGALSat(0),
      nRec(0),
      IxAnt(-1) {}

void antex::SetFile(const std::string& file) {
  antfile = file;
  if (!FileExists(antfile)) ProgramErrorFile(prgutil::PrgName, "ANTEX FILE DOES NOT EXISTS!", antfile);
}

void antex::SetFile(const char* file) { SetFile(std::string(file != nullptr ? file : "")); }

// Stops right after END OF HEADER, and both passes of ReadFile start from there. The version comes
// from the first 8 characters, the system letter from index 20 and the variation-type letter from
// index 0; a blank is used when the line is too short.
void antex::ReadHeader(std::istream& in) {
  bool hasVersion = false;
  std::string line;
  for (;;) {
    if (!Next(in, line, antfile)) Fail("NO \"END OF HEADER\"", antfile);
    if (Has(line, "END OF HEADER")) break;
    if (IsComment(line)) continue;
    if (Has(line, "ANTEX VERSION / SYST")) {
      double v = 0.0;
      if (!FieldToDouble(line.c_str(), 0, 8, v)) Fail("NUMBER EXPECTED IN ANTEX VERSION / SYST", antfile);
      version = static_cast<float>(v);
      satsystem = line.size() > 20 ? line[20] : ' ';
      hasVersion = true;
    } else if (Has(line, "PCV TYPE / REFANT")) {
      pvctype = line.empty() ? ' ' : line[0];
    }
  }
  if (!hasVersion) Fail("NO \"ANTEX VERSION / SYST\" IN THE HEADER", antfile);
}

// Any of these ends the run: a second START before an END, an END without a START, a record still
// open at the end, or no record at all. Only START lines set nAntenna, which sizes AT_PCV.
void antex::CountRecords(std::istream& in) {
  int32_t nStart = 0, nEnd = 0;
  bool inside = false;
  std::string line;
  while (Next(in, line, antfile)) {
    if (IsComment(line)) continue;
    if (Has(line, "START OF ANTENNA")) {
      if (inside) Fail("\"START OF ANTENNA\" INSIDE AN ANTENNA RECORD", antfile);
      inside = true;
      ++nStart;
    } else if (Has(line, "END OF ANTENNA")) {
      if (!inside) Fail("\"END OF ANTENNA\" WITHOUT \"START OF ANTENNA\"", antfile);
      inside = false;
      ++nEnd;
    }
  }
  if (inside) Fail("FILE ENDS INSIDE AN ANTENNA RECORD (NO \"END OF ANTENNA\")", antfile);
  if (nStart == 0) Fail("NO ANTENNA RECORD (\"START OF ANTENNA\")", antfile);
  nAntenna = nStart;
}

void antex::ReadFile() {
  // The reset keeps a second call from adding to the first file's counts or keeping an index into
  // the old records.
  nAntenna = nGPSSat = nGLNSat = nGALSat = nRec = 0;
  IxAnt = -1;
  {
    std::ifstream in;
    Open(in, antfile);
    ReadHeader(in);
    CountRecords(in);
  }
  AT_PCV.Resize(nAntenna, 1);

  std::ifstream in;
  Open(in, antfile);
  ReadHeader(in);
  std::string line;
  for (int32_t i = 0; i < nAntenna; ++i) {
    // Skips to the record's START line; AntennaPCV::ReadFile reads on from there, and the next
    // search begins where it stopped.
    for (;;) {
      if (!Next(in, line, antfile)) Fail("FEWER ANTENNA RECORDS THAN COUNTED", antfile);
      if (!IsComment(line) && Has(line, "START OF ANTENNA")) break;
    }
    AT_PCV(i).ReadFile(in, antfile);
  }

  // Classes from the records as read (a record without a type line counts
  // with the others).
  for (int32_t i = 0; i < nAntenna; ++i) {
    // The first passing test wins, and everything else, receivers included, falls into nRec.
    const int16_t t = AT_PCV(i).PCVType;
    if (SATTYPENS::IsGPS(t))
      ++nGPSSat;
    else if (SATTYPENS::IsGLONASS(t))
      ++nGLNSat;
    else if (t == SATTYPENS::GALILEO)
      ++nGALSat;
    else
      ++nRec;
  }
}

// The length must be exactly 20, so a 19-character name fails; callers test it only when
// PrintWarns is YES, and then a wrong length ends the run.
bool antex::NameLengthOK(const char* ant) const { return std::strlen(ant) == 20; }

void antex::Select(int32_t i, const char* ant) {
  IxAnt = i;
  // A receiver-class record without GPS calibrations (for example another
  // system's satellite antenna) answers zero variations: say so.
  if (antexns::PrintWarns == antexns::YES && AT_PCV(i).GetZenGrid(antexns::FREQ1G).Length() == 0) {
    const std::string msg = std::string("ANTENNA: ") + ant +
                            " HAS NO GPS CALIBRATION IN ANTEX FILE - ZERO VARIATIONS USED!";
    ProgramWarningCout(prgutil::PrgName, msg.c_str());
  }
}

// IxAnt is cleared first, so a failed search leaves nothing selected rather than the previous
// antenna. The first record in file order whose name occurs in ant wins.
void antex::SetAntenna(const char* ant) {
  IxAnt = -1;
  if (ant == nullptr) ant = "";
  if (antexns::PrintWarns == antexns::YES && !NameLengthOK(ant))
    ProgramError(prgutil::PrgName, "ANTENNA NAME MUST HAVE 20 CHARACTERS!");
  for (int32_t i = 0; i < nAntenna; ++i) {
    const AntennaPCV& r = AT_PCV(i);
    // A record without a type line has no name to compare.
    if (r.PCVType < 0) continue;
    if (Occurs(r.AntennaName, ant)) {
      Select(i, ant);
      return;
    }
  }
  if (antexns::PrintWarns == antexns::YES) {
    const std::string msg = std::string("ANTENNA: ") + ant +
                            " NOT FOUND IN ANTEX FILE - SETING ALL CALIBRATION PARAMETERS TO ZERO!";
    ProgramWarningCout(prgutil::PrgName, msg.c_str());
  }
}

void antex::SetAntenna(const char* ant, const char* ser) {
  IxAnt = -1;
  if (ant == nullptr) ant = "";
  if (ser == nullptr) ser = "";
  if (antexns::PrintWarns == antexns::YES && !NameLengthOK(ant))
    ProgramError(prgutil::PrgName, "ANTENNA NAME MUST HAVE 20 CHARACTERS!");
  for (int32_t i = 0; i < nAntenna; ++i) {
    const AntennaPCV& r = AT_PCV(i);
    if (r.PCVType < 0) continue;
    if (Occurs(r.AntennaName, ant) && Occurs(r.AntennaSerial, ser)) {
      Select(i, ant);
      return;
    }
  }
}

void antex::SetAntenna(const char* ant, const char* ser, const mjd& eph) {
  IxAnt = -1;
  if (ant == nullptr) ant = "";
  if (ser == nullptr) ser = "";
  if (antexns::PrintWarns == antexns::YES && !NameLengthOK(ant))
    ProgramError(prgutil::PrgName, "ANTENNA NAME MUST HAVE 20 CHARACTERS!");
  for (int32_t i = 0; i < nAntenna; ++i) {
    const AntennaPCV& r = AT_PCV(i);
    if (r.PCVType < 0) continue;
    if (Occurs(r.AntennaName, ant) && eph <= r.ValidTo && r.ValidFrom <= eph &&
        Occurs(r.AntennaSerial, ser)) {
      Select(i, ant);
      return;
    }
  }
}

// Picks the first satellite record whose SatID equals prn and whose validity, inclusive at both
// ends, holds eph; records sharing a number are told apart by eph.
void antex::SetSatellite(int16_t prn, const mjd& eph) {
  IxAnt = -1;
  for (int32_t i = 0; i < nAntenna; ++i) {
    const AntennaPCV& r = AT_PCV(i);
    // Only satellite antennas carry a satellite number; receiver records
    // keep 0 and must never answer for a satellite.
    if (r.PCVType <= SATTYPENS::RECEIVER) continue;
    if (r.SatID == prn && r.ValidFrom <= eph && eph <= r.ValidTo) {
      IxAnt = i;
      return;
    }
  }
  if (antexns::PrintWarns == antexns::YES) {
    const std::string msg = "SATELLITE: " + std::to_string(prn) +
                            " NOT FOUND IN ANTEX FILE - SETING ALL CALIBRATION PARAMETERS TO ZERO!";
    ProgramWarningCout(prgutil::PrgName, msg.c_str());
  }
}

bool antex::IsBlockIIR() const {
  if (IxAnt < 0) return false;
  const int16_t t = AT_PCV(IxAnt).PCVType;
  return t == SATTYPENS::BLOCK_IIR || t == SATTYPENS::BLOCK_IIRA || t == SATTYPENS::BLOCK_IIRB ||
         t == SATTYPENS::BLOCK_IIRM;
}

// dpos is zeroed first, so no selection or a frequency outside 0 to NFREQ-1 gives a zero offset;
// only the bad frequency also warns.
void antex::GetAntennaOffset(neu& dpos, int16_t freq) const {
  dpos.Set(0.0L, 0.0L, 0.0L);
  if (IxAnt < 0) return;
  if (freq < 0 || freq >= antexns::NFREQ) {
    ProgramWarningCout(prgutil::PrgName, "FREQUENCY TYPE NOT PROPER (GETTING ANTENNA OFFSET)!");
    return;
  }
  dpos = AT_PCV(IxAnt).GetOffset(freq);
}

void antex::GetAntennaPCV(const double& zen, const double& azm, double& pcvg1, double& pcvg2,
                          double& pcvr1, double& pcvr2, double& pcve1, double& pcve7) {
  // Zeroing all six first makes an unselected antenna answer zero, and leaves at zero any slot the
  // record's own method does not write.
  pcvg1 = pcvg2 = pcvr1 = pcvr2 = pcve1 = pcve7 = 0.0;
  if (IxAnt < 0) return;
  AT_PCV(IxAnt).GetAntennaPCV(zen, azm, pcvg1, pcvg2, pcvr1, pcvr2, pcve1, pcve7);
}
