/*
 * Reads and writes the header of an observation difference file. The reader checks the first line
 * for a difference-level keyword, then reads labelled lines until END OF HEADER, sending each to a
 * field parser by the label in offsets 0 to 16 and passing over lines with other labels. Each
 * parser refuses a damaged line through Place, which carries the header's line counter so the
 * error names that line. TypeName, TypeCode and TypeFlag share the index order of kTypeNames, so a
 * code from the type line selects both its name and its presence flag. The writer produces the
 * fixed columns the parsers expect.
 */
#include "GNSS/PhsDiffHeader.h"

#include <cstring>
#include <iomanip>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

// The position here is the type code: TypeCode returns it, and TypeFlag's pointer table follows
// the same order.
const char* const kTypeNames[PhsDiffHeader::kNTypes] = {
    "C1", "P1", "P2", "L1", "L2", "C2", "S1", "S2", "D1", "D2", "C5", "L5", "D5",
    "S5", "C6", "L6", "D6", "S6", "C7", "L7", "D7", "S7", "C8", "L8", "D8", "S8"};

// Values stand from offset 17 on; the label occupies offsets 0 to 16.
constexpr int kValueStart = 17;
// Offset of the observation flag on the END OF HEADER line.
constexpr int kObsFlag = 14;
// Offset of the first type token and the width of one token (" C1").
constexpr int kTypeStart = 21;
constexpr int kTypeWidth = 3;

// The header line being read, which a frame names.
struct Place {
  const PhsDiffHeader& h;
  int32_t line;
  // Never returns: Refuse ends the run with the header's source and this line number.
  [[noreturn]] void Error(const std::string& what) const { h.Refuse(what, line); }
};

// True also when pos is past the end, so a line that stops exactly at a field end counts as blank
// after it.
bool BlankFrom(const std::string& line, std::size_t pos) {
  return pos >= line.size() || line.find_first_not_of(' ', pos) == std::string::npos;
}

// The label may sit anywhere in offsets 0-16; a value from offset 17 on cannot match, so words
// inside a value are never taken for a label.
bool HasLabel(const std::string& line, const char* label) {
  return line.substr(0, kValueStart).find(label) != std::string::npos;
}

// One text pair: base length in offsets 17-19, a blank, the base text, the
// rover length in three characters, a blank, the rover text. Both lengths must
// match the texts exactly: a wrong length shifts the rover fields, which then
// fail these tests, instead of yielding a cut or shifted text.
void ReadTextPair(const Place& at, const std::string& line, const char* label, int maxLen, char* base, char* rover) {
  const std::string name(label);
  const char* l = line.c_str();
  int32_t nB = 0, nR = 0;
  // The base length must be a number at offsets 17-19, followed by a blank at offset 20.
  if (!FieldToInt(l, kValueStart, 3, nB) || nB < 0 || line.size() < 21 || line[20] != ' ')
    at.Error(name + " LINE NOT VALID (BASE LENGTH)");
  if (nB > maxLen)
    at.Error(name + " OF THE BASE LONGER THAN " + std::to_string(maxLen) + " CHARACTERS");
  // roverLen is the offset of the rover length: for base "BASE" (nB = 4) the text fills 21-24,
  // roverLen = 25, and the rover text starts at 29.
  const std::size_t roverLen = 21 + static_cast<std::size_t>(nB);
  if (line.size() < roverLen + 3 || !FieldToInt(l, static_cast<int>(roverLen), 3, nR) || nR < 0)
    at.Error(name + " LINE NOT VALID (BASE TEXT DOES NOT MATCH ITS LENGTH " + std::to_string(nB) + ")");
  if (nR > maxLen)
    at.Error(name + " OF THE ROVER LONGER THAN " + std::to_string(maxLen) + " CHARACTERS");
  // roverText skips the three length digits and their blank.
  const std::size_t roverText = roverLen + 4;
  if (nR > 0 && (line.size() < roverText + static_cast<std::size_t>(nR) || line[roverLen + 3] != ' '))
    at.Error(name + " LINE NOT VALID (ROVER TEXT DOES NOT MATCH ITS LENGTH " + std::to_string(nR) + ")");
  if (!BlankFrom(line, roverText + static_cast<std::size_t>(nR)))
    at.Error(name + " LINE NOT VALID (TEXT AFTER THE ROVER VALUE)");
  // The buffers are one character longer than maxLen (61 and 21, as the WriteText overloads take
  // them), so nB characters and the terminator always fit.
  std::memcpy(base, l + 21, static_cast<std::size_t>(nB));
  base[nB] = '\0';
  // An empty rover needs no copy; the terminator alone makes it empty.
  if (nR > 0) std::memcpy(rover, l + roverText, static_cast<std::size_t>(nR));
  rover[nR] = '\0';
}

// Six numbers, base then rover, each field running to the start of the next
// one and the last to the end of the line.
void ReadSix(const Place& at, const std::string& line, const char* label, const int (&cols)[6], long double (&v)[6]) {
  for (int k = 0; k < 6; ++k) {
    // Field k runs to the next start, so XYZ field 3 covers offsets 45-60, taking the two-blank
    // gap the writer puts before the rover; the last field takes the rest of the line.
    const int len = k < 5 ? cols[k + 1] - cols[k] : PhsDiffHeader::kMaxHeaderLine;
    if (!FieldToLDouble(line.c_str(), cols[k], len, v[k]))
      at.Error(std::string(label) + " LINE NOT VALID (FIELD " + std::to_string(k + 1) + ")");
  }
}

void ReadTypes(const Place& at, const std::string& line, PhsDiffHeader& h) {
  int32_t n = 0;
  // The most 3-character tokens that fit after offset 21 on a line of the header's maximum length.
  constexpr int32_t kMaxTypes = (PhsDiffHeader::kMaxHeaderLine - kTypeStart) / kTypeWidth;
  if (!FieldToInt(line.c_str(), kValueStart, 3, n) || n < 0 || n > kMaxTypes)
    at.Error("# & TYPES OF OBS LINE NOT VALID (NUMBER OF TYPES)");
  // end is one past the last token: 3 types give 21 + 9 = 30.
  const std::size_t end = kTypeStart + static_cast<std::size_t>(kTypeWidth * n);
  if (line.size() < end || (n > 0 && line[20] != ' '))
    at.Error("# & TYPES OF OBS LINE HOLDS FEWER TYPES THAN " + std::to_string(n));
  if (!BlankFrom(line, end)) at.Error("# & TYPES OF OBS LINE HOLDS MORE TYPES THAN " + std::to_string(n));

  // A repeated line replaces the earlier list.
  for (int16_t c = 0; c < PhsDiffHeader::kNTypes; ++c) *h.TypeFlag(c) = false;
  h.nobs = static_cast<int16_t>(n);
  h.obs.Resize(n, 1);
  std::string unknown;
  for (int32_t k = 0; k < n; ++k) {
    const std::string tok = line.substr(kTypeStart + kTypeWidth * k, kTypeWidth);
    // Each token must be a blank followed by two nonblank characters, as " C1".
    if (tok[0] != ' ' || tok[1] == ' ' || tok[2] == ' ')
      at.Error("# & TYPES OF OBS LINE NOT VALID (TYPE " + std::to_string(k + 1) + ": '" + tok + "')");
    const int16_t code = PhsDiffHeader::TypeCode(tok.c_str() + 1);
    h.obs(k) = code;
    // An unknown type keeps its column in obs, so data fields stay aligned, but sets no flag and
    // is reported once in the warning below.
    if (code == PhsDiffHeader::UNKNOWN_TYPE) {
      unknown += " " + tok.substr(1);
      continue;
    }
    bool* flag = h.TypeFlag(code);
    // A known type listed twice would map two columns to one data table, so it is refused.
    if (*flag) at.Error("OBSERVATION TYPE " + tok.substr(1) + " LISTED TWICE");
    *flag = true;
  }
  if (!unknown.empty()) {
    const std::string w = "SINGLE DIFFERENCES FILE - UNKNOWN OBSERVATION TYPES" + unknown + " NOT USED!";
    ProgramWarning(prgutil::PrgName, w.c_str());
  }
}

void ReadLevel(const Place& at, const std::string& line, PhsDiffHeader& h) {
  int32_t level = 0;
  // Levels 1 to 3 are accepted here; the data reader reads level 1 only.
  if (!FieldToInt(line.c_str(), kValueStart, PhsDiffHeader::kMaxHeaderLine, level) || level < 1 || level > 3)
    at.Error("DIFFERENCE LEVEL LINE NOT VALID (EXPECTED 1, 2 OR 3)");
  h.diffLevel = static_cast<int16_t>(level);
}

// Next header line; the end of the stream or an over-long line ends the run.
void NextHeaderLine(std::istream& is, std::string& line, PhsDiffHeader& h) {
  // Each line read advances h.lines, so the frame built next names the line just read.
  const LineStatus st = ReadTextLine(is, line, PhsDiffHeader::kMaxHeaderLine);
  if (st != LineStatus::END) ++h.lines;
  const Place at{h, h.lines};
  switch (st) {
    case LineStatus::OK:
      return;
    case LineStatus::TOO_LONG:
      at.Error("HEADER LINE LONGER THAN " + std::to_string(PhsDiffHeader::kMaxHeaderLine) + " CHARACTERS");
    case LineStatus::NUL_BYTE:
      at.Error("HEADER LINE HOLDS A NUL BYTE");
    // END falls out of the switch to the refusal below, which names no line.
    case LineStatus::END:
      break;
  }
  h.Refuse("FILE ENDS BEFORE ITS END OF HEADER LINE");
}

// Length, then text, for base and rover, each length right-aligned in three characters and
// followed by a blank, the layout ReadTextPair takes.
void WriteText(std::ostream& os, const char* label, const char (&t)[2][61]) {
  os << label << std::setw(3) << std::strlen(t[0]) << ' ' << t[0] << std::setw(3) << std::strlen(t[1]) << ' '
     << t[1] << '\n';
}

// Same layout for the 20-character text fields.
void WriteText(std::ostream& os, const char* label, const char (&t)[2][21]) {
  os << label << std::setw(3) << std::strlen(t[0]) << ' ' << t[0] << std::setw(3) << std::strlen(t[1]) << ' '
     << t[1] << '\n';
}

}  // namespace

// X0 and Dp get two rows, indexed by BASE and ROVER; diffLevel starts at 1 and each marker,
// receiver and antenna text starts empty.
PhsDiffHeader::PhsDiffHeader()
    : HasObservations(false),
      IsValid(false),
      X0(2, 1),
      Dp(2, 1),
      nobs(0),
      diffLevel(1),
      interval(0.0f),
      lines(0),
      iC1(false), iP1(false), iP2(false), iL1(false), iL2(false), iC2(false), iS1(false),
      iS2(false), iD1(false), iD2(false), iC5(false), iL5(false), iD5(false), iS5(false),
      iC6(false), iL6(false), iD6(false), iS6(false), iC7(false), iL7(false), iD7(false),
      iS7(false), iC8(false), iL8(false), iD8(false), iS8(false),
      iPC1(false), iPC3(false), iPP3(false), iL3(false), iL4(false), iMW(false), iPC4(false),
      iPP4(false), iLC5(false), iCL1(false) {
  for (int s = 0; s < 2; ++s) {
    mname[s][0] = '\0';
    mnumber[s][0] = '\0';
    rectype[s][0] = '\0';
    anttype[s][0] = '\0';
    antserial[s][0] = '\0';
  }
}

const char* PhsDiffHeader::TypeName(int16_t code) {
  return code >= 0 && code < kNTypes ? kTypeNames[code] : "";
}

// Linear search for an exact match; a name not in the table yields UNKNOWN_TYPE.
int16_t PhsDiffHeader::TypeCode(const char* name) {
  for (int16_t c = 0; c < kNTypes; ++c)
    if (std::strcmp(name, kTypeNames[c]) == 0) return c;
  return UNKNOWN_TYPE;
}

void PhsDiffHeader::Stop(const std::string& msg, int32_t lineNo) const {
  ProgramErrorSource(prgutil::PrgName, msg.c_str(), source, lineNo);
}

// Adds the file prefix that every message of this reader carries.
void PhsDiffHeader::Refuse(const std::string& what, int32_t lineNo) const {
  Stop("SINGLE DIFFERENCES FILE - " + what, lineNo);
}

// The pointer table is built on each call so it addresses this object's flags; a code out of range
// yields null.
bool* PhsDiffHeader::TypeFlag(int16_t code) {
  bool* flags[kNTypes] = {&iC1, &iP1, &iP2, &iL1, &iL2, &iC2, &iS1, &iS2, &iD1,
                          &iD2, &iC5, &iL5, &iD5, &iS5, &iC6, &iL6, &iD6, &iS6,
                          &iC7, &iL7, &iD7, &iS7, &iC8, &iL8, &iD8, &iS8};
  return code >= 0 && code < kNTypes ? flags[code] : nullptr;
}

std::istream& operator>>(std::istream& is, PhsDiffHeader& h) {
  std::string line;
  // The first line only has to contain one of the three keywords somewhere.
  if (ReadTextLine(is, line, PhsDiffHeader::kMaxHeaderLine) != LineStatus::OK ||
      (line.find("SINGLE_DIFFERENCES") == std::string::npos &&
       line.find("DOUBLE_DIFFERENCES") == std::string::npos &&
       line.find("TRIPLE_DIFFERENCES") == std::string::npos)) {
    h.Stop("OBSERVATION DIFFERENCE FILE IS NOT IN VALID FORMAT [1. LINE: [SINGLE|DOUBLE|TRIPLE]_DIFFERENCES]!");
  }
  h.IsValid = true;
  h.lines = 1;

  // Field start offsets: XYZ fields are 14 wide with a two-character gap before the rover, N/E/U
  // fields 12 wide.
  static constexpr int kXYZ[6] = {17, 31, 45, 61, 75, 89};
  static constexpr int kNEU[6] = {17, 29, 41, 53, 65, 77};
  using H = PhsDiffHeader;
  for (;;) {
    NextHeaderLine(is, line, h);
    const Place at{h, h.lines};
    long double v[6];
    if (HasLabel(line, "END OF HEADER")) {
      // The flag is the character at offset 14, right after "END OF HEADER "; anything but '1'
      // means no observations follow.
      h.HasObservations = line.size() > kObsFlag && line[kObsFlag] == '1';
      break;
    } else if (HasLabel(line, "MARKER NAME")) {
      ReadTextPair(at, line, "MARKER NAME", 60, h.mname[H::BASE], h.mname[H::ROVER]);
    } else if (HasLabel(line, "MARKER NUMBER")) {
      ReadTextPair(at, line, "MARKER NUMBER", 20, h.mnumber[H::BASE], h.mnumber[H::ROVER]);
    } else if (HasLabel(line, "RECEIVER TYPE")) {
      ReadTextPair(at, line, "RECEIVER TYPE", 20, h.rectype[H::BASE], h.rectype[H::ROVER]);
    } else if (HasLabel(line, "ANTENNA TYPE")) {
      ReadTextPair(at, line, "ANTENNA TYPE", 20, h.anttype[H::BASE], h.anttype[H::ROVER]);
    } else if (HasLabel(line, "ANTENNA SERIAL")) {
      ReadTextPair(at, line, "ANTENNA SERIAL", 20, h.antserial[H::BASE], h.antserial[H::ROVER]);
    } else if (HasLabel(line, "XYZ POSITION")) {
      ReadSix(at, line, "XYZ POSITION", kXYZ, v);
      h.X0(H::BASE).Set(v[0], v[1], v[2]);
      h.X0(H::ROVER).Set(v[3], v[4], v[5]);
    } else if (HasLabel(line, "DELTA N/E/U")) {
      ReadSix(at, line, "DELTA N/E/U", kNEU, v);
      h.Dp(H::BASE).Set(v[0], v[1], v[2]);
      h.Dp(H::ROVER).Set(v[3], v[4], v[5]);
    } else if (HasLabel(line, "# & TYPES OF OBS")) {
      ReadTypes(at, line, h);
    } else if (HasLabel(line, "DIFFERENCE LEVEL")) {
      ReadLevel(at, line, h);
    }
  }
  // Observations need a type list to map their fields, so its absence is refused at the END OF
  // HEADER line.
  if (h.HasObservations && h.nobs == 0) h.Refuse("NO # & TYPES OF OBS LINE BEFORE THE OBSERVATIONS", h.lines);
  return is;
}

std::ostream& operator<<(std::ostream& os, const PhsDiffHeader& h) {
  using H = PhsDiffHeader;
  // A level outside 1-3 writes no keyword line.
  switch (h.diffLevel) {
    case 1: os << "SINGLE_DIFFERENCES\n"; break;
    case 2: os << "DOUBLE_DIFFERENCES\n"; break;
    case 3: os << "TRIPLE_DIFFERENCES\n"; break;
    default: break;
  }
  WriteText(os, "MARKER NAME     :", h.mname);
  WriteText(os, "MARKER NUMBER   :", h.mnumber);
  WriteText(os, "RECEIVER TYPE   :", h.rectype);
  WriteText(os, "ANTENNA TYPE    :", h.anttype);
  // Stream format is saved and restored around the fixed four-decimal coordinates.
  const std::ios_base::fmtflags flags = os.flags();
  const std::streamsize prec = os.precision();
  os << std::fixed << std::setprecision(4);
  os << "XYZ POSITION    :";
  for (int s = 0; s < 2; ++s) {
    // The two blanks place the rover X at offset 17 + 42 + 2 = 61, where kXYZ expects it.
    if (s == H::ROVER) os << "  ";
    os << std::setw(14) << h.X0(s).GetX() << std::setw(14) << h.X0(s).GetY() << std::setw(14) << h.X0(s).GetZ();
  }
  os << "\nDELTA N/E/U     :";
  for (int s = 0; s < 2; ++s)
    os << std::setw(12) << h.Dp(s).GetN() << std::setw(12) << h.Dp(s).GetE() << std::setw(12) << h.Dp(s).GetU();
  os << "\n# & TYPES OF OBS:" << std::setw(3) << h.nobs << ' ';
  for (int32_t k = 0; k < h.obs.NRow(); ++k) {
    const char* name = H::TypeName(h.obs(k));
    os << ' ' << (name[0] != '\0' ? name : "??");
  }
  os << "\nDIFFERENCE LEVEL:" << std::setw(3) << h.diffLevel << '\n';
  // The flag lands at offset 14, where the reader looks for it.
  os << "END OF HEADER " << (h.HasObservations ? '1' : '0') << '\n';
  os.flags(flags);
  os.precision(prec);
  return os;
}
