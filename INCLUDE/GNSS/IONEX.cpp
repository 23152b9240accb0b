/*
 * Reads an IONEX file in two passes and forwards delay and bias queries to the header and data
 * objects it holds by reference. ReadFile first scans the whole file with CheckIFile to count bias
 * lines, TEC maps, RMS maps and bytes. It then reopens the file, lets the header parse itself and
 * checks the header's declarations against those counts and the file size. Only then are the data
 * tables sized and filled. Every failure ends the run through ProgramError or IonexSource::Fail.
 */
#include "GNSS/IONEX.h"

#include <fstream>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "GNSS/ReaderSteps.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"

namespace {

// Lines longer than this are refused in the counting pass, the same limit the header and map
// readers use.
constexpr std::size_t kMaxLine = 255;

[[noreturn]] void Fail(const std::string& what, const std::string& file, int32_t line = 0) {
  IonexSource{file, line}.Fail(what);
}

bool Has(const std::string& line, const char* label) { return line.find(label) != std::string::npos; }

}  // namespace

IONEX::IONEX(IONEXHeader& head, IONEXData& data)
    : sattmp(0), nTECMaps(0), nRMSMaps(0), nBytes(0.0L), ihead(head), idata(data) {}

void IONEX::SetFile(const std::string& file) { ifile = file; }

void IONEX::SetFile(const char* file) { ifile = file != nullptr ? file : ""; }

// Resets every count first, so a second ReadFile on another path starts from zero. Before "END OF
// HEADER" only bias lines are counted, after it only map starts, so a map label inside a header
// comment adds no map.
void IONEX::CheckIFile(std::istream& in) {
  ihead.nSat = ihead.nStats = 0;
  nTECMaps = nRMSMaps = 0;
  nBytes = 0.0L;
  bool header = true;
  std::string line;
  for (int32_t lineNo = 1;; ++lineNo) {
    const LineStatus st = ReadTextLine(in, line, kMaxLine);
    if (IsRefusedLine(st)) Fail(RefusedLineText(st, "LINE LONGER THAN 255 CHARACTERS"), ifile, lineNo);
    if (st == LineStatus::END) break;
    // One is added per line for its line end, so nBytes approximates the file size: a 60-character
    // line adds 61.
    nBytes += static_cast<long double>(line.size() + 1);
    if (header) {
      if (Has(line, "END OF HEADER")) header = false;
      if (Has(line, "PRN / BIAS / RMS")) ++ihead.nSat;
      if (Has(line, "STATION / BIAS / RMS")) ++ihead.nStats;
    } else {
      if (Has(line, "START OF TEC MAP")) ++nTECMaps;
      if (Has(line, "START OF RMS MAP")) ++nRMSMaps;
    }
  }
  // A file that never leaves the header is refused here, without a line number.
  if (header) Fail("NO \"END OF HEADER\"", ifile);
}

void IONEX::ReadFile() {
  if (!FileExists(ifile)) {
    const std::string msg = "IONEX file can not be opened [" + ifile + "]!!!";
    ProgramError(prgutil::PrgName, msg.c_str());
  }
  {
    // The counting pass reads its own stream, which closes at the end of this block, so the
    // parsing pass below starts again at the first line.
    std::ifstream in(ifile);
    if (!in.is_open()) {
      const std::string msg = "IONEX file can not be opened [" + ifile + "]!!!";
      ProgramError(prgutil::PrgName, msg.c_str());
    }
    CheckIFile(in);
  }

  std::ifstream in(ifile);
  if (!in.is_open()) {
    const std::string msg = "IONEX file can not be opened [" + ifile + "]!!!";
    ProgramError(prgutil::PrgName, msg.c_str());
  }
  IonexSource src{ifile};
  // The header reads through "END OF HEADER" and leaves the stream at the first map.
  ihead.ReadHeader(in, src);

  // The declared maps must be the maps the file holds, and the grid must fit
  // in what the file can hold, before any table is sized from them.
  if (ihead.nMaps < 1) Fail("\"# OF MAPS IN FILE\" MISSING OR NOT POSITIVE", ifile);
  if (ihead.nMaps != nTECMaps)
    Fail("\"# OF MAPS IN FILE\" IS " + std::to_string(ihead.nMaps) + " BUT THE FILE HOLDS " +
             std::to_string(nTECMaps) + " TEC MAPS",
         ifile);
  if (nRMSMaps != 0 && nRMSMaps != nTECMaps)
    Fail(std::to_string(nRMSMaps) + " RMS MAPS FOR " + std::to_string(nTECMaps) + " TEC MAPS", ifile);
  if (ihead.nMaps > 1 && ihead.interval <= 0)
    Fail("\"INTERVAL\" MISSING OR NOT POSITIVE (MAPS NOT EQUALLY SPACED)", ifile);
  if (!(ihead.BaseR > 0.0) || !(ihead.hgt1 >= 0.0)) Fail("\"BASE RADIUS\" OR \"HGT1\" NOT VALID", ifile);
  // GridDims is asked before SetDimensions so an unusable grid fails here with the file named.
  int32_t nh = 0, nb = 0, nl = 0;
  if (!IONEXData::GridDims(ihead, nh, nb, nl))
    Fail("GRID NOT USABLE (MAPS MUST RUN NORTH TO SOUTH AND WEST TO EAST ON WHOLE STEPS)", ifile);
  // Every value takes at least two characters of the file.
  const long double nValues = static_cast<long double>(ihead.nMaps) * nh * nb * nl;
  // Example: 25 maps on 1 height, 71 latitudes and 73 longitudes hold 129575 values, so the file
  // must count at least 259150 bytes.
  if (2.0L * nValues > nBytes) Fail("GRID LARGER THAN THE FILE CAN HOLD", ifile);

  idata.SetDimensions();
  // The RMS count tells the data reader whether RMS maps follow the TEC maps.
  idata.ReadMaps(in, src, nRMSMaps);
}

void IONEX::CheckCovers(const mjd& first, const mjd& last, const char* obsKind, const std::string& obsFile) const {
  // With no maps there is nothing to check; otherwise both ends of the observation span must pass
  // the same time test that CalcIonDelay applies.
  if (idata.neph < 1 || (idata.ServesEpoch(first) && idata.ServesEpoch(last))) return;
  const std::string msg =
      SpansText("IONEX FILE", ifile, idata.EPH(0), idata.EPH(idata.neph - 1), obsKind, obsFile, first, last) +
      ": THE MAPS DO NOT REACH THE OBSERVATIONS (NO IONOSPHERE DELAY THERE)!";
  ProgramError(prgutil::PrgName, msg.c_str());
}

long double IONEX::CalcIonDelay(const mjd& eph, const long double& beta, const long double& la,
                                const long double& elev, const int32_t& Unit, int32_t& Type,
                                const int32_t& tecv) {
  return idata.CalcIonDelay(eph, beta, la, elev, Unit, Type, tecv);
}

long double IONEX::CalcIonDelay(const long double& secd, const long double& beta, const long double& la,
                                const long double& elev, const int32_t& Unit, int32_t& Type,
                                const int32_t& tecv) {
  return idata.CalcIonDelay(secd, beta, la, elev, Unit, Type, tecv);
}

long double IONEX::GetDCB(const uint16_t& sat) { return ihead.GetDCB(sat); }

long double IONEX::GetDCB(const int16_t& sat) {
  // A negative number becomes 0, which the header answers with a bias of 0.
  sattmp = sat < 0 ? 0 : static_cast<uint16_t>(sat);
  return ihead.GetDCB(sattmp);
}
