#include "GNSS/GPSbEphHeader.h"

#include <cmath>
#include <istream>
#include <string>

#include "GNSS/ReaderSteps.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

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
    ReadNavHeaderLine(in, file, lineNo, line, Error);

    // The label may stand anywhere in the line; the first label of this
    // order that the line contains decides.
    if (line.find("END OF HEADER") != std::string::npos) return;
    // The Galileo file comes in the GPS layout; a GLONASS file would be read
    // as garbage orbits.
    if (line.find("RINEX VERSION / TYPE") != std::string::npos) CheckNavFileType(line, file, "GPS OR GALILEO", "NE", "GE", Error);
    if (ReadNavProgramLabels(line, version, type, pgm, runby, date)) continue;
    if (line.find("ION ALPHA") != std::string::npos) {
      for (int i = 0; i < 4; ++i) alfa[i] = MantissaExponent(line, 2 + 12 * i, 8, 11 + 12 * i, 3);
    } else if (line.find("ION BETA") != std::string::npos) {
      for (int i = 0; i < 4; ++i) beta[i] = MantissaExponent(line, 2 + 12 * i, 8, 11 + 12 * i, 3);
    } else if (line.find("DELTA-UTC: A0,A1,T,W") != std::string::npos) {
      a0 = MantissaExponent(line, 3, 15, 19, 3);
      a1 = MantissaExponent(line, 22, 15, 38, 3);
      T = FieldInt(line.c_str(), 41, 9);
      W = FieldInt(line.c_str(), 50, 9);
    } else {
      ReadNavClosingLabels(line, leaps, Warning);
    }
  }
}

void GPSbEphHeader::Warning(const char* text) {
  prgutil::ShowFrame(std::string("\n#### GPSbEphHeader: Warning -> ") + text +
                     " ####\n     Continuing GPSbEphHeader ... \n");
}

void GPSbEphHeader::Error(const char* text) {
  prgutil::ShowFrame(std::string("\n#### GPSbEphHeader: Error -> ") + text +
                     " ####\n     Exiting GPSbEphHeader ... \n");
  prgutil::FatalExit();
}
