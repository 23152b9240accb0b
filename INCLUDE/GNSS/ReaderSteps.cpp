/*
 * Shared steps of the navigation-file readers and the texts of their messages. A reader passes
 * each header line through ReadNavHeaderLine and the label steps. ReadNavRecords then reads the
 * whole record part into memory, keeping the start offset of each line so that any stream position
 * maps back to a file line for the error frame. Records are parsed free-format: a satellite
 * number, a calendar epoch, then nparam values, each closed by its exponent. FillNavTables copies
 * the gathered records into tables the caller has sized, and EpochCoverage warns once when an
 * epoch falls outside a file's interval.
 */
#include "GNSS/ReaderSteps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "GNSS/ReadTextLine.h"
#include "GNSS/TimeConverse.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

// Longest text before an exponent letter that one value may take.
constexpr std::size_t kMaxMantissa = 29;
// Longest exponent accepted; broadcast values need two digits.
constexpr int kMaxExponentDigits = 4;

// These are the six characters the C locale counts as white space.
bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// A decimal number as a whole: optional sign, digits with at most one point,
// at least one digit, nothing else.
bool IsDecimal(const std::string& s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digit = false, point = false;
  for (; i < s.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      digit = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // "+.5" and "7" pass; ".", "" and "1.2.3" fail.
  return digit;
}


// Longest navigation header line the readers take.
constexpr std::size_t kMaxNavHeaderLine = 99;

// Trimmed field (0-based column pos, width len) copied into a buffer of size n.
void CopyField(const std::string& line, int pos, int len, char* out, std::size_t n) {
  const std::string f = GetFieldTrim(line.c_str(), pos, len);
  // The text is cut to n - 1 characters and always terminated, so a 20-column field fits a
  // 21-character buffer.
  std::strncpy(out, f.c_str(), n - 1);
  out[n - 1] = '\0';
}

}  // namespace

std::string DateText(const mjd& t) {
  const ymdhms e = mjd2ymdhms(t);
  char text[400];  // room for any double, as the format check asks
  // Seconds print with one decimal in a field of four (07.5), after a four-digit year: YYYY-MM-DD
  // hh:mm:ss.s.
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%04.1f", e.GetYear(), e.GetMonth(), e.GetDay(),
                e.GetHour(), e.GetMinute(), static_cast<double>(e.GetSecond()));
  return text;
}

std::string SpanText(const mjd& first, const mjd& last) { return DateText(first) + " - " + DateText(last); }

std::string SpansText(const std::string& kind, const std::string& file, const mjd& first, const mjd& last,
                      const std::string& obsKind, const std::string& obsFile, const mjd& obsFirst, const mjd& obsLast) {
  // The result reads "KIND FILE COVERS span, OBSKIND OBSFILE SPANS span".
  return kind + " " + file + " COVERS " + SpanText(first, last) + ", " + obsKind + " " + obsFile + " SPANS " +
         SpanText(obsFirst, obsLast);
}

bool ReadParameter(std::istream& is, long double& value) {
  std::string mant;
  int ch = 0;
  for (;;) {
    // Everything up to the first D, E or e is the mantissa, blanks included; a value with no
    // exponent letter runs on into the next value and fails the checks below.
    ch = is.get();
    if (ch == std::char_traits<char>::eof()) return false;
    if (ch == 'D' || ch == 'E' || ch == 'e') break;
    mant.push_back(static_cast<char>(ch));
    if (mant.size() > kMaxMantissa) return false;
  }
  std::size_t b = 0, e = mant.size();
  while (b < e && IsSpace(static_cast<unsigned char>(mant[b]))) ++b;
  while (e > b && IsSpace(static_cast<unsigned char>(mant[e - 1]))) --e;
  // Blanks around the mantissa are trimmed, so " 0.1234" becomes "0.1234" before the decimal
  // check.
  mant = mant.substr(b, e - b);
  if (!IsDecimal(mant)) return false;

  while (is.peek() == ' ' || is.peek() == '\t') is.get();
  std::string expo;
  if (is.peek() == '+' || is.peek() == '-') expo.push_back(static_cast<char>(is.get()));
  int ndig = 0;
  while (std::isdigit(is.peek())) {
    expo.push_back(static_cast<char>(is.get()));
    if (++ndig > kMaxExponentDigits) return false;
  }
  if (ndig == 0) return false;

  // One conversion of the whole text rounds once, as a written constant would.
  const std::string text = mant + "e" + expo;
  char* end = nullptr;
  const long double v = std::strtold(text.c_str(), &end);
  // The value is refused when text is left over after strtold or when the result is infinite, as
  // with an exponent too large for long double.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

int32_t ReadRecordText(std::istream& in, std::string& body, std::vector<std::size_t>& lineStart) {
  body.clear();
  lineStart.clear();
  std::string line;
  while (std::getline(in, line)) {
    // A carriage return from a CR LF line end is dropped before the length check.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The result is the 1-based number, within the record part, of the first line over 255
    // characters, and reading stops there; for example, 3 when the third line is too long.
    if (line.size() > 255) return static_cast<int32_t>(lineStart.size()) + 1;
    lineStart.push_back(body.size());
    body += line;
    // Each line keeps its '\n', so the free-format parse still sees line ends. Lines "ab" and
    // "cde" give body "ab\ncde\n" and lineStart {0, 3}.
    body += '\n';
  }
  return 0;
}

int32_t LineOf(const std::vector<std::size_t>& lineStart, std::streamoff pos) {
  // tellg gives -1 once the stream has failed or reached its end; that position counts as the last
  // line.
  if (pos < 0) return static_cast<int32_t>(lineStart.size());
  // upper_bound counts the line starts at or before pos, which is the 1-based line: with starts
  // {0, 3}, pos 2 gives 1, and pos 3 or 5 gives 2.
  const auto it = std::upper_bound(lineStart.begin(), lineStart.end(), static_cast<std::size_t>(pos));
  return static_cast<int32_t>(it - lineStart.begin());
}

int ReadSatNumber(std::istream& is, int32_t& number) {
  is >> std::ws;
  // The result is 0 at the end of input (no further record), -1 when the next character is not a
  // digit or the number is outside 1-999, and 1 with the number otherwise.
  const int c = is.peek();
  if (c == std::char_traits<char>::eof()) return 0;
  if (!std::isdigit(c)) return -1;
  long n = 0;
  if (!(is >> n) || n < 1 || n > 999) return -1;
  number = static_cast<int32_t>(n);
  return 1;
}

void ReadNavHeaderLine(std::istream& in, const char* file, int32_t& lineNo, std::string& line, ReaderFrame error) {
  const LineStatus st = ReadTextLine(in, line, kMaxNavHeaderLine);
  if (st == LineStatus::END) error((std::string("FILE ") + file + " ENDS BEFORE THE END OF HEADER LINE!").c_str());
  // The counter is raised only after the end check, so the messages for a refused line carry that
  // line's 1-based number.
  ++lineNo;
  if (st == LineStatus::TOO_LONG)
    error((std::string("FILE ") + file + ": HEADER LINE " + std::to_string(lineNo) + " LONGER THAN 99 CHARACTERS!")
              .c_str());
  if (st == LineStatus::NUL_BYTE)
    error((std::string("FILE ") + file + ": HEADER LINE " + std::to_string(lineNo) + " HOLDS A NUL BYTE!").c_str());
}

bool ReadNavProgramLabels(const std::string& line, float& version, char (&type)[20], char (&pgm)[21],
                          char (&runby)[21], char (&date)[21]) {
  // Labels are found anywhere in the line. The type is the trimmed text of columns 21-39; program,
  // agency and date are 20 columns each, from columns 1, 21 and 41. The call returns false when
  // neither label is present.
  if (line.find("RINEX VERSION / TYPE") != std::string::npos) {
    version = static_cast<float>(FieldDouble(line.c_str(), 0, 9));
    CopyField(line, 20, 19, type, sizeof(type));
    return true;
  }
  if (line.find("PGM / RUN BY / DATE") != std::string::npos) {
    CopyField(line, 0, 20, pgm, sizeof(pgm));
    CopyField(line, 20, 20, runby, sizeof(runby));
    CopyField(line, 40, 20, date, sizeof(date));
    return true;
  }
  return false;
}

void ReadNavClosingLabels(const std::string& line, int16_t& leaps, ReaderFrame warning) {
  if (line.find("LEAP SECONDS") != std::string::npos) {
    // The leap-second count is read from columns 1-6.
    leaps = static_cast<int16_t>(FieldInt(line.c_str(), 0, 6));
    return;
  }
  if (line.find("COMMENT") != std::string::npos) return;
  // The label is the text from column 61 on; a shorter line reports an empty label.
  const std::string label = line.size() > 60 ? line.substr(60) : std::string();
  warning((label + " -> UNKNOWN HEADER LABEL").c_str());
}

void CheckNavFileType(const std::string& line, const char* file, const char* kind, const char* types2,
                      const char* systems3, ReaderFrame error) {
  // Column 21 holds the file type and column 41 the system letter; a line too short for either
  // counts it as blank.
  const char type = line.size() > 20 ? line[20] : ' ';
  const char system = line.size() > 40 ? line[40] : ' ';
  if (type == ' ') return;
  // A system letter in column 41 marks the RINEX 3 layout, where the type must be 'N' and the
  // system one of systems3. Otherwise the type must be one of the letters in types2.
  const bool rinex3 = system != ' ';
  const bool taken = rinex3 ? (type == 'N' && std::strchr(systems3, system) != nullptr)
                            : std::strchr(types2, type) != nullptr;
  if (taken) return;
  const std::string typeText = GetFieldTrim(line.c_str(), 20, 40);
  error((std::string("FILE ") + file + " IS NOT A " + kind + " NAVIGATION FILE (FILE TYPE: " + typeText + ")!")
            .c_str());
}

NavRecords ReadNavRecords(std::istream& in, const char* file, int32_t firstLine, int32_t nparam, NavEpochOf epochOf,
                          ReaderFrame error, NavValueCheck check) {
  std::string body;
  std::vector<std::size_t> lineStart;
  // firstLine is added to the 1-based line number within the record part, so it is the count of
  // file lines before that part.
  const int32_t longLine = ReadRecordText(in, body, lineStart);
  if (longLine > 0)
    error((std::string("FILE ") + file + ": LINE " + std::to_string(firstLine + longLine) +
           " LONGER THAN 255 CHARACTERS!")
              .c_str());

  std::istringstream is(body);
  NavRecords recs;
  for (;;) {
    is >> std::ws;
    // The line is taken after skipping white space, so it is the line where the record's satellite
    // number starts.
    const int32_t line = firstLine + LineOf(lineStart, is.tellg());
    int32_t number = 0;
    const int st = ReadSatNumber(is, number);
    // Reaching the end of input at the start of a record ends the loop normally.
    if (st == 0) break;
    // "FILE f, RECORD n (LINE l)": the record, and the line of the fault in it.
    const auto at = [&](int32_t l) {
      // The record number is one more than the records stored so far, since a record is stored
      // only after all its fields pass.
      return std::string("FILE ") + file + ", RECORD " + std::to_string(recs.sat.size() + 1) + " (LINE " +
             std::to_string(l) + ")";
    };
    const std::string where = at(line);
    if (st < 0) error((where + ": NO VALID SATELLITE NUMBER AT THE START OF THE RECORD!").c_str());

    // A date the calendar refuses is a damaged field of this record.
    ymdhms ep;
    const char* bad = ymdhms::Read(is, ep);
    // A date that reads but is no valid calendar date or time, as EpochFault judges it, also
    // counts as damaged.
    if (bad == nullptr)
      bad = ymdhms::EpochFault(ep.GetYear(), ep.GetMonth(), ep.GetDay(), ep.GetHour(), ep.GetMinute(), ep.GetSecond());
    if (bad != nullptr) error((where + ": " + bad + "!").c_str());
    // epochOf, supplied by the reader, turns the satellite number and calendar date into the
    // record's mjd.
    const mjd epoch = epochOf(number, ep);
    for (int32_t k = 0; k < nparam; ++k) {
      long double v = 0.0L;
      if (!ReadParameter(is, v))
        error((where + ": VALUE " + std::to_string(k + 1) + " OF " + std::to_string(nparam) + " MISSING OR DAMAGED!")
                  .c_str());
      // A check returns an empty text for a good value; a fault is reported at the line where the
      // stream stands after that value.
      const std::string fault = check != nullptr ? check(k, v) : std::string();
      if (!fault.empty())
        error((at(firstLine + LineOf(lineStart, is.tellg())) + ": " + fault + "!").c_str());
      // Values are stored flat, nparam per record, in record order.
      recs.values.push_back(v);
    }
    // The spare fields after the last value are not read, but a NUL byte
    // there is refused as anywhere else in the file.
    const int32_t last = firstLine + LineOf(lineStart, is.tellg());
    std::string spare;
    // This takes the rest of the line on which the last value ended.
    std::getline(is, spare);
    if (spare.find('\0') != std::string::npos)
      error((std::string("FILE ") + file + ": LINE " + std::to_string(last) + " HOLDS A NUL BYTE!").c_str());
    recs.sat.push_back(static_cast<int16_t>(number));
    recs.epoch.push_back(epoch);
  }
  // A record part with no record at all is refused.
  if (recs.sat.empty()) error((std::string("FILE ") + file + ": NUMBER OF RECORDS not set!").c_str());
  return recs;
}

void FillNavTables(const NavRecords& recs, int32_t nparam, matrix<int16_t>& sat, matrix<mjd>& mjdo,
                   matrix<long double>& data) {
  // Record i goes to row i, and its value k sits at i * nparam + k; with nparam 29, value 3 of
  // record 2 is element 61. The tables must already have a row for each record and nparam data
  // columns.
  for (std::size_t i = 0; i < recs.sat.size(); ++i) {
    const int32_t row = static_cast<int32_t>(i);
    sat(row) = recs.sat[i];
    mjdo(row) = recs.epoch[i];
    for (int32_t k = 0; k < nparam; ++k)
      data(row, k) = recs.values[i * static_cast<std::size_t>(nparam) + static_cast<std::size_t>(k)];
  }
}

void SetReaderFileName(char* name, std::size_t n, const char* file, const char* tooLong) {
  // A null name, or one of n characters or more that leaves no room for the terminator, goes to
  // ProgramError with tooLong.
  if (file == nullptr || std::strlen(file) >= n) ProgramError(prgutil::PrgName, tooLong);
  std::snprintf(name, n, "%s", file);
}

std::string FileReadText(const std::string& kind, const std::string& file, const std::string& what, int32_t lineNo) {
  std::string msg = kind + " " + file + " - " + what;
  if (lineNo > 0) msg += " (LINE " + std::to_string(lineNo) + ")";
  return msg;
}

void FileReadError(const char* kind, const char* file, const char* what, int32_t lineNo) {
  ProgramError(prgutil::PrgName, FileReadText(kind, file, what, lineNo).c_str());
}

bool EpochCoverage::Covers(const char* kind, const char* file, const char* value, const mjd& t, const mjd& first,
                           const mjd& last) {
  // t counts as covered when it lies no more than kCoverSlack before first and no more than
  // kCoverSlack after last.
  if (!(first - t > kCoverSlack) && !(t - last > kCoverSlack)) return true;
  // Once warned_ is set, later epochs outside the interval only return false, so one object warns
  // at most once.
  if (warned_) return false;
  warned_ = true;
  const std::string msg = "CALCULATION EPOCH " + DateText(t) + " NOT IN EPOCH INTERVAL OF INPUT " + kind + " FILE " +
                          file + " [" + SpanText(first, last) + "]: NO SATELLITE " + value + " FORMED OUTSIDE IT!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
  return false;
}

int16_t SatNumberOfSystem(char letter, int16_t n) {
  switch (letter) {
    case 'G':
      return n;
    case 'R':
      return static_cast<int16_t>(100 + n);
    case 'E':
      return static_cast<int16_t>(200 + n);
    case 'C':
      return static_cast<int16_t>(300 + n);
    case 'J':
      return static_cast<int16_t>(500 + n);
    default:
      // 'S' and every other capital give -1; any other character gives 0.
      return (letter >= 'A' && letter <= 'Z') ? static_cast<int16_t>(-1) : static_cast<int16_t>(0);
  }
}
