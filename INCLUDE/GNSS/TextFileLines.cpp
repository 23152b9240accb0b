#include "GNSS/TextFileLines.h"

#include <cctype>
#include <fstream>

#include "GNSS/ReadTextLine.h"
#include "GNSS/ReaderSteps.h"
#include "GNSS/TimeConverse.h"
#include "GNSS/ymdhms.h"
#include "PROGINC/cstringf.h"

namespace txtline {

namespace {

// Longest field window handed to the field cutter when a field runs to the
// end of the line; every reader limits its lines far below this.
constexpr int kToEnd = 1 << 20;

// The first blank-delimited word of the field, or an empty text.
std::string LeadWord(const std::string& line, int pos, int len) {
  if (len < 0) len = kToEnd;
  const std::string f = GetFieldTrim(line.c_str(), pos, len);
  std::size_t n = 0;
  while (n < f.size() && !std::isspace(static_cast<unsigned char>(f[n]))) ++n;
  return f.substr(0, n);
}

}  // namespace

LineStatus ReadLines(std::istream& in, std::size_t maxLen, std::vector<std::string>& lines,
                     int32_t& badLine) {
  lines.clear();
  badLine = 0;
  std::string line;
  for (;;) {
    const LineStatus st = ReadTextLine(in, line, maxLen);
    if (st == LineStatus::END) return st;
    if (IsRefusedLine(st)) {
      badLine = static_cast<int32_t>(lines.size()) + 1;
      return st;
    }
    lines.push_back(line);
  }
}

bool ReadLines(const std::string& path, std::size_t maxLen, std::vector<std::string>& lines,
               int32_t& longLine) {
  lines.clear();
  longLine = 0;
  std::ifstream in(path);
  if (!in.is_open()) return false;
  int32_t bad = 0;
  const LineStatus st = ReadLines(in, maxLen, lines, bad);
  if (st == LineStatus::NUL_BYTE) FileReadError("FILE", path.c_str(), RefusedLineText(st, ""), bad);
  if (st == LineStatus::TOO_LONG) longLine = bad;
  return true;
}

bool IsBlank(const std::string& line) {
  for (char ch : line)
    if (!std::isspace(static_cast<unsigned char>(ch))) return false;
  return true;
}

bool LeadInt(const std::string& line, int pos, int len, int32_t& value) {
  const std::string w = LeadWord(line, pos, len);
  return FieldToInt(w.c_str(), 0, static_cast<int>(w.size()), value);
}

bool LeadLDouble(const std::string& line, int pos, int len, long double& value) {
  const std::string w = LeadWord(line, pos, len);
  return FieldToLDouble(w.c_str(), 0, static_cast<int>(w.size()), value);
}

bool LeadDate(const std::string& line, const int (&cols)[7], mjd& t) {
  uint16_t f[5] = {0, 0, 0, 0, 0};
  for (int k = 0; k < 5; ++k) {
    int32_t v = 0;
    if (!LeadInt(line, cols[k], cols[k + 1] - cols[k], v) || v < 0 || v > 65535) return false;
    f[k] = static_cast<uint16_t>(v);
  }
  long double sec = 0;
  if (!LeadLDouble(line, cols[5], cols[6] - cols[5], sec)) return false;
  // A date the calendar refuses, or a time past the end of the day, is a
  // damaged field of this line, not an error without a file.
  if (ymdhms::EpochFault(f[0], f[1], f[2], f[3], f[4], sec) != nullptr) return false;
  t = ymdhms2mjd(ymdhms(f[0], f[1], f[2], f[3], f[4], sec));
  return true;
}

}  // namespace txtline
