/*
 * Reads and writes the station coordinate file in fixed columns. Each lookup and table read opens
 * the file anew, so nothing is cached between calls. ScanPoints walks the point list and hands
 * each ParsePoint result to a callback. ScanSection finds a constraint section by its keyword line
 * and hands each data line to a callback, which the Read*Const methods use to gather values before
 * FillRows shapes them into tables. The writer keeps its stream and a running point number across
 * OpenOutputFile, PrintGPoint and CloseOutputFile, and PrintGPoint changes the process-wide print
 * settings of xyz and ymdhms.
 */
#include "GNSS/gCRD.h"

#include <cmath>
#include <iomanip>
#include <vector>

#include "GNSS/ReadTextLine.h"
#include "GNSS/ReaderSteps.h"
#include "GNSS/TimeConverse.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"
#include "PROGINC/cstringf.h"

namespace {

// Longest line the reader accepts (characters, without the line end).
constexpr std::size_t kMaxLine = 510;

// Reference epoch of a point line without one.
const ymdhms kDefaultRef(2005, 1, 1, 0, 0, 0);

// End of a list of points or constraints: an empty line, a line whose
// column 4 is blank, or a comment line.
bool EndsList(const std::string& line) {
  // line.size() < 4 already covers the empty line; column 4 holds the last digit of the
  // right-aligned running number, so a blank there means the line is no point.
  return line.empty() || line.size() < 4 || line[3] == ' ' || line[0] == '#';
}

// Only spaces are trimmed; a null pointer or an all-space text gives the empty string, which then
// matches a point listed with an empty name.
std::string Trimmed(const char* s) {
  std::string t = s == nullptr ? std::string() : std::string(s);
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  const std::size_t b = t.find_last_not_of(' ');
  return t.substr(a, b - a + 1);
}

}  // namespace

// file{} zeroes the path so that TestSet can tell that no file was set.
gCRD::gCRD() : file{}, IsSiteB(false), icrd(0) {}

gCRD::~gCRD() {
  if (CRDOutput.is_open()) CRDOutput.close();
}

void gCRD::SetFile(const char* ctfile) {
  // Rejects a path that does not fit the 256-byte buffer, then requires the file to exist at this
  // moment; later opens can still fail.
  SetReaderFileName(file, sizeof(file), ctfile, "COORDINATE FILE NAME LONGER THAN 255 CHARACTERS!");
  if (!FileExists(file)) ProgramErrorFile(prgutil::PrgName, "COORDINATE FILE DOES NOT EXIST!", file);
}

void gCRD::ReadError(const char* what, int32_t lineNo) const { FileReadError("COORDINATE FILE", file, what, lineNo); }

void gCRD::TestSet() const {
  if (file[0] == '\0') ProgramError(prgutil::PrgName, "COORDINATE FILE IS NOT SET!");
}

void gCRD::ParsePoint(const std::string& line, int32_t lineNo, Point& pt) const {
  const char* L = line.c_str();
  int32_t id = 0;
  long double x = 0, y = 0, z = 0;
  // The running number must be a valid integer but is not kept.
  if (!FieldToInt(L, 0, 4, id)) ReadError("RUNNING NUMBER OF A POINT NOT VALID", lineNo);
  if (!FieldToLDouble(L, 86, 15, x) || !FieldToLDouble(L, 101, 15, y) || !FieldToLDouble(L, 116, 15, z))
    ReadError("COORDINATES OF A POINT NOT VALID", lineNo);
  // The name comes from columns 5..24 and the number from 26..85, and X, Y and Z take 15-column
  // fields from 86, so only a line longer than 130 characters holds the whole Z field, which is
  // what full records.
  pt.name = GetFieldTrim(L, 5, 20);
  pt.number = GetFieldTrim(L, 26, 60);
  pt.pos = xyz(x, y, z);
  pt.full = line.size() > 130;
  pt.vel = xyz();
  // Velocities need all three 10-column fields through column 160; a shorter line keeps zero
  // velocity.
  if (line.size() >= 161) {
    long double vx = 0, vy = 0, vz = 0;
    if (!FieldToLDouble(L, 131, 10, vx) || !FieldToLDouble(L, 141, 10, vy) || !FieldToLDouble(L, 151, 10, vz))
      ReadError("VELOCITIES OF A POINT NOT VALID", lineNo);
    pt.vel = xyz(vx, vy, vz);
  }
  // Lines shorter than 182 characters take the 2005-01-01 default epoch.
  pt.ref = kDefaultRef;
  if (line.size() >= 182) {
    int32_t yr = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Each field is bounded to 0..65535 before the uint16_t casts, so a year of 70000 is refused
    // instead of wrapping to 4464; the seconds are left for EpochFault to judge.
    if (!FieldToInt(L, 163, 4, yr) || !FieldToInt(L, 168, 2, mo) || !FieldToInt(L, 171, 2, d) ||
        !FieldToInt(L, 174, 2, h) || !FieldToInt(L, 177, 2, mi) || !FieldToInt(L, 180, 2, s) || yr < 0 ||
        yr > 65535 || mo < 0 || mo > 65535 || d < 0 || d > 65535 || h < 0 || h > 65535 || mi < 0 ||
        mi > 65535)
      ReadError("REFERENCE EPOCH OF A POINT NOT VALID", lineNo);
    const auto f16 = [](int32_t v) { return static_cast<uint16_t>(v); };
    // A non-null text from EpochFault names what is wrong and is appended to the error.
    if (const char* f = ymdhms::EpochFault(f16(yr), f16(mo), f16(d), f16(h), f16(mi), s))
      ReadError((std::string("REFERENCE EPOCH OF A POINT NOT VALID: ") + f).c_str(), lineNo);
    pt.ref = ymdhms(static_cast<uint16_t>(yr), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                    static_cast<uint16_t>(h), static_cast<uint16_t>(mi), static_cast<long double>(s));
  }
}

template <class F>
void gCRD::ScanPoints(std::ifstream& in, F fn) {
  std::string line;
  int32_t lineNo = 0;
  LineStatus st;
  bool inHeader = true;
  while ((st = ReadTextLine(in, line, kMaxLine)) == LineStatus::OK) {
    ++lineNo;
    // Leading '#' lines form the header; once a data line has been seen, a '#' line ends the list
    // through EndsList.
    if (inHeader && !line.empty() && line[0] == '#') continue;
    inHeader = false;
    if (EndsList(line)) return;
    Point pt;
    ParsePoint(line, lineNo, pt);
    // A false result from fn stops the scan, which lets FindPoint stop at its first match.
    if (!fn(pt)) return;
  }
  // Reached only when the reader stops by itself; a line refused as too long is reported with the
  // number it would have had.
  if (IsRefusedLine(st)) ReadError(RefusedLineText(st, "LINE TOO LONG"), lineNo + 1);
}

bool gCRD::FindPoint(const char* mname, const char* mnumber, bool checkNumber, bool fullOnly, Point& pt) {
  // A failed lookup, the file not opening included, never leaves an earlier
  // success standing.
  IsSiteB = false;
  std::ifstream in(file);
  // Here a file that cannot be opened is a plain miss rather than an error, unlike in ReadCRDs.
  if (!in) return false;
  const std::string name = Trimmed(mname);
  const std::string number = Trimmed(mnumber);
  bool found = false;
  int32_t nPoints = 0;
  ScanPoints(in, [&](const Point& p) {
    ++nPoints;
    if (p.name != name) return true;
    // A point listed without a number matches any requested number, and the number is compared
    // only when checkNumber is set.
    if (checkNumber && !p.number.empty() && p.number != number) return true;
    if (fullOnly && !p.full) return true;
    pt = p;
    found = true;
    return false;
  });
  // A file without any point is damaged (empty or cut before its points).
  if (nPoints == 0) ReadError("NO POINT IN THE FILE", 0);
  IsSiteB = found;
  return found;
}

xyz gCRD::GetCRD(const char* mname, const char* mnumber, const mjd& eph) {
  xyz vel;
  return GetCRD(mname, mnumber, eph, vel);
}

xyz gCRD::GetCRD(const char* mname, const char* mnumber, const mjd& eph, xyz& vel) {
  Point pt;
  if (!FindPoint(mname, mnumber, true, false, pt)) return xyz();
  // dy is a difference of decimal years: a reference of 2005.0, eph at 2015.0 and a Z velocity of
  // 0.01 m/yr move Z by 10 * 0.01 = 0.1 m.
  const long double dy = mjd2ymdhms(eph).GetYearDec() - pt.ref.GetYearDec();  // yr
  vel = pt.vel;
  return pt.pos + dy * pt.vel;
}

xyz gCRD::GetCRD(const char* mname) {
  Point pt;
  // No number and no epoch: the listed position is returned unchanged, and only lines holding the
  // whole Z field qualify.
  if (!FindPoint(mname, "", false, true, pt)) return xyz();
  return pt.pos;
}

int32_t gCRD::ReadCRDs(matrix<std::string>& PT, matrix<xyz>& POS, matrix<xyz>& VEL, matrix<mjd>& EPH) {
  // Unlike the lookups, this requires a set file and treats one that cannot be opened as fatal.
  TestSet();
  IsSiteB = false;
  std::ifstream in(file);
  if (!in) ReadError("FILE CANNOT BE OPENED", 0);
  std::vector<Point> pts;
  ScanPoints(in, [&](const Point& p) {
    pts.push_back(p);
    return true;
  });
  const int32_t n = static_cast<int32_t>(pts.size());
  if (n == 0) return 0;
  PT.Resize(n, 1);
  POS.Resize(n);
  VEL.Resize(n);
  EPH.Resize(n);
  for (int32_t i = 0; i < n; ++i) {
    const Point& p = pts[static_cast<std::size_t>(i)];
    PT(i) = p.name;
    POS(i) = p.pos;
    VEL(i) = p.vel;
    // Reference epochs are handed back converted to mjd.
    EPH(i) = ymdhms2mjd(p.ref);
  }
  return n;
}

template <class F>
int32_t gCRD::ScanSection(const char* conStr, F fn) {
  TestSet();
  std::ifstream in(file);
  if (!in) ReadError("FILE CANNOT BE OPENED", 0);
  // A null or empty conStr never matches, so the whole file is read and 0 is returned.
  const std::string key = conStr == nullptr ? std::string() : std::string(conStr);
  std::string line;
  int32_t lineNo = 0;
  int32_t n = 0;
  LineStatus st;
  // 0: looking for the keyword line, 1: "#" lines after it, 2: data lines.
  int state = 0;
  while ((st = ReadTextLine(in, line, kMaxLine)) == LineStatus::OK) {
    ++lineNo;
    if (state == 0) {
      // The keyword is found by substring search, so the first '#' line containing it starts the
      // section.
      if (!line.empty() && line[0] == '#' && !key.empty() && line.find(key) != std::string::npos) state = 1;
      continue;
    }
    // '#' lines right after the keyword line are column headers and are skipped; the first other
    // line starts the data, and from then on a '#' line or a line with a blank column 4 ends it,
    // so an empty line right after the headers gives a section with no rows.
    if (state == 1 && !line.empty() && line[0] == '#') continue;
    state = 2;
    if (EndsList(line)) break;
    fn(line, lineNo);
    ++n;
  }
  if (IsRefusedLine(st)) ReadError(RefusedLineText(st, "LINE TOO LONG"), lineNo + 1);
  return n;
}

namespace {

// A standard deviation of a constraint; a zero one would give an infinite
// weight, so it becomes the floor of its kind.
long double Sigma(long double v, long double floor) { return std::fabs(v) < 1e-10L ? floor : v; }

// Table of the values gathered from a section, cols values a row in the
// order they were read.
template <class T>
void FillRows(const std::vector<T>& v, int32_t cols, matrix<T>& m) {
  // Values that do not fill a whole row are dropped; ReadDNEConst with 3 lines passes 6 names and
  // cols 2, giving a 3 x 2 table whose row i holds the pair from line i.
  const int32_t n = static_cast<int32_t>(v.size() / static_cast<std::size_t>(cols));
  m.Resize(n, cols);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < cols; ++j) m(i, j) = v[static_cast<std::size_t>(cols * i + j)];
}

}  // namespace

int32_t gCRD::ReadABSConst(matrix<std::string>& PT, matrix<xyz>& SIG, const char* conStr) {
  std::vector<std::string> names;
  std::vector<xyz> sig;
  ScanSection(conStr, [&](const std::string& line, int32_t lineNo) {
    long double a = 0, b = 0, c = 0;
    const char* L = line.c_str();
    // Three values are read at columns 26, 41 and 56, after the name field; values near zero
    // become 1e-5.
    if (!FieldToLDouble(L, 26, 15, a) || !FieldToLDouble(L, 41, 15, b) || !FieldToLDouble(L, 56, 15, c))
      ReadError("ABSOLUTE CONSTRAINT NOT VALID", lineNo);
    names.push_back(GetFieldTrim(L, 5, 20));
    sig.emplace_back(Sigma(a, 1e-5L), Sigma(b, 1e-5L), Sigma(c, 1e-5L));
  });
  const int32_t n = static_cast<int32_t>(names.size());
  if (n == 0) return 0;
  FillRows(names, 1, PT);
  FillRows(sig, 1, SIG);
  return n;
}

int32_t gCRD::ReadRELConst(matrix<std::string>& PT, matrix<xyz>& SIG, const char* conStr) {
  std::vector<std::string> names;
  std::vector<xyz> sig;
  ScanSection(conStr, [&](const std::string& line, int32_t lineNo) {
    long double a = 0, b = 0, c = 0;
    const char* L = line.c_str();
    // Relative values start at column 47, after the second name at 26; each line adds two names
    // but one xyz, so n counts sig.
    if (!FieldToLDouble(L, 47, 15, a) || !FieldToLDouble(L, 62, 15, b) || !FieldToLDouble(L, 77, 15, c))
      ReadError("RELATIVE CONSTRAINT NOT VALID", lineNo);
    names.push_back(GetFieldTrim(L, 5, 20));
    names.push_back(GetFieldTrim(L, 26, 20));
    sig.emplace_back(Sigma(a, 1e-7L), Sigma(b, 1e-7L), Sigma(c, 1e-7L));
  });
  const int32_t n = static_cast<int32_t>(sig.size());
  if (n == 0) return 0;
  FillRows(names, 2, PT);
  FillRows(sig, 1, SIG);
  return n;
}

int32_t gCRD::ReadDHConst(matrix<std::string>& PT, matrix<long double>& SIG, const char* conStr) {
  std::vector<std::string> names;
  std::vector<long double> sig;
  ScanSection(conStr, [&](const std::string& line, int32_t lineNo) {
    long double a = 0;
    if (!FieldToLDouble(line.c_str(), 47, 15, a)) ReadError("HEIGHT DIFFERENCE CONSTRAINT NOT VALID", lineNo);
    names.push_back(GetFieldTrim(line.c_str(), 5, 20));
    names.push_back(GetFieldTrim(line.c_str(), 26, 20));
    // Near-zero values take the 1e-7 floor, as for relative constraints.
    sig.push_back(Sigma(a, 1e-7L));
  });
  const int32_t n = static_cast<int32_t>(sig.size());
  if (n == 0) return 0;
  FillRows(names, 2, PT);
  FillRows(sig, 1, SIG);
  return n;
}

int32_t gCRD::ReadDNEConst(matrix<std::string>& PT, matrix<long double>& SIG, const char* conStr) {
  std::vector<std::string> names;
  std::vector<long double> sig;
  ScanSection(conStr, [&](const std::string& line, int32_t lineNo) {
    long double a = 0, b = 0;
    if (!FieldToLDouble(line.c_str(), 47, 15, a) || !FieldToLDouble(line.c_str(), 62, 15, b))
      ReadError("NORTH/EAST DIFFERENCE CONSTRAINT NOT VALID", lineNo);
    names.push_back(GetFieldTrim(line.c_str(), 5, 20));
    names.push_back(GetFieldTrim(line.c_str(), 26, 20));
    sig.push_back(Sigma(a, 1e-7L));
    sig.push_back(Sigma(b, 1e-7L));
  });
  // Each line adds two values, so the row count is half their number.
  const int32_t n = static_cast<int32_t>(sig.size() / 2);
  if (n == 0) return 0;
  FillRows(names, 2, PT);
  FillRows(sig, 2, SIG);
  return n;
}

int32_t gCRD::ReadFixedStat(matrix<std::string>& PT, const char* conStr) {
  std::vector<std::string> names;
  // Only the name is taken; the rest of the line is not checked.
  ScanSection(conStr, [&](const std::string& line, int32_t) { names.push_back(GetFieldTrim(line.c_str(), 5, 20)); });
  const int32_t n = static_cast<int32_t>(names.size());
  if (n == 0) return 0;
  FillRows(names, 1, PT);
  return n;
}

bool gCRD::OpenOutputFile(const char* outfile) {
  if (CRDOutput.is_open()) CRDOutput.close();
  // clear() drops a failure state left by an earlier file so that the new open is judged on its
  // own; icrd restarts so that numbering begins at 1.
  CRDOutput.clear();
  icrd = 0;
  if (outfile == nullptr) return false;
  CRDOutput.open(outfile);
  if (!CRDOutput) return false;
  CRDOutput << "# ID MARKER_NAME          MARKER_NUMBER                                                      X [m]        "
               "Y [m]          Z [m]       VX[m/yr]  VY[m/yr]  VZ[m/yr]  YYYY-MM-DD HH:MM:SS\n";
  CRDOutput << "#*** ******************** ************************************************************ *********.**** "
               "*********.**** *********.**** ****.**** ****.**** ****.****  ****-**-** **:**:**\n";
  return static_cast<bool>(CRDOutput);
}

bool gCRD::PrintGPoint(const char* mname, const char* mnumber, const xyz& pos, const xyz& vel, const mjd& t) {
  if (!CRDOutput.is_open() || !CRDOutput) return false;
  const std::string name = mname == nullptr ? std::string() : std::string(mname);
  const std::string number = mnumber == nullptr ? std::string() : std::string(mnumber);
  // A longer name or number would shift every later field of the line.
  if (name.size() > 20 || number.size() > 60) return false;
  // icrd counts only lines that passed the length test, so a rejected point leaves no gap in the
  // numbering.
  ++icrd;
  CRDOutput << std::right << std::setw(4) << icrd << " " << std::left << std::setw(20) << name << " "
            << std::setw(60) << number << std::right;
  // These xyz and ymdhms settings are process-wide and stay changed after the call, affecting any
  // later printing of those types.
  xyzns::NDec = 4;
  xyzns::Width = 15;
  CRDOutput << pos;
  xyzns::Width = 10;
  CRDOutput << vel << " ";
  // Whole seconds, rounded here so that a second of 59.6 cannot print as 60.
  mjd tr(t.GetMJDay(), 0);
  // nearbyint rounds in the current rounding mode, which by default sends a tie to the even
  // neighbour.
  tr += std::nearbyint(t.GetSecond());
  dm = mjd2ymdhms(tr);
  ymdhmsns::NDecSecond = 0;
  ymdhmsns::PrintFormat = ymdhmsns::YMDHMS;
  ymdhmsns::PrintType = ymdhmsns::NORINEX;
  CRDOutput << dm << "\n";
  return static_cast<bool>(CRDOutput);
}

void gCRD::CloseOutputFile() {
  if (CRDOutput.is_open()) CRDOutput.close();
}
