/*
 * Turns the value part of a "-xxVALUE" argument into numbers, dates, lists and names, with the C
 * conversion rules deciding what a text yields. Tail cuts the argument at the value's position,
 * and at a fixed length where the parser works on a bounded text. Runs splits three-number values
 * at single separators. ListStarts finds where the numbers of a list begin; CountListOfNums and
 * ParseList both use it, so a count and the values written later agree. Dates go through SetDate,
 * the only place here that can end the run.
 */
#include "PROGINC/ParseArgument.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "PROGINC/OptionValue.h"
#include "PROGINC/ProgramError.h"
#include "funkcije/KotnePretvorbe.h"

namespace {

// Longest texts the parsers look at; longer input is cut to these lengths.
constexpr std::size_t kHmsChars = 31;
constexpr std::size_t kDateFieldChars = 9;
constexpr std::size_t kSatListChars = 299;
constexpr std::size_t kNumberChars = 49;
constexpr std::size_t kListChars = 1022;

// The argument from npos to its end, at most maxChars characters; empty when
// npos lies outside the text.
std::string Tail(const char* argi, int npos, std::size_t maxChars = std::string::npos) {
  // A null argument or a negative position reads as an empty text, as does a position at or past
  // the terminator.
  if (argi == nullptr || npos < 0) return std::string();
  std::size_t len = std::strlen(argi);
  if (static_cast<std::size_t>(npos) >= len) return std::string();
  return std::string(argi + npos, std::min(len - npos, maxChars));
}

// Characters [pos, pos+len) of text, shorter at its end.
std::string Cut(const std::string& text, std::size_t pos, std::size_t len) {
  if (pos >= text.size()) return std::string();
  return text.substr(pos, len);
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Splits text into runs of characters accepted by inRun, each run followed by
// exactly one skipped character; at most count runs.
template <typename Accept>
std::vector<std::string> Runs(const std::string& text, int count, Accept inRun) {
  std::vector<std::string> runs;
  std::size_t i = 0;
  // Always returns count entries. When the text runs out, the remaining runs are empty and atof
  // reads them as 0. Since exactly one separator is skipped, "1,,2" gives "1", "" and "2".
  for (int k = 0; k < count; ++k) {
    std::size_t start = i;
    while (i < text.size() && inRun(text[i])) ++i;
    runs.push_back(Cut(text.substr(start, i - start), 0, kNumberChars));
    if (i < text.size()) ++i;  // the separator, whatever it is
  }
  return runs;
}

bool IsNumberRunChar(char c) { return IsDigit(c) || c == '.' || c == '-'; }

// Start positions of the numbers of a list text: a number starts where a
// character that is not a digit, "-" or "." is followed by a digit, or by
// "-" or "." and then a digit. The text is read behind a leading separator,
// so the first character may start a number.
std::vector<std::size_t> ListStarts(const std::string& list) {
  std::vector<std::size_t> starts;
  // The leading blank lets the first character of the list start a number. Index i of the padded
  // text is the character before list[i], so i is already the list position of the start.
  std::string text = " " + list;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (IsNumberRunChar(text[i])) continue;
    char a = text[i + 1];
    char b = i + 2 < text.size() ? text[i + 2] : '\0';
    // Trace for "1,-2.5,.5": starts at 0, 2 ("-2.5") and 7 (".5"), so three numbers. A '-' inside
    // a run starts nothing: "2-3" is one number, which atoi reads as 2.
    if (IsDigit(a) || ((a == '-' || a == '.') && IsDigit(b))) starts.push_back(i);  // 0-based in list
  }
  return starts;
}

template <typename T, typename Convert>
void ParseList(const char* argi, matrix<T>& values, int pos, Convert convert) {
  std::string list = Tail(argi, pos, kListChars);
  std::vector<std::size_t> starts = ListStarts(list);
  // Each conversion reads from its start until the C parser stops, so "-2.5,.5" gives -2.5.
  for (std::size_t k = 0; k < starts.size(); ++k) {
    values(static_cast<int32_t>(k)) = convert(list.c_str() + starts[k]);
  }
}

template <typename T>
void SatList(const char* argi, matrix<T>& satprn, int npos) {
  std::string text = Tail(argi, npos, kSatListChars);
  // Items are read at fixed three-character steps with no separator between them, and a trailing
  // partial item is dropped: "G01R05E1" gives two items.
  int32_t n = static_cast<int32_t>(text.size() / 3);
  satprn.Resize(n, 1);
  for (int32_t k = 0; k < n; ++k) {
    const char* item = text.c_str() + 3 * k;
    // "R05" gives 10*0 + 5 + 100 = 105, and "E12" gives 212.
    int value = 10 * (item[1] - '0') + (item[2] - '0');
    if (item[0] == 'R') value += 100;
    if (item[0] == 'E') value += 200;
    satprn(k) = static_cast<T>(value);
  }
}

uint16_t DateField(const std::string& text, std::size_t pos, std::size_t len) {
  int v = std::atoi(Cut(text, pos, std::min(len, kDateFieldChars)).c_str());
  // Negative values clamp to 0 before the narrowing to 16 bits. A field without digits is 0.
  return static_cast<uint16_t>(v < 0 ? 0 : v);
}

// The date of an argument; one the date type refuses ends the run with the
// date type's text and the argument as typed.
void SetDate(const char* argi, ymdhms& dat, uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi,
             long double s) {
  // The date is checked before Set, so a refused date never reaches dat.
  if (const char* f = ymdhms::Fault(y, mo, d, h, mi, s))
    ProgramError(prgutil::PrgName, RefusedOptionText(f, argi).c_str());
  dat.Set(y, mo, d, h, mi, s);
}

}  // namespace

void ParseFileName(const char* argi, std::string& file, int npos) { file = Tail(argi, npos); }

void GetFileName(const char* arg, std::string& file, bool& isFile, bool& verbose, int16_t npos,
                 const char* printString) {
  ParseFileName(arg, file, npos);
  isFile = true;
  if (verbose) std::cerr << printString << file << "!" << std::endl;
}

float ParseFloat(const char* argi, int npos) {
  return static_cast<float>(std::atof(Tail(argi, npos).c_str()));
}

long double ParseDouble(const char* argi, int npos) { return std::atof(Tail(argi, npos).c_str()); }

int32_t ParseInteger(const char* argi, int npos) {
  long v = std::strtol(Tail(argi, npos).c_str(), nullptr, 10);
  // The value is clamped to 32 bits rather than wrapped: "3000000000" gives INT32_MAX.
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

long double ParseHMS(const char* argi, int npos) {
  std::string text = Tail(argi, npos, kHmsChars);
  int h = 0, m = 0;
  long double s = 0;
  // sscanf stops at the first field it cannot read and leaves the rest 0. "1:30" gives 3600 + 1800
  // = 5400 s, and an empty text gives 0.
  std::sscanf(text.c_str(), "%d:%d:%Lf", &h, &m, &s);
  return static_cast<long double>(h) * 3600 + static_cast<long double>(m) * 60 + s;
}

void ParseYMD(const char* argi, ymdhms& dat, int npos) {
  std::string text = Tail(argi, npos);
  // Positions 0, 5 and 8 each skip one separator character, as in the layout YYYY-MM-DD.
  SetDate(argi, dat, DateField(text, 0, 4), DateField(text, 5, 2), DateField(text, 8, 2), 0, 0, 0);
}

void ParseDate(const char* argi, ymdhms& dat, int npos) {
  std::string text = Tail(argi, npos);
  // The seconds are read with atof, so a fraction is kept, up to kDateFieldChars characters from
  // position 17.
  long double sec = std::atof(Cut(text, 17, kDateFieldChars).c_str());
  SetDate(argi, dat, DateField(text, 0, 4), DateField(text, 5, 2), DateField(text, 8, 2), DateField(text, 11, 2),
          DateField(text, 14, 2), sec);
}

void ParseString(const char* argi, std::string& strng, char c) {
  if (argi == nullptr) return;
  const char* at = std::strchr(argi, c);
  // For c == '\0', strchr would find the terminator itself, so the test leaves strng unchanged in
  // that case.
  if (at != nullptr && c != '\0') strng = at + 1;
}

void ParseSatList(const char* argi, matrix<uint16_t>& satprn, int npos) { SatList(argi, satprn, npos); }
void ParseSatList(const char* argi, matrix<int16_t>& satprn, int npos) { SatList(argi, satprn, npos); }

void ParseSigPpm(const char* argi, long double& sig, long double& ppm, int pos) {
  std::string text = Tail(argi, pos);
  std::size_t i = 0;
  while (i < text.size() && (IsDigit(text[i]) || text[i] == '.')) ++i;
  sig = std::atof(Cut(text, 0, std::min(i, kNumberChars)).c_str());
  // When the text ends after sig, Cut returns an empty text and ppm is 0.
  ppm = std::atof(Cut(text, i + 1, kNumberChars).c_str());
}

void ParseSigPpm(const char* argi, float& sig, float& ppm) {
  long double s = 0, p = 0;
  // Position 2 reads the value directly after a two-letter option such as "-x".
  ParseSigPpm(argi, s, p, 2);
  sig = static_cast<float>(s);
  ppm = static_cast<float>(p);
}

void ParseIncXY(const char* argi, double& ix, double& iy) {
  long double x = 0, y = 0;
  ParseSigPpm(argi, x, y, 2);
  ix = static_cast<double>(x);
  iy = static_cast<double>(y);
}

void Parse1DNodes(const char* argi, double& x0, double& xn, double& dx) {
  std::vector<std::string> r = Runs(Tail(argi, 2), 3, IsNumberRunChar);
  x0 = std::atof(r[0].c_str());
  xn = std::atof(r[1].c_str());
  dx = std::atof(r[2].c_str());
}

void ParseXYZ(const char* argi, xyz& X0, int pos) {
  std::vector<std::string> r = Runs(Tail(argi, pos), 3, IsNumberRunChar);
  X0.Set(std::atof(r[0].c_str()), std::atof(r[1].c_str()), std::atof(r[2].c_str()));
}

void ParseNEU(const char* argi, neu& X0, int pos) {
  std::vector<std::string> r = Runs(Tail(argi, pos), 3, IsNumberRunChar);
  X0.Set(std::atof(r[0].c_str()), std::atof(r[1].c_str()), std::atof(r[2].c_str()));
}

void ParseFLH(const char* argi, flh& X0, int pos) {
  std::vector<std::string> r = Runs(Tail(argi, pos), 3, IsNumberRunChar);
  // All three numbers are read before the unit is looked at; only the two angles are converted.
  const long double f = std::atof(r[0].c_str());
  const long double l = std::atof(r[1].c_str());
  const long double h = std::atof(r[2].c_str());
  switch (flhns::Unit) {
    case flhns::RAD:
      X0.Set(f, l, h);
      break;
    case flhns::DEG:
      X0.Set(deg2rad(f), deg2rad(l), h);
      break;
    case flhns::DMS:
      X0.Set(dms2rad(f), dms2rad(l), h);
      break;
    default:
      break;
  }
}

void ParsePrintOpt(const char* argi, int16_t& nA, int16_t& nD, int pos) {
  std::string text = Tail(argi, pos);
  nA = static_cast<int16_t>(std::atoi(Cut(text, 0, kNumberChars).c_str()));
  std::size_t i = 0;
  // The sign and digits of the first integer are skipped, so the character after them separates
  // the two values. "12.4" gives 12 and 4, and "-3.2" gives -3 and 2.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  nD = i < text.size() ? static_cast<int16_t>(std::atoi(Cut(text, i + 1, kNumberChars).c_str())) : 0;
}

int32_t CountListOfNums(const char* argi, int pos) {
  // This uses the same cut text and the same starts as ParseList, so a matrix sized from this
  // count holds every value the list parsers write.
  return static_cast<int32_t>(ListStarts(Tail(argi, pos, kListChars)).size());
}

void ParseListofLInts(const char* argi, int32_t& /*nList*/, matrix<int32_t>& LInt, int pos) {
  ParseList(argi, LInt, pos, [](const char* s) { return static_cast<int32_t>(std::atoi(s)); });
}

void ParseListofDbls(const char* argi, int32_t& /*nList*/, matrix<double>& LInt, int pos) {
  ParseList(argi, LInt, pos, [](const char* s) { return std::atof(s); });
}

void ParseListofLongDbls(const char* argi, int32_t& /*nList*/, matrix<long double>& LInt, int pos) {
  ParseList(argi, LInt, pos, [](const char* s) { return static_cast<long double>(std::atof(s)); });
}
