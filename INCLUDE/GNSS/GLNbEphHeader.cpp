#include "GNSS/GLNbEphHeader.h"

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

// Calendar field of the "CORR TO SYSTEM TIME" line, kept within the range of
// the ymdhms fields so that a damaged value is refused by ymdhms itself.
uint16_t DateField(const std::string& line, int pos) {
  const int32_t v = FieldInt(line.c_str(), pos, 6);
  return static_cast<uint16_t>(v < 0 ? 0 : (v > 65535 ? 65535 : v));
}

}  // namespace

GLNbEphHeader::GLNbEphHeader()
    : version(0.0f), type{}, pgm{}, runby{}, date{}, TauC(0.0L), RefTimeCorr(), leaps(0) {}

void GLNbEphHeader::ReadHeader(std::istream& in, const char* file, int32_t& lineNo) {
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
    } else if (line.find("CORR TO SYSTEM TIME") != std::string::npos) {
      RefTimeCorr = ymdhms(DateField(line, 0), DateField(line, 6), DateField(line, 12), 0, 0, 0.0L);
      // TauC enters every evaluation: a damaged value must not become a zero.
      long double mant = 0.0L;
      int32_t expo = 0;
      if (!FieldToLDouble(line.c_str(), 20, 16, mant) || !FieldToInt(line.c_str(), 37, 3, expo))
        Error((std::string("FILE ") + file + ": HEADER LINE " + std::to_string(lineNo) +
               " -> CORR TO SYSTEM TIME NOT READABLE!").c_str());
      TauC = mant * std::pow(10.0L, expo);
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

void GLNbEphHeader::Warning(const char* text) {
  std::cout << std::endl;
  std::cout << "#### GLNbEphHeader: Warning -> " << text << " ####" << std::endl;
  std::cout << "     Continuing GLNbEphHeader ... " << std::endl;
}

void GLNbEphHeader::Error(const char* text) {
  std::cout << std::endl;
  std::cout << "#### GLNbEphHeader: Error -> " << text << " ####" << std::endl;
  std::cout << "     Exiting GLNbEphHeader ... " << std::endl;
  prgutil::FatalExit();
}
