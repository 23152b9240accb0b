/*
 * Reads and checks option values. The text after the option letters is parsed under stricter rules
 * than strtod or strtoll and tested against a ValueRange. Any failure ends the run through
 * RefuseOptionValue, which quotes the option and at most 60 characters of the value. The compound
 * values of -ti, -tg and -tc are split with an OptionWords over the whole argument: station words,
 * markers and numbers are taken, and WarnUnread names whatever is left. OptionWords works on
 * argument positions, so an index into the value string is shifted by the option length 3.
 */
#include "PROGINC/OptionValue.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "PROGINC/OptionWords.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
// Longest value quoted in a frame; a longer one is cut and marked.
constexpr std::size_t kQuotedChars = 60;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsTimeChar(char c) { return IsDigit(c) || c == ':' || c == '.'; }

// The characters a decimal number may be made of; strtod alone would also
// take blanks, hexadecimal, inf and nan.
bool IsNumberChar(char c) { return IsDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'; }

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// The result is empty for a null argument or a position at or past its end. So "-me" with pos 3
// gives "" and is refused as having no value.
std::string ValueText(const char* arg, int pos) {
  if (arg == nullptr || pos < 0 || static_cast<std::size_t>(pos) >= std::strlen(arg)) return std::string();
  return std::string(arg + pos);
}

// A run of characters of h:m:s from i on; i is moved past it.
std::string TimeRun(const std::string& v, std::size_t& i) {
  const std::size_t start = i;
  while (i < v.size() && IsTimeChar(v[i])) ++i;
  return v.substr(start, i - start);
}

// The station words of -ti and -tg, in upper case, capitalised or lower case.
void TakeStations(OptionWords& words) {
  words.TakeAny({"BASE", "Base", "base", "ROVER", "Rover", "rover"});
}

// Position of the marker in v: the first upper-case one, else the first
// lower-case one, not taken by a word; npos for none.
std::size_t Marker(const OptionWords& words, std::size_t pos, const std::string& v, char upper, char lower) {
  std::size_t at = std::string::npos;
  // The upper-case pass finishes before the lower-case pass starts, so in the value "1dD2" the D
  // at index 2 wins over the d at index 1.
  for (std::size_t i = 0; i < v.size() && at == std::string::npos; ++i)
    if (v[i] == upper && !words.Taken(pos + i)) at = i;
  for (std::size_t i = 0; i < v.size() && at == std::string::npos; ++i)
    if (v[i] == lower && !words.Taken(pos + i)) at = i;
  return at;
}

}  // namespace

// The first two values are the bounds and the last two make them open. kPositive therefore
// excludes 0, and kElevationMask gives 0 <= v < 90, as its rule text says.
const ValueRange kAnyFinite{-kInf, kInf, true, true};
const ValueRange kPositive{0.0L, kInf, true, true};
const ValueRange kElevationMask{0.0L, 90.0L, false, true};
const ValueRange kAzimuthOffset{-360.0L, 360.0L, false, false};

const RealOption kMaskOption{kElevationMask, "use -meDEGREES; 0 <= DEGREES < 90"};
const RealOption kResidualFactorOption{kPositive, "use -btFACTOR; a number above 0"};
const RealOption kMisclosureOption{kPositive, "use -ftMETRES; a number above 0"};
const RealOption kIterationThresholdOption{kPositive, "use -mtMETRES; a number above 0"};
const char* const kIterationCountRule = "use -miCOUNT; a whole number from 0";

bool ValueRange::Holds(long double v) const {
  // NaN and infinities are refused under every range, before any bound is compared.
  if (!std::isfinite(v)) return false;
  const bool aboveLo = loOpen ? v > lo : v >= lo;
  const bool belowHi = hiOpen ? v < hi : v <= hi;
  return aboveLo && belowHi;
}

bool ReadReal(const std::string& text, double& value) {
  // "e5", ".", "-", hexadecimal forms, inf and nan are no numbers.
  if (!IsDecimalNumber(text.c_str(), text.size())) return false;
  // IsDecimalNumber has already limited the text, so the end pointer is not needed. Only an
  // overflow to infinity, as for "1e999", is refused here.
  const double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadInteger(const std::string& text, int32_t& value) {
  std::size_t digits = 0;
  // One leading sign is allowed. "+", "-" and "" fail because AllDigits refuses an empty rest.
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) digits = 1;
  if (!AllDigits(text.substr(digits))) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end != text.c_str() + text.size()) return false;
  // A value that fits long long but not int32_t, such as 3000000000, is refused here rather than
  // narrowed.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ReadHMS(const std::string& text, long double& seconds) {
  seconds = 0.0L;
  // An empty text gives 0 s and is accepted.
  if (text.empty()) return true;
  std::string field[3];
  int n = 0;
  std::size_t start = 0;
  for (;;) {
    // Fields are filled from the front: one field is hours, two are hours and minutes, so "1:30"
    // gives 5400 s and "0:0:12.5" gives 12.5 s. A fourth field, as in "1:2:3:4", fails here.
    if (n == 3) return false;
    const std::size_t colon = text.find(':', start);
    field[n++] = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  // Hours and minutes whole numbers; seconds may have a fraction.
  for (int k = 0; k < n; ++k) {
    const std::string& f = field[k];
    // The 1-to-9-character limit refuses empty fields such as "1::2" or a trailing colon, and it
    // keeps atol within range of long.
    if (f.empty() || f.size() > 9) return false;
    if (k < 2 && !AllDigits(f)) return false;
    if (k == 2 && (!IsDigit(f[0]) || f.find_first_not_of("0123456789.") != std::string::npos)) return false;
  }
  double check = 0.0;
  if (n > 2 && !ReadReal(field[2], check)) return false;
  const long h = std::atol(field[0].c_str());
  const long m = n > 1 ? std::atol(field[1].c_str()) : 0;
  // As the former sscanf %Lf: the seconds in long double.
  const long double s = n > 2 ? std::strtold(field[2].c_str(), nullptr) : 0.0L;
  seconds = static_cast<long double>(h) * 3600 + static_cast<long double>(m) * 60 + s;
  return true;
}

std::string QuotedText(const std::string& value) {
  // A 70-character value is quoted as its first 60 characters followed by "...".
  return value.size() > kQuotedChars ? value.substr(0, kQuotedChars) + "..." : value;
}

std::string RefusedOptionText(const char* text, const char* arg) {
  std::string msg = text != nullptr ? text : "";
  // One trailing '!' is dropped so that the quote ends the message: "X NOT SET!" with "-ab" gives
  // X NOT SET - ARGUMENT "-ab"!.
  if (!msg.empty() && msg.back() == '!') msg.pop_back();
  return msg + " - ARGUMENT \"" + (arg != nullptr ? arg : "") + "\"!";
}

void RefuseOptionLetters(const char* text, const char* arg) {
  ProgramError(prgutil::PrgName, RefusedOptionText(text, arg).c_str());
}

void WarnOptionLetters(const char* text, const char* arg) {
  ProgramWarning(prgutil::PrgName, RefusedOptionText(text, arg).c_str());
}

const char* const kOrbitLettersText =
    "EPHEMERIS/PRECISE CLOCKS/ERP FILE NOT SET CORRECTLY [ use -e[p|g|r|e|c|o]FILENAME ]!";
const char* const kPlotLettersText = "GNUPLOT FILE NOT SET CORRECTLY [ use -gp[k|s]FILENAME ]!";

void RefuseOptionValue(const char* arg, int pos, const char* rule) {
  const std::string all = arg != nullptr ? arg : "";
  // The option is the first pos characters of the argument. An empty value selects the form
  // "OPTION -me WITHOUT VALUE [ rule ]!".
  const std::string option = all.substr(0, std::min<std::size_t>(static_cast<std::size_t>(pos), all.size()));
  const std::string value = QuotedText(ValueText(arg, pos));
  const std::string msg = value.empty()
                              ? "OPTION " + option + " WITHOUT VALUE [ " + rule + " ]!"
                              : "OPTION " + option + " VALUE \"" + value + "\" NOT VALID [ " + rule + " ]!";
  ProgramError(prgutil::PrgName, msg.c_str());
}

double OptionReal(const char* arg, int pos, const ValueRange& range, const char* rule) {
  double v = 0.0;
  if (!ReadReal(ValueText(arg, pos), v) || !range.Holds(v)) RefuseOptionValue(arg, pos, rule);
  return v;
}

double OptionReal(const char* arg, int pos, const RealOption& option) {
  return OptionReal(arg, pos, option.range, option.rule);
}

float OptionFloat(const char* arg, int pos, const ValueRange& range, const char* rule) {
  double v = 0.0;
  // The magnitude is checked against the float maximum before narrowing, and the range is tested
  // on the narrowed value. A number that rounds onto an open bound as a float is therefore
  // refused.
  if (!ReadReal(ValueText(arg, pos), v) || !(std::fabs(v) <= std::numeric_limits<float>::max()) ||
      !range.Holds(static_cast<float>(v)))
    RefuseOptionValue(arg, pos, rule);
  return static_cast<float>(v);
}

float OptionFloat(const char* arg, int pos, const RealOption& option) {
  return OptionFloat(arg, pos, option.range, option.rule);
}

int32_t OptionInteger(const char* arg, int pos, int32_t lo, const char* rule) {
  int32_t v = 0;
  // lo is a closed lower bound; the only upper limit is that of int32_t.
  if (!ReadInteger(ValueText(arg, pos), v) || v < lo) RefuseOptionValue(arg, pos, rule);
  return v;
}

void ParseTropoIntervalValue(const char* arg, bool stations, long double& interval, bool& hasShift,
                             long double& shift) {
  const std::string v = ValueText(arg, 3);
  const char* rule = stations ? "use -tih:m:s[dh:m:s][BASE,ROVER]; hours and minutes whole numbers"
                              : "use -tih:m:s[dh:m:s]; hours and minutes whole numbers";
  OptionWords words(arg, 3);
  if (stations) TakeStations(words);
  const std::size_t marker = Marker(words, 3, v, 'D', 'd');
  hasShift = marker != std::string::npos;
  long double d = 0.0L;
  if (hasShift) {
    std::size_t i = marker + 1;
    // A sign directly after the marker is refused, since the shift is a plain h:m:s.
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) RefuseOptionValue(arg, 3, rule);
    if (!ReadHMS(TimeRun(v, i), d)) RefuseOptionValue(arg, 3, rule);
    // The marker and its time are taken together, so the interval search below skips both.
    words.Take(3 + marker, 3 + i);
  }
  // The interval: the first time that no word or marker took; a sign before
  // it makes it no h:m:s.
  std::size_t i = 0;
  while (i < v.size() && (words.Taken(3 + i) || !IsTimeChar(v[i]))) ++i;
  // Taken(2 + i) is the argument position of v[i - 1]. A free sign before the interval is refused,
  // as in "-1:00", which would otherwise read as 3600 s.
  if (i > 0 && i < v.size() && (v[i - 1] == '-' || v[i - 1] == '+') && !words.Taken(2 + i))
    RefuseOptionValue(arg, 3, rule);
  const std::size_t start = i;
  long double t = 0.0L;
  // An empty run, when no time is given, reads as 0 s and is accepted.
  if (!ReadHMS(TimeRun(v, i), t)) RefuseOptionValue(arg, 3, rule);
  words.Take(3 + start, 3 + i);
  words.WarnUnread(rule);
  interval = t;
  if (hasShift) shift = d;
}

void ParseGradientValue(const char* arg, bool stations, bool& hasCount, int32_t& count) {
  const std::string v = ValueText(arg, 3);
  const char* rule = stations ? "use -tg[CONST|LINEAR|iCOUNT][BASE,ROVER]; COUNT a whole number"
                              : "use -tg[CONST|LINEAR|iCOUNT]; COUNT a whole number";
  OptionWords words(arg, 3);
  if (stations) TakeStations(words);
  const std::size_t marker = Marker(words, 3, v, 'I', 'i');
  hasCount = marker != std::string::npos;
  // The help's words: CONST holds no marker and keeps the count; the I of
  // LINEAR is the marker, with no number after it, which the grammar reads
  // as 0 (a gradient interval per zenith-delay interval).
  const std::string word = hasCount && marker > 0 ? v.substr(marker - 1, 6) : std::string();
  words.TakeAny({"CONST", "Const", "const", "LINEAR", "Linear", "linear"});
  if (word == "LINEAR" || word == "Linear" || word == "linear") {
    count = 0;
  } else if (hasCount) {
    std::size_t i = marker + 1;
    // One sign is allowed before the digits. A bare "i" leaves an empty text that ReadInteger
    // refuses, and "i2.5" is refused as a fraction.
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
    while (i < v.size() && IsDigit(v[i])) ++i;
    // A fraction is no count.
    if (i < v.size() && v[i] == '.') RefuseOptionValue(arg, 3, rule);
    if (!ReadInteger(v.substr(marker + 1, i - marker - 1), count)) RefuseOptionValue(arg, 3, rule);
    words.Take(3 + marker, 3 + i);
  }
  words.WarnUnread(rule);
}

void ParseL4ThresholdValue(const char* arg, long double& constant, long double& rate) {
  const std::string v = ValueText(arg, 3);
  const char* rule = "use -tcCONSTANT[,RATE][L|C]; CONSTANT above 0 m";
  std::size_t i = 0;
  while (i < v.size() && (IsDigit(v[i]) || v[i] == '.')) ++i;
  double c = 0.0, r = 0.0;
  if (!ReadReal(v.substr(0, i), c) || !kPositive.Holds(c)) RefuseOptionValue(arg, 3, rule);
  OptionWords words(arg, 3);
  // The separator, whatever it is, then the rate when one follows.
  const std::size_t rateStart = std::min(i + 1, v.size());
  // For "0.5,0.1L" the separator is the comma, the rate "0.1" ends at index 7, and the L remains
  // as the method letter. For "0.5" both rateStart and end are 3, so the rate stays 0.
  std::size_t end = rateStart;
  while (end < v.size() && IsNumberChar(v[end])) ++end;
  if (end > rateStart && !ReadReal(v.substr(rateStart, end - rateStart), r)) RefuseOptionValue(arg, 3, rule);
  // Letters that a conversion would still take for a number (nan, inf) are
  // no rate.
  if (end == rateStart && rateStart < v.size() && std::isalpha(static_cast<unsigned char>(v[rateStart])) != 0) {
    char* stop = nullptr;
    const char* rest = v.c_str() + rateStart;
    std::strtod(rest, &stop);
    if (stop != rest) RefuseOptionValue(arg, 3, rule);
  }
  // The constant, the separator and the rate are taken in one step, as argument positions 3 to 3 +
  // end.
  words.Take(3, 3 + end);
  for (const char* method : {"l", "L", "c", "C"}) words.Take(method);
  words.WarnUnread(rule);
  // The outputs are written only after every check has passed.
  constant = c;
  rate = r;
}
