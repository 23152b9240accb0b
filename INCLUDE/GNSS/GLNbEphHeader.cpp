#include "GNSS/GLNbEphHeader.h"

#include <cmath>
#include <istream>
#include <string>

#include "GNSS/ReaderSteps.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cstringf.h"

namespace {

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
    ReadNavHeaderLine(in, file, lineNo, line, Error);

    // The label may stand anywhere in the line; the first label of this
    // order that the line contains decides.
    if (line.find("END OF HEADER") != std::string::npos) return;
    if (line.find("RINEX VERSION / TYPE") != std::string::npos) CheckNavFileType(line, file, "GLONASS", "G", "R", Error);
    if (ReadNavProgramLabels(line, version, type, pgm, runby, date)) continue;
    if (line.find("CORR TO SYSTEM TIME") != std::string::npos) {
      RefTimeCorr = ymdhms(DateField(line, 0), DateField(line, 6), DateField(line, 12), 0, 0, 0.0L);
      // TauC enters every evaluation: a damaged value must not become a zero.
      long double mant = 0.0L;
      int32_t expo = 0;
      if (!FieldToLDouble(line.c_str(), 20, 16, mant) || !FieldToInt(line.c_str(), 37, 3, expo))
        Error((std::string("FILE ") + file + ": HEADER LINE " + std::to_string(lineNo) +
               " -> CORR TO SYSTEM TIME NOT READABLE!").c_str());
      TauC = mant * std::pow(10.0L, expo);
    } else {
      ReadNavClosingLabels(line, leaps, Warning);
    }
  }
}

void GLNbEphHeader::Warning(const char* text) {
  prgutil::ShowFrame(std::string("\n#### GLNbEphHeader: Warning -> ") + text +
                     " ####\n     Continuing GLNbEphHeader ... \n");
}

void GLNbEphHeader::Error(const char* text) {
  prgutil::ShowFrame(std::string("\n#### GLNbEphHeader: Error -> ") + text +
                     " ####\n     Exiting GLNbEphHeader ... \n");
  prgutil::FatalExit();
}
