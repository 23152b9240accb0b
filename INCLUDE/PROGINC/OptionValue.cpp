#include "PROGINC/OptionValue.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "PROGINC/ProgramError.h"

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
// Longest value quoted in a frame; a longer one is cut and marked.
constexpr std::size_t kQuotedChars = 60;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters a decimal number may be made of; strtod alone would also
// take blanks, hexadecimal, inf and nan.
bool IsNumberChar(char c) { return IsDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'; }

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

std::string ValueText(const char* arg, int pos) {
  if (arg == nullptr || pos < 0 || static_cast<std::size_t>(pos) >= std::strlen(arg)) return std::string();
  return std::string(arg + pos);
}

// A run of characters of h:m:s from i on; i is moved past it.
std::string TimeRun(const std::string& v, std::size_t& i) {
  const std::size_t start = i;
  while (i < v.size() && (IsDigit(v[i]) || v[i] == ':' || v[i] == '.')) ++i;
  return v.substr(start, i - start);
}

bool IsSeparator(char c) { return c == ',' || c == ';' || c == '/' || c == '+' || c == ' '; }

// Length of the station word (BASE, ROVER in upper case, capitalised or lower
// case) at i, 0 when none starts there.
std::size_t StationWord(const std::string& v, std::size_t i) {
  static const char* const words[] = {"BASE", "Base", "base", "ROVER", "Rover", "rover"};
  for (const char* w : words) {
    const std::size_t n = std::strlen(w);
    if (v.compare(i, n, w) == 0) return n;
  }
  return 0;
}

// The rest of the value from i holds only station words and separators.
bool OnlyStations(const std::string& v, std::size_t i, bool stations) {
  while (i < v.size()) {
    if (IsSeparator(v[i]) && stations) {
      ++i;
    } else if (std::size_t n = stations ? StationWord(v, i) : 0) {
      i += n;
    } else {
      return false;
    }
  }
  return true;
}

const char* const kTimeRule = "h:m:s, minutes and seconds below 60";

}  // namespace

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
  if (!std::isfinite(v)) return false;
  const bool aboveLo = loOpen ? v > lo : v >= lo;
  const bool belowHi = hiOpen ? v < hi : v <= hi;
  return aboveLo && belowHi;
}

bool ReadReal(const std::string& text, double& value) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsNumberChar(c)) return false;
  // At least one digit before any exponent: "e5", "." and "-" are no numbers.
  const std::size_t mantissaEnd = text.find_first_of("eE");
  if (text.find_first_of("0123456789") >= mantissaEnd) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadInteger(const std::string& text, int32_t& value) {
  std::size_t digits = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) digits = 1;
  if (!AllDigits(text.substr(digits))) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end != text.c_str() + text.size()) return false;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ReadHMS(const std::string& text, long double& seconds) {
  seconds = 0.0L;
  if (text.empty()) return true;
  std::string field[3];
  int n = 0;
  std::size_t start = 0;
  for (;;) {
    if (n == 3) return false;
    const std::size_t colon = text.find(':', start);
    field[n++] = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  // Hours and minutes whole numbers; seconds may have a fraction.
  for (int k = 0; k < n; ++k) {
    const std::string& f = field[k];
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
  if (m >= 60 || !(s < 60.0L)) return false;
  seconds = static_cast<long double>(h) * 3600 + static_cast<long double>(m) * 60 + s;
  return true;
}

void RefuseOptionValue(const char* arg, int pos, const char* rule) {
  const std::string all = arg != nullptr ? arg : "";
  const std::string option = all.substr(0, std::min<std::size_t>(static_cast<std::size_t>(pos), all.size()));
  std::string value = ValueText(arg, pos);
  if (value.size() > kQuotedChars) value = value.substr(0, kQuotedChars) + "...";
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

int32_t OptionInteger(const char* arg, int pos, int32_t lo, const char* rule) {
  int32_t v = 0;
  if (!ReadInteger(ValueText(arg, pos), v) || v < lo) RefuseOptionValue(arg, pos, rule);
  return v;
}

void ParseTropoIntervalValue(const char* arg, bool stations, long double& interval, bool& hasShift,
                             long double& shift) {
  const std::string v = ValueText(arg, 3);
  const char* rule = stations ? "use -tih:m:s[dh:m:s][BASE,ROVER]; h:m:s with minutes and seconds below 60"
                              : "use -tih:m:s[dh:m:s]; h:m:s with minutes and seconds below 60";
  std::size_t i = 0;
  long double t = 0.0L, d = 0.0L;
  if (!ReadHMS(TimeRun(v, i), t)) RefuseOptionValue(arg, 3, rule);
  hasShift = i < v.size() && (v[i] == 'd' || v[i] == 'D');
  if (hasShift) {
    ++i;
    if (!ReadHMS(TimeRun(v, i), d)) RefuseOptionValue(arg, 3, rule);
  }
  if (!OnlyStations(v, i, stations)) RefuseOptionValue(arg, 3, rule);
  interval = t;
  if (hasShift) shift = d;
}

void ParseGradientValue(const char* arg, bool stations, bool& hasCount, int32_t& count) {
  const std::string v = ValueText(arg, 3);
  const char* rule = stations ? "use -tg[iCOUNT][BASE,ROVER]; COUNT a whole number" : "use -tg[iCOUNT]; COUNT a whole number";
  hasCount = false;
  std::size_t i = 0;
  while (i < v.size()) {
    if (stations && IsSeparator(v[i])) {
      ++i;
    } else if (std::size_t n = stations ? StationWord(v, i) : 0) {
      i += n;
    } else if ((v[i] == 'i' || v[i] == 'I') && !hasCount) {
      const std::size_t start = ++i;
      if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
      while (i < v.size() && IsDigit(v[i])) ++i;
      if (!ReadInteger(v.substr(start, i - start), count)) RefuseOptionValue(arg, 3, rule);
      hasCount = true;
    } else {
      RefuseOptionValue(arg, 3, rule);
    }
  }
}

void ParseL4ThresholdValue(const char* arg, long double& constant, long double& rate) {
  const std::string v = ValueText(arg, 3);
  const char* rule = "use -tcCONSTANT[,RATE][L|C]; CONSTANT above 0 m";
  std::size_t i = 0;
  while (i < v.size() && (IsDigit(v[i]) || v[i] == '.')) ++i;
  double c = 0.0, r = 0.0;
  if (!ReadReal(v.substr(0, i), c) || !kPositive.Holds(c)) RefuseOptionValue(arg, 3, rule);
  std::string rest = i < v.size() ? v.substr(i + 1) : std::string();
  const char separator = i < v.size() ? v[i] : ',';
  const bool methodSeparator = std::strchr("lLcC", separator) != nullptr;
  if (!methodSeparator && !IsSeparator(separator) && separator != '-' && separator != ':')
    RefuseOptionValue(arg, 3, rule);
  while (!rest.empty() && std::strchr("lLcC", rest.back()) != nullptr) rest.pop_back();
  if (!rest.empty() && (methodSeparator || !ReadReal(rest, r))) RefuseOptionValue(arg, 3, rule);
  constant = c;
  rate = r;
}
