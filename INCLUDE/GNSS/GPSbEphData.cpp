#include "GNSS/GPSbEphData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "GNSS/ReaderSteps.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/ProgramError.h"
#include "matrix/UniqList.h"

namespace {

// Longest text before an exponent letter that one value may take.
constexpr std::size_t kMaxMantissa = 29;
// Longest exponent accepted; broadcast values need two digits.
constexpr int kMaxExponentDigits = 4;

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
  return digit;
}

}  // namespace

GPSbEphData::GPSbEphData() : nsatall(0) {}

void GPSbEphData::SetNRecords(uint32_t n) {
  if (n == 0) Error("NUMBER OF RECORDS not set!");
  if (n > static_cast<uint32_t>(std::numeric_limits<int32_t>::max() / NPARAM))
    Error("NUMBER OF RECORDS not valid!");
  nsatall = n;
  const int32_t rows = static_cast<int32_t>(n);
  sat.Resize(rows, 1);
  mjdo.Resize(rows, 1);
  data.Resize(rows, NPARAM);
}

bool GPSbEphData::ReadParameter(std::istream& is, long double& value) {
  std::string mant;
  int ch = 0;
  for (;;) {
    ch = is.get();
    if (ch == std::char_traits<char>::eof()) return false;
    if (ch == 'D' || ch == 'E' || ch == 'e') break;
    mant.push_back(static_cast<char>(ch));
    if (mant.size() > kMaxMantissa) return false;
  }
  std::size_t b = 0, e = mant.size();
  while (b < e && IsSpace(static_cast<unsigned char>(mant[b]))) ++b;
  while (e > b && IsSpace(static_cast<unsigned char>(mant[e - 1]))) --e;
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
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

int32_t GPSbEphData::ReadRecordText(std::istream& in, std::string& body, std::vector<std::size_t>& lineStart) {
  body.clear();
  lineStart.clear();
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 255) return static_cast<int32_t>(lineStart.size()) + 1;
    lineStart.push_back(body.size());
    body += line;
    body += '\n';
  }
  return 0;
}

int32_t GPSbEphData::LineOf(const std::vector<std::size_t>& lineStart, std::streamoff pos) {
  if (pos < 0) return static_cast<int32_t>(lineStart.size());
  const auto it = std::upper_bound(lineStart.begin(), lineStart.end(), static_cast<std::size_t>(pos));
  return static_cast<int32_t>(it - lineStart.begin());
}

int GPSbEphData::ReadSatNumber(std::istream& is, int32_t& number) {
  is >> std::ws;
  const int c = is.peek();
  if (c == std::char_traits<char>::eof()) return 0;
  if (!std::isdigit(c)) return -1;
  long n = 0;
  if (!(is >> n) || n < 1 || n > 999) return -1;
  number = static_cast<int32_t>(n);
  return 1;
}

void GPSbEphData::ReadRecords(std::istream& in, const char* file, int32_t firstLine) {
  // The epoch a record writes is its toc; the fit interval and the spare
  // fields of the last line are not read.
  const NavRecords recs =
      ReadNavRecords(in, file, firstLine, NPARAM, [](int32_t, const ymdhms& ep) { return ymdhms2mjd(ep); }, Error);
  SetNRecords(static_cast<uint32_t>(recs.sat.size()));
  FillNavTables(recs, NPARAM, sat, mjdo, data);
  satList = UniqList(sat);
}

void GPSbEphData::Warning(const char* text) {
  std::cout << std::endl;
  std::cout << "#### GPSbEphData: Warning -> " << text << " ####" << std::endl;
  std::cout << "     Continuing GPSbEphData ... " << std::endl;
}

void GPSbEphData::Error(const char* text) {
  std::cout << std::endl;
  std::cout << "#### GPSbEphData: Error -> " << text << " ####" << std::endl;
  std::cout << "     Exiting GPSbEphData ... " << std::endl;
  prgutil::FatalExit();
}
