/*
 * Reads and writes the header of a RINEX 2 observation file. The stream operator reads line by
 * line until END OF HEADER. The first line must carry the version label. Each line goes to
 * ReadTypes or ParseLine by its label in column 61 and on. The type list becomes codes in obs, and
 * one flag per code is kept in parallel with kTypeNames through TypeFlag. Epochs written in UTC
 * are moved to GPS time on reading, and the writer labels them GPS. headerLines records where the
 * data section starts for the data reader.
 */
#include "GNSS/RINEXHeader.h"

#include <cstring>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>

#include "GNSS/RINEXf.h"
#include "GNSS/ReadTextLine.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/ProgramUtil.h"
#include "PROGINC/cstringf.h"

namespace {

// Index is the type code; TypeFlag lists its flags in this same order.
const char* const kTypeNames[RINEXHeader::kNTypes] = {
    "C1", "P1", "L1", "S1", "D1", "C2", "P2", "L2", "S2", "D2", "C3", "L3", "S3", "D3", "C5",
    "L5", "D5", "S5", "C6", "L6", "D6", "S6", "C7", "L7", "D7", "S7", "C8", "L8", "D8", "S8"};

// The label field of a header line starts at column 61.
constexpr std::size_t kLabel = 60;
constexpr int kTypesPerLine = 9;
const char* const kTypesLabel = "# / TYPES OF OBSERV";

// The label is searched from column 61 on, so text in the data columns never matches.
bool HasLabel(const std::string& line, const char* label) {
  return line.size() > kLabel && line.find(label, kLabel) != std::string::npos;
}

std::string Trimmed(const std::string& line, int pos, int len) { return GetFieldTrim(line.c_str(), pos, len); }

// The field as it stands, padded with blanks to len when the line ends inside it.
std::string AsWritten(const std::string& line, int pos, int len) {
  std::string s = GetField(line.c_str(), pos, len);
  if (!s.empty()) s.resize(static_cast<std::size_t>(len), ' ');
  return s;
}

// GPS - UTC only when the epochs are written in UTC: "GLO" or, as the format
// sets it, a blank time system in a GLONASS-only file.
bool IsUTC(const RINEXHeader& h) {
  return h.obsfirstts == "GLO" || (h.obsfirstts.empty() && h.satsystems == 'R');
}

}  // namespace

RINEXHeader::RINEXHeader() : nobs(0) { RINEXHeaderReset(); }

// interval −1 stands for "not given", and isobs stays true until a type list has been read.
void RINEXHeader::RINEXHeaderReset() {
  version = 0.0f;
  type = 0;
  satsystems = 0;
  for (std::string* s : {&pgm, &runby, &date, &mname, &mnumber, &observer, &agency, &recnumb, &rectype,
                         &recversion, &antnumb, &anttype, &obsfirstts, &obslastts})
    s->clear();
  xyz0read = false;
  neuread = false;
  nobs = 0;
  isobs = true;
  interval = -1.0f;
  wavelengthDefL1 = '1';
  wavelengthDefL2 = '1';
  for (unsigned short c = 0; c < kNTypes; ++c) *TypeFlag(c) = false;
  iPC1 = iPC3 = iPP3 = iL3 = iL4 = iMW = iPC4 = iPP4 = iCL1 = iCLI = false;
}

// out needs room for 61 characters: at most 60 of the name and the terminator.
void RINEXHeader::SetMarkerName(char* out) const {
  const std::size_t n = std::min<std::size_t>(mname.size(), 60);
  std::memcpy(out, mname.data(), n);
  out[n] = '\0';
}

// Out-of-range codes, kUnknownType among them, give an empty name.
const char* RINEXHeader::TypeName(unsigned short code) { return code < kNTypes ? kTypeNames[code] : ""; }

// A linear search over the names; a name not in the table gives kUnknownType.
unsigned short RINEXHeader::TypeCode(const std::string& name) {
  for (unsigned short c = 0; c < kNTypes; ++c)
    if (name == kTypeNames[c]) return c;
  return kUnknownType;
}

// The array is built on each call, in kTypeNames order. For example, code 11 ("L3") gives &iL3R.
bool* RINEXHeader::TypeFlag(unsigned short code) {
  bool* flags[kNTypes] = {&iC1, &iP1, &iL1, &iS1, &iD1, &iC2, &iP2, &iL2, &iS2, &iD2,
                          &iC3R, &iL3R, &iS3R, &iD3R, &iC5, &iL5, &iD5, &iS5, &iC6, &iL6,
                          &iD6, &iS6, &iC7, &iL7, &iD7, &iS7, &iC8, &iL8, &iD8, &iS8};
  return code < kNTypes ? flags[code] : nullptr;
}

// Copies the two letters and the terminator: out must hold 3 characters.
void RINEXHeader::GetObsString(unsigned short code, char* out) {
  if (code < kNTypes) std::memcpy(out, kTypeNames[code], 3);
}

// Leap seconds at the written epoch for a UTC file, else 0.
long double RINEXHeader::TimeSystemOffset(const mjd& written) const {
  return IsUTC(*this) ? static_cast<long double>(LeapSecond(written)) : 0.0L;
}

void RINEXHeader::RINEXHeaderWarning(const char* text, unsigned long line) {
  prgutil::ShowFrame(std::string("\n#### RINEXHeader: Warning -> ") + text + " -> line: " + std::to_string(line) +
                     " ####\n     Continuing RINEXHeader ... \n\n");
}

void RINEXHeader::RINEXHeaderWarning(const char* text) {
  prgutil::ShowFrame(std::string("\n#### RINEXHeader: Warning -> ") + text +
                     " ####\n     Continuing RINEXHeader ... \n\n");
}

void RINEXHeader::RINEXHeaderError(const std::string& text, unsigned long line) const {
  const std::string at = line > 0 ? " (LINE " + std::to_string(line) + ")" : "";
  prgutil::ShowFrame("\n#### RINEXHeader: Error -> RINEX FILE " + source + " - " + text + at +
                     " ####\n     Exiting RINEXHeader ... \n\n");
  prgutil::FatalExit();
}

// Year to minute come as five 6-column integers (columns 1-30), the seconds from columns 31-43,
// and the time system from columns 49-51. Only GPS, GAL, GLO or blank is accepted.
void RINEXHeader::ReadEpoch(const std::string& line, unsigned long n, mjd& t, std::string& ts) {
  const char* l = line.c_str();
  int32_t v[5] = {0, 0, 0, 0, 0};
  long double sec = 0.0L;
  for (int f = 0; f < 5; ++f)
    if (!FieldToInt(l, 6 * f, 6, v[f])) RINEXHeaderError("EPOCH FIELD " + std::to_string(f + 1) + " NOT A NUMBER", n);
  if (!FieldToLDouble(l, 30, 13, sec)) RINEXHeaderError("EPOCH SECONDS NOT A NUMBER", n);
  if (!rinexfns::MakeEpoch(v[0], v[1], v[2], v[3], v[4], sec, t)) RINEXHeaderError("EPOCH NOT A VALID DATE", n);
  ts = Trimmed(line, 48, 3);
  if (!ts.empty() && ts != "GPS" && ts != "GAL" && ts != "GLO")
    RINEXHeaderError("TIME SYSTEM " + ts + " NOT SUPPORTED (GPS, GAL OR GLO)", n);
}

// n is advanced by every continuation line, so later messages keep the right line numbers.
void RINEXHeader::ReadTypes(std::istream& in, const std::string& first, unsigned long& n) {
  if (!isobs && (first.size() <= 5 || first[5] != ' ')) RINEXHeaderWarning("ADDITIONAL \"# / TYPES OF OBSERV\" HEADER LINE", n);
  int32_t count = 0;
  if (!FieldToInt(first.c_str(), 0, 6, count) || count < 0)
    RINEXHeaderError("NUMBER OF OBSERVATION TYPES NOT VALID", n);
  // One line of nine codes each; the text of all of them, columns 7-60.
  std::string list = AsWritten(first, 6, 54);
  std::string line;
  // For example, count = 12 reads one more line (9 < 12), and then stops because 18 is not below
  // 12.
  for (int32_t c = 1; c * kTypesPerLine < count; ++c) {
    const LineStatus st = ReadTextLine(in, line, kMaxLine);
    if (IsRefusedLine(st))
      RINEXHeaderError(RefusedLineText(st, ("LINE LONGER THAN " + std::to_string(kMaxLine) + " CHARACTERS").c_str()),
                       n + 1);
    if (st != LineStatus::OK) RINEXHeaderError("HEADER ENDS INSIDE THE TYPE LIST", n);
    ++n;
    if (!HasLabel(line, kTypesLabel)) RINEXHeaderError("CONTINUATION LINE OF THE TYPE LIST EXPECTED", n);
    list += AsWritten(line, 6, 54);
  }
  // Pads to 54 columns per line so each slot can be cut out. For example, 12 types need 108
  // columns.
  list.resize(static_cast<std::size_t>(54) * static_cast<std::size_t>((count + kTypesPerLine - 1) / kTypesPerLine), ' ');
  // A later type list replaces the earlier one and its flags.
  for (unsigned short c = 0; c < kNTypes; ++c) *TypeFlag(c) = false;
  nobs = static_cast<unsigned short>(count);
  if (count > 0xFFFF) RINEXHeaderError("NUMBER OF OBSERVATION TYPES NOT VALID", n);
  obs.Resize(count, 1);
  for (int32_t i = 0; i < count; ++i) {
    // Each type sits in the last two of its six columns.
    const std::string code = list.substr(static_cast<std::size_t>(6 * i + 4), 2);
    if (code[0] == ' ' || code[1] == ' ')
      RINEXHeaderError("OBSERVATION TYPE " + std::to_string(i + 1) + " OF " + std::to_string(count) + " MISSING", n);
    obs(i) = TypeCode(code);
    // An unknown type keeps its place in obs, so the data columns stay aligned, but it raises no
    // flag.
    if (obs(i) == kUnknownType) {
      RINEXHeaderWarning(("UNKNOWN OBSERVATION TYPE " + code + " - ITS VALUES ARE NOT USED").c_str(), n);
      continue;
    }
    if (*TypeFlag(obs(i))) RINEXHeaderError("OBSERVATION TYPE " + code + " LISTED TWICE", n);
    *TypeFlag(obs(i)) = true;
  }
  isobs = false;
}

// A repeated label warns, and its later line overwrites the earlier values. Lines with no known
// label are passed over.
void RINEXHeader::ParseLine(const std::string& line, unsigned long n) {
  const char* l = line.c_str();
  auto warnIf = [n](bool repeated, const char* label) {
    if (repeated) RINEXHeaderWarning(("ADDITIONAL \"" + std::string(label) + "\" HEADER LINE").c_str(), n);
  };
  auto real = [&](int pos, int len, const char* what) {
    long double v = 0.0L;
    if (!FieldToLDouble(l, pos, len, v)) RINEXHeaderError(std::string(what) + " NOT A NUMBER", n);
    return v;
  };
  if (HasLabel(line, "RINEX VERSION / TYPE")) {
    warnIf(type != 0, "RINEX VERSION / TYPE");
    version = static_cast<float>(real(0, 9, "RINEX VERSION"));
    type = line.size() > 20 ? line[20] : ' ';
    satsystems = line.size() > 40 ? line[40] : ' ';
    // Only versions from 1.0 up to below 3.0 are accepted.
    if (version < 1.0f || version >= 3.0f) RINEXHeaderError("RINEX VERSION " + Trimmed(line, 0, 9) + " IS NOT 2", n);
    if (type != 'O') RINEXHeaderError("NOT AN OBSERVATION FILE (FILE TYPE '" + std::string(1, type) + "')", n);
  } else if (HasLabel(line, "PGM / RUN BY / DATE")) {
    warnIf(!pgm.empty(), "PGM / RUN BY / DATE");
    pgm = Trimmed(line, 0, 20);
    runby = Trimmed(line, 20, 20);
    date = Trimmed(line, 40, 20);
  } else if (HasLabel(line, "MARKER NAME")) {
    warnIf(!mname.empty(), "MARKER NAME");
    mname = Trimmed(line, 0, 60);
  } else if (HasLabel(line, "MARKER NUMBER")) {
    warnIf(!mnumber.empty(), "MARKER NUMBER");
    mnumber = Trimmed(line, 0, 20);
  } else if (HasLabel(line, "OBSERVER / AGENCY")) {
    warnIf(!observer.empty(), "OBSERVER / AGENCY");
    observer = Trimmed(line, 0, 20);
    agency = Trimmed(line, 20, 40);
  } else if (HasLabel(line, "APPROX POSITION XYZ")) {
    warnIf(xyz0read, "APPROX POSITION XYZ");
    X0.Set(real(0, 14, "APPROX POSITION X"), real(14, 14, "APPROX POSITION Y"), real(28, 14, "APPROX POSITION Z"));
    xyz0read = true;
  } else if (HasLabel(line, "ANTENNA: DELTA H/E/N")) {
    warnIf(neuread, "ANTENNA: DELTA H/E/N");
    const long double h = real(0, 14, "ANTENNA DELTA H"), e = real(14, 14, "ANTENNA DELTA E");
    Dp.Set(real(28, 14, "ANTENNA DELTA N"), e, h);
    neuread = true;
  } else if (HasLabel(line, "REC # / TYPE / VERS")) {
    warnIf(!rectype.empty(), "REC # / TYPE / VERS");
    recnumb = Trimmed(line, 0, 20);
    rectype = Trimmed(line, 20, 20);
    recversion = Trimmed(line, 40, 20);
  } else if (HasLabel(line, "ANT # / TYPE")) {
    warnIf(!anttype.empty(), "ANT # / TYPE");
    antnumb = AsWritten(line, 0, 20);
    anttype = AsWritten(line, 20, 20);
  } else if (HasLabel(line, "INTERVAL")) {
    warnIf(interval > 0.0f, "INTERVAL");
    const long double v = real(0, 10, "INTERVAL");
    // A zero or negative interval tells nothing; the data decide then.
    interval = v > 0.0L ? static_cast<float>(v) : -1.0f;
  } else if (HasLabel(line, "TIME OF FIRST OBS")) {
    ReadEpoch(line, n, obsfirst, obsfirstts);
  } else if (HasLabel(line, "TIME OF LAST OBS")) {
    ReadEpoch(line, n, obslast, obslastts);
  } else if (HasLabel(line, "WAVELENGTH FACT L1/2")) {
    // The factors are kept as the characters of columns 6 and 12.
    wavelengthDefL1 = line.size() > 5 ? line[5] : ' ';
    wavelengthDefL2 = line.size() > 11 ? line[11] : ' ';
  }
}

// Reset comes first, so nothing of an earlier file survives.
std::istream& operator>>(std::istream& in, RINEXHeader& hd) {
  hd.RINEXHeaderReset();
  unsigned long n = 0;
  std::string line;
  for (;;) {
    const LineStatus st = ReadTextLine(in, line, RINEXHeader::kMaxLine);
    // n counts every header line, the END OF HEADER line included, and becomes headerLines.
    ++n;
    if (IsRefusedLine(st))
      hd.RINEXHeaderError(
          RefusedLineText(st, ("LINE LONGER THAN " + std::to_string(RINEXHeader::kMaxLine) + " CHARACTERS").c_str()), n);
    if (st == LineStatus::END) hd.RINEXHeaderError("FILE IS INCOMPLETE: IT ENDS BEFORE END OF HEADER", n - 1);
    if (n == 1 && !HasLabel(line, "RINEX VERSION / TYPE"))
      hd.RINEXHeaderError("FIRST LINE IS NOT A RINEX VERSION / TYPE LINE", n);
    if (HasLabel(line, "END OF HEADER")) break;
    if (HasLabel(line, kTypesLabel))
      hd.ReadTypes(in, line, n);
    else
      hd.ParseLine(line, n);
  }
  hd.headerLines = n;
  // A header without a type list ends the run: the records could not be split.
  if (hd.isobs) hd.RINEXHeaderError("NO # / TYPES OF OBSERV LINE IN THE HEADER", n);
  // Epochs the header did not give stay at their zero default.
  if (hd.obsfirst.GetMJDay() > 0) hd.obsfirst += hd.TimeSystemOffset(hd.obsfirst);
  if (hd.obslast.GetMJDay() > 0) hd.obslast += hd.TimeSystemOffset(hd.obslast);
  return in;
}

// Every line is padded to 60 columns, with its label from column 61.
std::ostream& operator<<(std::ostream& out, const RINEXHeader& hd) {
  // Epochs are held in GPS time: a file read in UTC is written in GPS time.
  const bool utc = IsUTC(hd);
  const std::string tsFirst = utc ? "GPS" : hd.obsfirstts, tsLast = utc ? "GPS" : hd.obslastts;
  auto label = [&out](const char* text) { out << text << '\n'; };
  auto left = [&out](const std::string& s, int w) { out << std::left << std::setw(w) << s.substr(0, static_cast<std::size_t>(w)) << std::right; };
  out << std::fixed << std::right;
  out << std::setw(9) << std::setprecision(2) << hd.version << std::string(11, ' ');
  left(std::string(1, hd.type != 0 ? hd.type : ' '), 20);
  left(std::string(1, hd.satsystems != 0 ? hd.satsystems : ' '), 20);
  label("RINEX VERSION / TYPE");
  // The PGM line names this program, a fixed run-by text and the time of writing, not the values
  // read.
  left(prgutil::PrgName, 20);
  left("B.KAVRIN ZBQ-VTRSL", 20);
  left(prgutil::ctm.Ascii(), 20);
  label("PGM / RUN BY / DATE");
  left(hd.mname, 60);
  label("MARKER NAME");
  left(hd.mnumber, 60);
  label("MARKER NUMBER");
  left(hd.observer, 20);
  left(hd.agency, 40);
  label("OBSERVER / AGENCY");
  left(hd.recnumb, 20);
  left(hd.rectype, 20);
  left(hd.recversion, 20);
  label("REC # / TYPE / VERS");
  left(hd.antnumb, 20);
  left(hd.anttype, 40);
  label("ANT # / TYPE");
  out << std::setprecision(4) << std::setw(14) << hd.X0.GetX() << std::setw(14) << hd.X0.GetY() << std::setw(14)
      << hd.X0.GetZ() << std::string(18, ' ');
  label("APPROX POSITION XYZ");
  out << std::setw(14) << hd.Dp.GetU() << std::setw(14) << hd.Dp.GetE() << std::setw(14) << hd.Dp.GetN()
      << std::string(18, ' ');
  label("ANTENNA: DELTA H/E/N");
  out << std::setw(6) << hd.wavelengthDefL1 << std::setw(6) << hd.wavelengthDefL2 << std::string(48, ' ');
  label("WAVELENGTH FACT L1/2");
  out << std::setw(6) << hd.nobs;
  // The loop runs at least once, so an empty list still writes one type line. For example, 12
  // types give a first line of 6 + 9 × 6 = 60 columns and a second of 6 + 18 + 36.
  for (int32_t i = 0; i < hd.obs.NRow() || i == 0; ++i) {
    if (i > 0 && i % kTypesPerLine == 0) out << std::string(6, ' ');
    if (i < hd.obs.NRow()) {
      char code[3] = "  ";
      RINEXHeader::GetObsString(hd.obs(i), code);
      out << "    " << code;
    }
    const bool lineEnd = i + 1 >= hd.obs.NRow() || (i + 1) % kTypesPerLine == 0;
    if (lineEnd) {
      const int used = i < hd.obs.NRow() ? i % kTypesPerLine + 1 : 0;
      out << std::string(static_cast<std::size_t>(6 * (kTypesPerLine - used)), ' ');
      label(kTypesLabel);
    }
  }
  out << std::setprecision(3) << std::setw(10) << hd.interval << std::string(50, ' ');
  label("INTERVAL");
  // Sets the shared ymdhms print mode, which stays set after this call.
  ymdhmsns::PrintType = ymdhmsns::RINEXHEADER;
  auto epochLine = [&](const mjd& t, const std::string& ts, const char* text) {
    out << mjd2ymdhms(t) << std::setw(8) << ts << std::string(9, ' ');
    label(text);
  };
  epochLine(hd.obsfirst, tsFirst, "TIME OF FIRST OBS");
  epochLine(hd.obslast, tsLast, "TIME OF LAST OBS");
  out << std::string(60, ' ');
  label("END OF HEADER");
  // Leaves precision 3 on the stream for what follows.
  out << std::setprecision(3);
  return out;
}
