/*
 * Writes the report's layout on the standard output stream: character rules, the title block, the
 * sub-title family and numbers that may not fit their column. A rule is one empty field of width n
 * padded with the fill character. Rule sets the fill back to a blank afterwards, so a later setw
 * field pads with blanks. ProgramTitle reads the POut texts, so those must be filled before it
 * runs.
 */
#include "PROGINC/ProgramOutput.h"

#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "PROGINC/VarCout.h"
#include "funkcije/CppCas.h"

namespace {

// Labels of the three lines of the title block, 30 characters each.
const char* const kLabelProgram = "          PROGRAM:            ";
const char* const kLabelRights = "          COPYRIGHT:          ";
const char* const kLabelRelease = "          RELEASE:            ";

void Blanks(int n) {
  if (n > 0) std::cout << std::setfill(' ') << std::setw(n) << "";
}

// Resets the fill to a blank after the rule; without this, the next setw field on os would be
// padded with chr.
void Rule(std::ostream& os, char chr, int n) {
  os << std::setfill(chr) << std::setw(n) << "" << std::setfill(' ');
}

// A 30-character label, first left-adjusted in 35 columns and second right-adjusted in 45: 30 + 35
// + 45 = 110, the report width. The stream is left right-adjusted afterwards.
void TitleLine(const char* label, const char* first, const char* second) {
  std::cout << label << std::left << std::setw(35) << first << std::right << std::setw(45) << second
            << std::endl;
}

}  // namespace

// The blanks are written even when n <= 0, and in that case no line end follows them.
void PrintChar(char chr, int n, int nblank) {
  Blanks(nblank);
  if (n > 0) {
    Rule(std::cout, chr, n);
    std::cout << std::endl;
  }
}

void PrintCharNoEndl(char chr, int n) {
  if (n > 0) Rule(std::cout, chr, n);
}

void PrintChar(char chr, int n, std::ostream& os) {
  if (n > 0) {
    Rule(os, chr, n);
    os << std::endl;
  }
}

void ProgramTitle() {
  CppCas cas;
  char date[128];
  // snprintf cuts a time text longer than the buffer to 127 characters, counting the "DATE: "
  // prefix.
  std::snprintf(date, sizeof(date), "DATE: %s", cas.Ascii());

  // Fixed notation is never reset here, so it stays on std::cout for every later number in the
  // report.
  std::cout << std::fixed;
  PrintChar('_', kReportWidth, 0);
  PrintChar('*', kReportWidth, 0);
  TitleLine(kLabelProgram, POut::ProgramName, POut::ProgramDescription);
  TitleLine(kLabelRights, POut::Author, POut::ValidationDate);
  TitleLine(kLabelRelease, POut::Release, date);
  PrintChar('_', kReportWidth, 0);
  PrintChar('*', kReportWidth, 0);
  std::cout << std::endl << std::endl;
}

void ProgramSubTitle(const char* subtitle, int nblak) {
  PrintChar('=', kReportWidth, nblak);
  Blanks(nblak);
  std::cout << subtitle << std::endl;
  PrintChar('=', kReportWidth, nblak);
  std::cout << std::endl;
}

void ProgramSubSubTitle(const char* subtitle, int nblak) {
  Blanks(nblak);
  std::cout << subtitle << std::endl;
  // The underline takes the title's own length: "ITERATION PROCESS:" is 18 characters, so it gets
  // 18 "=" at the same indent.
  PrintChar('=', static_cast<int>(std::strlen(subtitle)), nblak);
  std::cout << std::endl;
}

void ProgramSubSubSubTitle(const char* subtitle, int nblak) {
  Blanks(nblak);
  std::cout << subtitle << std::endl;
  PrintChar('-', static_cast<int>(std::strlen(subtitle)), nblak);
  std::cout << std::endl;
}

void ProgramSubSubSubTitle(const char* subtitle) { ProgramSubSubSubTitle(subtitle, 0); }

void ProgramSubSubTitleOver(const char* subtitle, int nblak) {
  int n = static_cast<int>(std::strlen(subtitle));
  PrintChar('=', n, nblak);
  std::cout << subtitle << std::endl;
  PrintChar('=', n, nblak);
  std::cout << std::endl;
}

void ProgramCerrPrint(const char* pgm, const char* fun, const char* prt) {
  // Only the adjust field is saved and restored, so the caller's left or right setting on
  // std::cerr is kept. Each setw applies to one output only.
  std::ios_base::fmtflags adjust = std::cerr.flags() & std::ios_base::adjustfield;
  std::cerr << std::left << std::setw(10) << pgm << "::" << std::setw(15) << fun << ":" << prt << std::endl;
  std::cerr.setf(adjust, std::ios_base::adjustfield);
}

// Formats into a separate stream with os's locale, flags and precision, so the text's length is
// known before padding. With width 8, "12.500" becomes "  12.500". A 13-character "123456789.000"
// is written as " 123456789.000".
std::ostream& operator<<(std::ostream& os, const ReportField& f) {
  std::ostringstream text;
  text.imbue(os.getloc());
  text.flags(os.flags());
  text.precision(os.precision());
  if (f.whole)
    text << static_cast<long long>(f.value);
  else
    text << f.value;
  const std::string t = text.str();
  // Clears any width the caller set, so it does not apply to the single blank written before an
  // over-wide number.
  os.width(0);
  if (static_cast<int>(t.size()) >= f.width) return os << ' ' << t;
  return os << std::setw(f.width) << t;
}
