#include "GNSS/AntennaPCV.h"

#include <cmath>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace antexns {
int16_t PrintWarns = YES;
}

namespace SATTYPENS {
bool IsGPS(int16_t type) { return (type >= BLOCK_I && type <= BLOCK_IIIA) || type == BLOCK_OTHER; }
bool IsGLONASS(int16_t type) { return type >= GLONASS && type <= GLONASS_K1; }
}  // namespace SATTYPENS

namespace {

// ANTEX lines are read with this limit; a longer line is refused.
constexpr std::size_t kMaxLine = 511;

// A variation grid needs its nodes on one line of at most kMaxLine
// characters; these bounds only keep a damaged header from sizing absurd
// tables before the line test can refuse it.
constexpr int32_t kMaxNodes = 3601;

[[noreturn]] void Damaged(const std::string& what, const std::string& file) {
  const std::string msg = "ANTEX FILE DAMAGED - " + what + " [" + file + "]";
  ProgramError(prgutil::PrgName, msg.c_str());
}

bool Has(const std::string& line, const char* label) { return line.find(label) != std::string::npos; }

// The label field of an ANTEX line starts at column 61.
bool IsComment(const std::string& line) {
  return line.size() > 60 && line.find("COMMENT", 60) != std::string::npos;
}

double Number(const std::string& line, int pos, int len, const char* what, const std::string& file) {
  double v = 0.0;
  if (!FieldToDouble(line.c_str(), pos, len, v)) Damaged(std::string("NUMBER EXPECTED IN ") + what, file);
  return v;
}

int32_t Integer(const std::string& line, int pos, int len, const char* what, const std::string& file) {
  int32_t v = 0;
  if (!FieldToInt(line.c_str(), pos, len, v)) Damaged(std::string("INTEGER EXPECTED IN ") + what, file);
  return v;
}

// Next line of a record; the file must not end inside a record.
std::string NextLine(std::istream& in, const std::string& file) {
  std::string line;
  const LineStatus st = ReadTextLine(in, line, kMaxLine);
  if (IsRefusedLine(st)) Damaged(RefusedLineText(st, "LINE LONGER THAN 511 CHARACTERS"), file);
  if (st == LineStatus::END) Damaged("FILE ENDS INSIDE AN ANTENNA RECORD (NO \"END OF ANTENNA\")", file);
  return line;
}

// Values of a variation line: node j in columns 9 + 8j (1-based), 8 wide,
// millimetres; the rest of the line must be blank so that a grid that does
// not match ZEN1 / ZEN2 / DZEN is noticed.
// Node j goes to element base + j of the grid's flat (row-major) storage.
void ReadNodes(const std::string& line, int32_t nZen, matrix<double>& g, int32_t base,
               const std::string& file) {
  for (int32_t j = 0; j < nZen; ++j) {
    const double v = Number(line, 8 + 8 * j, 8, "PHASE CENTER VARIATIONS", file);
    g(base + j) = v / 1000.0;
  }
  const std::size_t rest = static_cast<std::size_t>(8 + 8 * nZen);
  if (line.size() > rest && line.find_first_not_of(' ', rest) != std::string::npos)
    Damaged("MORE PHASE CENTER VARIATIONS THAN ZEN1 / ZEN2 / DZEN DEFINE", file);
}

}  // namespace

AntennaPCV::AntennaPCV()
    : SatID(0),
      PCVType(-1),
      dazi(0.0),
      zen1(0.0),
      zen2(0.0),
      dzen(0.0),
      nZen(0),
      nAzi(0),
      nFreq(0),
      ixZen(-1),
      ixAzm(-1),
      thres(0.0),
      hasAzimuthPCV(false),
      ValidFrom(44250, 0.0L),
      ValidTo(85000, 0.0L) {}

neu& AntennaPCV::Offset(int16_t slot) {
  switch (slot) {
    case antexns::FREQ1G: return PC_G01;
    case antexns::FREQ2G: return PC_G02;
    case antexns::FREQ1R: return PC_R01;
    case antexns::FREQ2R: return PC_R02;
    case antexns::FREQ1E: return PC_E01;
    default: return PC_E07;
  }
}

matrix<double>& AntennaPCV::ZenGrid(int16_t slot) {
  switch (slot) {
    case antexns::FREQ1G: return PVZEN_G01;
    case antexns::FREQ2G: return PVZEN_G02;
    case antexns::FREQ1R: return PVZEN_R01;
    case antexns::FREQ2R: return PVZEN_R02;
    case antexns::FREQ1E: return PVZEN_E01;
    default: return PVZEN_E07;
  }
}

matrix<double>& AntennaPCV::AziGrid(int16_t slot) {
  switch (slot) {
    case antexns::FREQ1G: return PVAZI_G01;
    case antexns::FREQ2G: return PVAZI_G02;
    case antexns::FREQ1R: return PVAZI_R01;
    case antexns::FREQ2R: return PVAZI_R02;
    case antexns::FREQ1E: return PVAZI_E01;
    default: return PVAZI_E07;
  }
}

const neu& AntennaPCV::GetOffset(int16_t freq) const {
  static const neu zero;
  if (freq < 0 || freq >= antexns::NFREQ) return zero;
  return const_cast<AntennaPCV*>(this)->Offset(freq);
}

const matrix<double>& AntennaPCV::GetZenGrid(int16_t freq) const {
  static const matrix<double> empty;
  if (freq < 0 || freq >= antexns::NFREQ) return empty;
  return const_cast<AntennaPCV*>(this)->ZenGrid(freq);
}

const matrix<double>& AntennaPCV::GetAziGrid(int16_t freq) const {
  static const matrix<double> empty;
  if (freq < 0 || freq >= antexns::NFREQ) return empty;
  return const_cast<AntennaPCV*>(this)->AziGrid(freq);
}

void AntennaPCV::ReadFile(std::istream& in, const std::string& file) {
  hasAzimuthPCV = false;
  for (;;) {
    const std::string line = NextLine(in, file);
    // Free text may hold words that are also labels; a comment is never data.
    if (IsComment(line)) continue;
    if (Has(line, "END OF ANTENNA")) break;
    if (Has(line, "TYPE / SERIAL NO")) ParseSerialType(line);
    if (Has(line, "DAZI")) {
      dazi = Number(line, 2, 6, "DAZI", file);
      hasAzimuthPCV = std::fabs(dazi) > 0.0001;
    }
    if (Has(line, "ZEN1 / ZEN2 / DZEN")) {
      zen1 = Number(line, 2, 6, "ZEN1 / ZEN2 / DZEN", file);
      zen2 = Number(line, 8, 6, "ZEN1 / ZEN2 / DZEN", file);
      dzen = Number(line, 14, 6, "ZEN1 / ZEN2 / DZEN", file);
    }
    if (Has(line, "# OF FREQUENCIES")) nFreq = Integer(line, 0, 6, "# OF FREQUENCIES", file);
    if (Has(line, "VALID FROM")) ParseValid(line, ValidFrom, file);
    if (Has(line, "VALID UNTIL")) ParseValid(line, ValidTo, file);
    if (Has(line, "START OF FREQUENCY")) ReadPCVData(in, line, file);
  }

  if (PCVType < 0) {
    ProgramWarning(prgutil::PrgName, "TYPE OF ANTENNA SENSOR NOT DEFINED [RECEIVER|GPS|GLONASS|GALILEO]!");
    return;
  }
  if (PCVType == SATTYPENS::RECEIVER) {
    // A receiver record without GPS calibrations is reported when selected.
    CompleteReceiver();
    return;
  }

  // A satellite antenna without variations on a frequency of its own system
  // answers 0 there; say so once here rather than let it pass unnoticed.
  static const char* const kFreqName[antexns::NFREQ] = {"G01", "G02", "R01", "R02", "E01", "E07"};
  int16_t first = antexns::FREQ1E, last = antexns::FREQ7E;
  if (SATTYPENS::IsGPS(PCVType)) {
    first = antexns::FREQ1G;
    last = antexns::FREQ2G;
  } else if (SATTYPENS::IsGLONASS(PCVType)) {
    first = antexns::FREQ1R;
    last = antexns::FREQ2R;
  }
  for (int16_t s = first; s <= last; ++s) {
    if (ZenGrid(s).Length() == 0) {
      const std::string msg = "SATELLITE ANTENNA >" + AntennaName + AntennaSerial + "< HAS NO CALIBRATION FOR " +
                              kFreqName[s] + " - ZERO VARIATIONS USED [" + file + "]";
      ProgramWarning(prgutil::PrgName, msg.c_str());
    }
  }
}

void AntennaPCV::ParseSerialType(const std::string& line) {
  struct TypeText {
    const char* text;
    int16_t code;
  };
  static const TypeText kGPS[] = {
      {"BLOCK I    ", SATTYPENS::BLOCK_I},    {"BLOCK II   ", SATTYPENS::BLOCK_II},
      {"BLOCK IIA  ", SATTYPENS::BLOCK_IIA},  {"BLOCK IIR  ", SATTYPENS::BLOCK_IIR},
      {"BLOCK IIR-A", SATTYPENS::BLOCK_IIRA}, {"BLOCK IIR-B", SATTYPENS::BLOCK_IIRB},
      {"BLOCK IIR-M", SATTYPENS::BLOCK_IIRM}, {"BLOCK IIF  ", SATTYPENS::BLOCK_IIF},
      {"BLOCK IIIA ", SATTYPENS::BLOCK_IIIA}};
  static const TypeText kGLN[] = {{"GLONASS    ", SATTYPENS::GLONASS},
                                  {"GLONASS-M  ", SATTYPENS::GLONASS_M},
                                  {"GLONASS-K  ", SATTYPENS::GLONASS_K},
                                  {"GLONASS-K1 ", SATTYPENS::GLONASS_K1}};
  const std::string name20 = line.substr(0, 20);

  if (Has(line, "BLOCK")) {
    PCVType = -1;
    for (const TypeText& t : kGPS)
      if (Has(line, t.text)) {
        PCVType = t.code;
        break;
      }
    if (PCVType < 0) {
      // A block this table does not know yet (a newer generation): the type
      // only decides the frequency pair and the IIR test, so it is a GPS
      // antenna that is not IIR.
      PCVType = SATTYPENS::BLOCK_OTHER;
      const std::string msg = "GPS SATELLITE TYPE >" + name20 +
                              "< UNDETERMINED - NEW TYPE OF GPS SATELLITE?!? - USED AS GPS SATELLITE";
      ProgramWarning(prgutil::PrgName, msg.c_str());
    }
  } else if (Has(line, "GLONASS")) {
    PCVType = -1;
    for (const TypeText& t : kGLN)
      if (Has(line, t.text)) {
        PCVType = t.code;
        break;
      }
    if (PCVType < 0) {
      PCVType = SATTYPENS::GLONASS;
      const std::string msg = "GLONASS SATELLITE TYPE >" + name20 +
                              "< UNDETERMINED - NEW TYPE OF GLONASS SATELLITE?!? - USED AS GLONASS SATELLITE";
      ProgramWarning(prgutil::PrgName, msg.c_str());
    }
  } else if (Has(line, "GALILEO")) {
    PCVType = SATTYPENS::GALILEO;
  } else {
    PCVType = SATTYPENS::RECEIVER;
  }

  // Satellite code in columns 21-23: system letter and two digits. Antennas
  // of other systems keep 0 (they can never be selected as a satellite).
  if (line.size() >= 23) {
    const char sys = line[20];
    const char d1 = line[21], d2 = line[22];
    const bool digits = d1 >= '0' && d1 <= '9' && d2 >= '0' && d2 <= '9';
    const int16_t num = static_cast<int16_t>(digits ? (d1 - '0') * 10 + (d2 - '0') : 0);
    if (sys == ' ')
      SatID = 0;
    else if (digits && sys == 'G')
      SatID = num;
    else if (digits && sys == 'R')
      SatID = static_cast<int16_t>(100 + num);
    else if (digits && sys == 'E')
      SatID = static_cast<int16_t>(200 + num);
  }
  AntennaName = line.substr(0, 20);
  AntennaSerial = line.size() > 20 ? line.substr(20, 20) : std::string();
}

void AntennaPCV::ParseValid(const std::string& line, mjd& eph, const std::string& file) {
  const int32_t y = Integer(line, 0, 6, "VALID FROM / UNTIL", file);
  const int32_t mo = Integer(line, 6, 6, "VALID FROM / UNTIL", file);
  const int32_t d = Integer(line, 12, 6, "VALID FROM / UNTIL", file);
  const int32_t h = Integer(line, 18, 6, "VALID FROM / UNTIL", file);
  const int32_t mi = Integer(line, 24, 6, "VALID FROM / UNTIL", file);
  long double s = 0.0L;
  if (!FieldToLDouble(line.c_str(), 30, 13, s)) Damaged("NUMBER EXPECTED IN VALID FROM / UNTIL", file);
  // Refuse a damaged date here, naming the file, before the calendar type
  // would stop the run under its own name.
  if (y < 1901 || y > 2199 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
      mi > 59 || !(s >= 0.0L && s < 60.0L))
    Damaged("EPOCH NOT VALID IN VALID FROM / UNTIL", file);
  const ymdhms t(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                 static_cast<uint16_t>(h), static_cast<uint16_t>(mi), s);
  eph = ymdhms2mjd(t);
}

void AntennaPCV::ReadPCVData(std::istream& in, const std::string& line, const std::string& file) {
  // Frequency code "   G01": system letter in column 4, digit in column 6.
  if (line.size() < 6) return;
  const char sys = line[3];
  const char num = line[5];
  int16_t slot = -1;
  if (sys == 'G' && num == '1') slot = antexns::FREQ1G;
  if (sys == 'G' && num == '2') slot = antexns::FREQ2G;
  if (sys == 'R' && num == '1') slot = antexns::FREQ1R;
  if (sys == 'R' && num == '2') slot = antexns::FREQ2R;
  if (sys == 'E' && num == '1') slot = antexns::FREQ1E;
  if (sys == 'E' && num == '7') slot = antexns::FREQ7E;
  // Other frequencies are not kept: their lines pass without effect.
  if (slot < 0) return;

  if (!(dzen > 0.0) || !(zen2 >= zen1) || !std::isfinite(zen1) || !std::isfinite(zen2))
    Damaged("ZEN1 / ZEN2 / DZEN NOT VALID BEFORE \"START OF FREQUENCY\"", file);
  const double nz = std::trunc((zen2 - zen1) / dzen) + 1.0;
  if (nz > kMaxNodes) Damaged("TOO MANY ZENITH NODES IN ZEN1 / ZEN2 / DZEN", file);
  nZen = static_cast<int32_t>(nz);

  const std::string off = NextLine(in, file);
  if (!Has(off, "NORTH / EAST / UP")) Damaged("\"NORTH / EAST / UP\" EXPECTED AFTER \"START OF FREQUENCY\"", file);
  const double n = Number(off, 0, 10, "NORTH / EAST / UP", file);
  const double e = Number(off, 10, 10, "NORTH / EAST / UP", file);
  const double u = Number(off, 20, 10, "NORTH / EAST / UP", file);
  Offset(slot).Set(n / 1000.0, e / 1000.0, u / 1000.0);

  const std::string noazi = NextLine(in, file);
  if (noazi.compare(0, 8, "   NOAZI") != 0) Damaged("\"NOAZI\" LINE EXPECTED AFTER \"NORTH / EAST / UP\"", file);
  matrix<double>& g = ZenGrid(slot);
  g.Resize(nZen, 1, 0.0);
  ReadNodes(noazi, nZen, g, 0, file);

  matrix<double>& A = AziGrid(slot);
  if (std::fabs(dazi) > 0.0001) {
    if (!(dazi > 0.0) || !std::isfinite(dazi)) Damaged("DAZI NOT VALID", file);
    const double na = std::trunc(360.0 / dazi) + 1.0;
    if (na > kMaxNodes) Damaged("TOO MANY AZIMUTH NODES FOR DAZI", file);
    nAzi = static_cast<int32_t>(na);
    A.Resize(nAzi, nZen, 0.0);
    for (int32_t k = 0; k < nAzi; ++k) {
      const std::string azl = NextLine(in, file);
      const double az = Number(azl, 0, 8, "AZIMUTH OF PHASE CENTER VARIATIONS", file);
      // The rows must follow the DAZI grid, or every value would land on the
      // wrong azimuth.
      if (std::fabs(az - k * dazi) > 0.01) Damaged("AZIMUTH ROWS DO NOT FOLLOW DAZI", file);
      ReadNodes(azl, nZen, A, k * nZen, file);
    }
  } else {
    A.Resize(0, 0);
  }
}

void AntennaPCV::CompleteReceiver() {
  // A receiver calibration that gives only the GPS frequencies serves the
  // other systems: L1-like slots from G01, L2-like slots from G02.
  struct Copy {
    int16_t to, from;
  };
  static const Copy kCopies[] = {{antexns::FREQ2G, antexns::FREQ1G},
                                 {antexns::FREQ1R, antexns::FREQ1G},
                                 {antexns::FREQ2R, antexns::FREQ2G},
                                 {antexns::FREQ1E, antexns::FREQ1G},
                                 {antexns::FREQ7E, antexns::FREQ2G}};
  for (const Copy& c : kCopies) {
    if (ZenGrid(c.to).Length() > 1) continue;
    Offset(c.to) = Offset(c.from);
    ZenGrid(c.to) = ZenGrid(c.from);
    if (hasAzimuthPCV) AziGrid(c.to) = AziGrid(c.from);
  }
}

void AntennaPCV::SetIX(double zen) {
  if (!(zen >= zen1 + 0.001) || !(dzen > 0.0))  // also a zenith angle that is not a number
    ixZen = IX_OUT_BELOW;
  else if (zen > zen2 - 0.001)
    ixZen = IX_OUT_ABOVE;
  else
    ixZen = static_cast<int32_t>(std::trunc((zen - zen1) / dzen));
}

void AntennaPCV::SetIX(double zen, double azm) {
  SetIX(zen);
  if (!(azm >= 0.001) || !(dazi > 0.0))
    ixAzm = IX_OUT_BELOW;
  else if (azm > 359.999)
    ixAzm = IX_OUT_ABOVE;
  else
    ixAzm = static_cast<int32_t>(std::trunc(azm / dazi));
}

double AntennaPCV::GetAntennaPCV_ZEN(const matrix<double>& g, double zen) const {
  const int32_t n = g.Length();
  if (n == 0) return 0.0;
  int32_t iz = ixZen;
  // A last node short of zen2 (zen2 - zen1 not a multiple of dzen) leaves no
  // interval beyond it: the last node's value is used there.
  if (iz != IX_OUT_BELOW && iz >= n - 1) iz = IX_OUT_ABOVE;
  if (iz == IX_OUT_BELOW) return g(0);
  if (iz == IX_OUT_ABOVE) return g(n - 1);
  const double fz = (zen - zen1 - iz * dzen) / dzen;
  return g(iz) + fz * (g(iz + 1) - g(iz));
}

double AntennaPCV::GetAntennaPCV_AZI(const matrix<double>& A, const matrix<double>& g, double zen,
                                     double azm) const {
  if (A.Length() == 0) return GetAntennaPCV_ZEN(g, zen);
  const int32_t z = A.NCol() - 1;
  const int32_t a = A.NRow() - 1;
  int32_t iz = ixZen;
  int32_t ia = ixAzm;
  if (iz != IX_OUT_BELOW && iz >= z) iz = IX_OUT_ABOVE;
  if (ia != IX_OUT_BELOW && ia >= a) ia = IX_OUT_ABOVE;
  const bool zIn = iz != IX_OUT_BELOW && iz != IX_OUT_ABOVE;
  const bool aIn = ia != IX_OUT_BELOW && ia != IX_OUT_ABOVE;
  const double fz = zIn ? (zen - zen1 - iz * dzen) / dzen : 0.0;
  const double fa = aIn ? (azm - ia * dazi) / dazi : 0.0;

  // Column of the zenith clamp, row of the azimuth clamp.
  const int32_t zc = iz == IX_OUT_BELOW ? 0 : z;
  const int32_t ac = ia == IX_OUT_BELOW ? 0 : a;

  if (!zIn && !aIn) return A(ac, zc);
  if (!zIn) return A(ia, zc) + fa * (A(ia + 1, zc) - A(ia, zc));
  if (!aIn) return A(ac, iz) + fz * (A(ac, iz + 1) - A(ac, iz));
  return A(ia, iz) + fz * (A(ia, iz + 1) - A(ia, iz)) + fa * (A(ia + 1, iz) - A(ia, iz)) +
         fz * fa * (A(ia, iz) + A(ia + 1, iz + 1) - A(ia, iz + 1) - A(ia + 1, iz));
}

void AntennaPCV::GetAntennaPCV(double zen, double azm, double& pcvg1, double& pcvg2, double& pcvr1,
                               double& pcvr2, double& pcve1, double& pcve7) {
  if (hasAzimuthPCV)
    SetIX(zen, azm);
  else
    SetIX(zen);
  auto value = [&](int16_t slot) {
    return hasAzimuthPCV ? GetAntennaPCV_AZI(AziGrid(slot), ZenGrid(slot), zen, azm)
                         : GetAntennaPCV_ZEN(ZenGrid(slot), zen);
  };
  const bool all = PCVType == SATTYPENS::RECEIVER;
  if (all || SATTYPENS::IsGPS(PCVType)) {
    pcvg1 = value(antexns::FREQ1G);
    pcvg2 = value(antexns::FREQ2G);
  }
  if (all || SATTYPENS::IsGLONASS(PCVType)) {
    pcvr1 = value(antexns::FREQ1R);
    pcvr2 = value(antexns::FREQ2R);
  }
  if (all || PCVType == SATTYPENS::GALILEO) {
    pcve1 = value(antexns::FREQ1E);
    pcve7 = value(antexns::FREQ7E);
  }
}
