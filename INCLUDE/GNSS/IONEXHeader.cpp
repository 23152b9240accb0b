/*
 * Parses the IONEX header line by line into the header object and reports damaged lines through
 * IonexSource, which counts lines so each failure names the file and the line. ReadHeader
 * dispatches each line by its label and skips comment lines. At the start of the differential code
 * bias block it hands over to ReadBiasBlock, which reads on to "END OF HEADER". The map reader
 * also uses ParseEpoch for the map epochs, and after the read GetDCB looks up a satellite's bias.
 */
#include "GNSS/IONEXHeader.h"

#include <cmath>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace ionexns {
int32_t Unit = DIST;
int32_t ProcType = PROC3;
}  // namespace ionexns

namespace {

constexpr std::size_t kMaxLine = 255;

bool Has(const std::string& line, const char* label) { return line.find(label) != std::string::npos; }

// The label field of an IONEX line starts at column 61.
bool LabelIs(const std::string& line, const char* label) {
  // Searching from index 60 on keeps a label word in the free text of the first 60 columns from
  // matching.
  return line.size() > 60 && line.find(label, 60) != std::string::npos;
}

const char* const kEndInHeader = "FILE ENDS IN THE HEADER (NO \"END OF HEADER\")";

double Number(const std::string& line, int pos, int len, const char* label, const IonexSource& src) {
  double v = 0.0;
  if (!FieldToDouble(line.c_str(), pos, len, v)) src.Fail(std::string("NUMBER EXPECTED IN ") + label);
  return v;
}

int32_t Integer(const std::string& line, int pos, int len, const char* label, const IonexSource& src) {
  int32_t v = 0;
  if (!FieldToInt(line.c_str(), pos, len, v)) src.Fail(std::string("INTEGER EXPECTED IN ") + label);
  return v;
}

}  // namespace

std::string IonexSource::Next(std::istream& in, const char* endText) {
  std::string text;
  const LineStatus st = ReadTextLine(in, text, kMaxLine);
  // The count rises for every line read, including a refused one, so the failure names that line;
  // at the end of input it stays on the last line.
  if (st != LineStatus::END) ++line;
  if (IsRefusedLine(st)) Fail(RefusedLineText(st, "LINE LONGER THAN 255 CHARACTERS"));
  if (st == LineStatus::END) Fail(endText);
  return text;
}

void IonexSource::Fail(const std::string& what) const {
  std::string msg = "IONEX FILE DAMAGED - " + what + " [" + file + "]";
  // A line number of 0 or below is left out.
  if (line > 0) msg += " (LINE " + std::to_string(line) + ")";
  ProgramError(prgutil::PrgName, msg.c_str());
}

IONEXHeader::IONEXHeader()
    : version(0.0f),
      interval(0),
      nMaps(0),
      nStats(0),
      nSat(0),
      MapDim(0),
      ElevCutOff(0.0f),
      BaseR(0.0),
      hgt1(0.0),
      hgt2(0.0),
      dhgt(0.0),
      lat1(0.0),
      lat2(0.0),
      dlat(0.0),
      lon1(0.0),
      lon2(0.0),
      dlon(0.0),
      exponent(-1) {}

void IONEXHeader::ParseRVersionType(const std::string& line, const IonexSource& src) {
  version = static_cast<float>(Number(line, 0, 8, "IONEX VERSION / TYPE", src));
  type = GetFieldTrim(line.c_str(), 20, 19);
  // The type text must contain "IONOSPHERE MAPS"; any other type of file is refused.
  if (type.find("IONOSPHERE MAPS") == std::string::npos)
    src.Fail("FILE VERSION IS NOT \"IONOSPHERE MAPS\"");
}

void IONEXHeader::ParsePgmRunByDate(const std::string& line) {
  pgm = GetFieldTrim(line.c_str(), 0, 20);
  runby = GetFieldTrim(line.c_str(), 20, 20);
  date = GetFieldTrim(line.c_str(), 40, 20);
}

mjd IONEXHeader::ParseEpoch(const std::string& line, const IonexSource& src) {
  int32_t y = Integer(line, 0, 6, "EPOCH", src);
  const int32_t mo = Integer(line, 6, 6, "EPOCH", src);
  const int32_t d = Integer(line, 12, 6, "EPOCH", src);
  const int32_t h = Integer(line, 18, 6, "EPOCH", src);
  const int32_t mi = Integer(line, 24, 6, "EPOCH", src);
  long double s = 0.0L;
  if (!FieldToLDouble(line.c_str(), 30, 15, s)) src.Fail("NUMBER EXPECTED IN EPOCH");
  // Two-digit years 0 to 79 belong to the 2000s and 80 to 99 to the 1900s; four-digit years pass
  // unchanged.
  if (y >= 0 && y < 80) y += 2000;
  if (y >= 80 && y < 100) y += 1900;
  // A damaged date is refused here, naming the file; hour 24 at 0:00 is the
  // end of the day.
  const bool endOfDay = h == 24 && mi == 0 && s == 0.0L;
  if (y < 1901 || y > 2199 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || (h > 23 && !endOfDay) ||
      mi < 0 || mi > 59 || !(s >= 0.0L && s < 60.0L))
    src.Fail("EPOCH NOT VALID");
  const ymdhms t(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                 static_cast<uint16_t>(h), static_cast<uint16_t>(mi), s);
  return ymdhms2mjd(t);
}

void IONEXHeader::ParsePositionPar(const std::string& line, double& v1, double& v2, double& dv,
                                   const IonexSource& src) const {
  v1 = Number(line, 2, 6, "GRID DEFINITION", src);
  v2 = Number(line, 8, 6, "GRID DEFINITION", src);
  dv = Number(line, 14, 6, "GRID DEFINITION", src);
}

void IONEXHeader::ReadBiasBlock(std::istream& in, IonexSource& src) {
  // The tables are sized by the count from the first pass; with nSat 0 the first bias line fails
  // below.
  if (nSat > 0) {
    Sat.Resize(nSat, 1, 0);
    SatDCB.Resize(nSat, 2, 0.0);
  }
  // The bias lines are taken by their labels, so a comment inside the block
  // does not shift them.
  int32_t k = 0;
  for (;;) {
    const std::string line = src.Next(in, kEndInHeader);
    if (Has(line, "END OF HEADER")) break;
    if (!Has(line, "PRN / BIAS / RMS")) continue;
    if (k >= nSat) src.Fail("MORE SATELLITE BIAS LINES THAN COUNTED");
    // The system letter stands at index 3 and the number after it: G or blank keep the number, R
    // adds 100 and E adds 200, and GetDCB must be asked with the same numbering.
    const char sys = line.size() > 3 ? line[3] : ' ';
    const int32_t num = Integer(line, 4, 2, "PRN / BIAS / RMS", src);
    uint16_t sat = 0;  // a system without a number here matches no satellite
    if (sys == 'G' || sys == ' ') sat = static_cast<uint16_t>(num);
    if (sys == 'R') sat = static_cast<uint16_t>(100 + num);
    if (sys == 'E') sat = static_cast<uint16_t>(200 + num);
    if (num < 0) sat = 0;
    Sat(k) = sat;
    // ns in the file
    SatDCB(k, 0) = Number(line, 6, 10, "PRN / BIAS / RMS", src) * 1e-9;
    SatDCB(k, 1) = Number(line, 16, 10, "PRN / BIAS / RMS", src) * 1e-9;
    ++k;
  }
}

void IONEXHeader::ReadHeader(std::istream& in, IonexSource& src) {
  bool hasType = false;
  for (;;) {
    const std::string line = src.Next(in, kEndInHeader);
    // Free text may hold words that are also labels: comments first.
    if (LabelIs(line, "COMMENT") || LabelIs(line, "DESCRIPTION")) continue;
    // Once the bias block starts, ReadBiasBlock reads the rest of the header through "END OF
    // HEADER", so other labels after it are not parsed.
    if (Has(line, "DIFFERENTIAL CODE BIASES")) {
      ReadBiasBlock(in, src);
      break;
    } else if (Has(line, "IONEX VERSION / TYPE")) {
      ParseRVersionType(line, src);
      hasType = true;
    } else if (Has(line, "PGM / RUN BY / DATE")) {
      ParsePgmRunByDate(line);
    } else if (Has(line, "EPOCH OF FIRST MAP")) {
      firstEph = ParseEpoch(line, src);
    } else if (Has(line, "EPOCH OF LAST MAP")) {
      lastEph = ParseEpoch(line, src);
    } else if (Has(line, "INTERVAL")) {
      interval = Integer(line, 0, 6, "INTERVAL", src);
    } else if (Has(line, "# OF MAPS IN FILE")) {
      nMaps = Integer(line, 0, 6, "# OF MAPS IN FILE", src);
    } else if (Has(line, "MAPPING FUNCTION")) {
      MapFun = GetField(line.c_str(), 2, 4);
    } else if (Has(line, "ELEVATION CUTOFF")) {
      ElevCutOff = static_cast<float>(Number(line, 0, 8, "ELEVATION CUTOFF", src));
    } else if (Has(line, "# OF STATIONS") || Has(line, "# OF SATELLITES")) {
      // the counts come from the bias lines themselves
    } else if (Has(line, "BASE RADIUS")) {
      BaseR = Number(line, 0, 8, "BASE RADIUS", src);
    } else if (Has(line, "MAP DIMENSION")) {
      MapDim = static_cast<int16_t>(Integer(line, 0, 6, "MAP DIMENSION", src));
    } else if (Has(line, "HGT1 / HGT2 / DHGT")) {
      ParsePositionPar(line, hgt1, hgt2, dhgt, src);
    } else if (Has(line, "LAT1 / LAT2 / DLAT")) {
      ParsePositionPar(line, lat1, lat2, dlat, src);
    } else if (Has(line, "LON1 / LON2 / DLON")) {
      ParsePositionPar(line, lon1, lon2, dlon, src);
    } else if (Has(line, "EXPONENT")) {
      exponent = Integer(line, 0, 6, "EXPONENT", src);
    } else if (Has(line, "OBSERVABLES USED")) {
      ObsUsed = GetField(line.c_str(), 0, 60);
    } else if (Has(line, "END OF HEADER")) {
      break;
    } else {
      // An unknown label only warns, and the line is otherwise ignored.
      const std::string msg = GetField(line.c_str(), 60, 255) + " -> UNKNOWN HEADER LABEL";
      ProgramWarning("IONEXHeader", msg.c_str());
    }
  }
  // The version line may stand anywhere before the end, but it must be there.
  if (!hasType) src.Fail("NO \"IONEX VERSION / TYPE\" BEFORE \"END OF HEADER\"");
}

long double IONEXHeader::GetDCB(const uint16_t& sati) const {
  // Satellite 0, which the bias block gives to other systems and negative numbers, returns 0 at
  // once; an unlisted satellite also gives 0, and the first matching row wins.
  if (sati == 0) return 0.0L;
  for (int32_t k = 0; k < Sat.NRow(); ++k)
    if (Sat(k) == sati) return SatDCB(k, 0);
  return 0.0L;
}
