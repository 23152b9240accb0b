#include "GNSS/GPSbEphHeader.h"

#include <cmath>
#include <cstring>
#include <iostream>
#include <string>

#include "GNSS/ReadTextLine.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

// Longest header line the reader takes.
constexpr std::size_t kMaxHeaderLine = 99;

// Trimmed field (0-based column pos, width len) copied into a buffer of size n.
void CopyField(const std::string& line, int pos, int len, char* out, std::size_t n) {
  const std::string f = GetFieldTrim(line.c_str(), pos, len);
  std::strncpy(out, f.c_str(), n - 1);
  out[n - 1] = '\0';
}

// A value written as a mantissa field and a separate exponent field, the
// exponent letter between them skipped (RINEX 2 D12.4 and D19.12 forms).
long double MantissaExponent(const std::string& line, int mpos, int mlen, int epos, int elen) {
  return FieldLDouble(line.c_str(), mpos, mlen) * std::pow(10.0L, FieldInt(line.c_str(), epos, elen));
}

}  // namespace

GPSbEphHeader::GPSbEphHeader()
    : version(0.0f), type{}, pgm{}, runby{}, date{}, a0(0.0L), a1(0.0L), T(0), W(0), leaps(0),
      alfa{}, beta{} {}

void GPSbEphHeader::ReadHeader(std::istream& in, const char* file, int32_t& lineNo) {
  std::string line;
  for (;;) {
    const LineStatus st = ReadTextLine(in, line, kMaxHeaderLine);
    if (st == LineStatus::END)
      Error((std::string("FILE ") + file + " ENDS BEFORE THE END OF HEADER LINE!").c_str());
    ++lineNo;
    if (st == LineStatus::TOO_LONG)
      Error((std::string("FILE ") + file + ": HEADER LINE " + std::to_string(lineNo) +
             " LONGER THAN 99 CHARACTERS!").c_str());

    // The label may stand anywhere in the line; the first label of this
    // order that the line contains decides.
    if (line.find("END OF HEADER") != std::string::npos) return;
    if (line.find("RINEX VERSION / TYPE") != std::string::npos) {
      version = static_cast<float>(FieldDouble(line.c_str(), 0, 9));
      CopyField(line, 20, 19, type, sizeof(type));
    } else if (line.find("PGM / RUN BY / DATE") != std::string::npos) {
      CopyField(line, 0, 20, pgm, sizeof(pgm));
      CopyField(line, 20, 20, runby, sizeof(runby));
      CopyField(line, 40, 20, date, sizeof(date));
    } else if (line.find("ION ALPHA") != std::string::npos) {
      for (int i = 0; i < 4; ++i) alfa[i] = MantissaExponent(line, 2 + 12 * i, 8, 11 + 12 * i, 3);
    } else if (line.find("ION BETA") != std::string::npos) {
      for (int i = 0; i < 4; ++i) beta[i] = MantissaExponent(line, 2 + 12 * i, 8, 11 + 12 * i, 3);
    } else if (line.find("DELTA-UTC: A0,A1,T,W") != std::string::npos) {
      a0 = MantissaExponent(line, 3, 15, 19, 3);
      a1 = MantissaExponent(line, 22, 15, 38, 3);
      T = FieldInt(line.c_str(), 41, 9);
      W = FieldInt(line.c_str(), 50, 9);
    } else if (line.find("LEAP SECONDS") != std::string::npos) {
      leaps = static_cast<int16_t>(FieldInt(line.c_str(), 0, 6));
    } else if (line.find("COMMENT") != std::string::npos) {
      continue;
    } else {
      const std::string label = line.size() > 60 ? line.substr(60) : std::string();
      Warning((label + " -> UNKNOWN HEADER LABEL").c_str());
    }
  }
}

void GPSbEphHeader::Warning(const char* text) {
  std::cout << std::endl;
  std::cout << "#### GPSbEphHeader: Warning -> " << text << " ####" << std::endl;
  std::cout << "     Continuing GPSbEphHeader ... " << std::endl;
}

void GPSbEphHeader::Error(const char* text) {
  std::cout << std::endl;
  std::cout << "#### GPSbEphHeader: Error -> " << text << " ####" << std::endl;
  std::cout << "     Exiting GPSbEphHeader ... " << std::endl;
  prgutil::FatalExit();
}
