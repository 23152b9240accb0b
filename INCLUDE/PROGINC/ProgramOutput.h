#ifndef PROGINC_PROGRAMOUTPUT_H
#define PROGINC_PROGRAMOUTPUT_H

// Report layout on the standard output stream: character rules, the title
// block and the sub-title family. Rules are written as one field of width n
// filled with the character; the fill character is a blank again afterwards.

#include <ostream>
#include <type_traits>

// nblank blanks (when nblank > 0), then n copies of chr and a line end when
// n > 0; without copies no line end follows the blanks.
void PrintChar(char chr, int n, int nblank);
// n copies of chr, no line end; nothing when n <= 0.
void PrintCharNoEndl(char chr, int n);
// n copies of chr and a line end on the given stream when n > 0.
void PrintChar(char chr, int n, std::ostream& os);

// Width of the report's rules and title block, in characters.
constexpr int kReportWidth = 110;

// The title block from the POut texts; switches the standard output stream to
// fixed-point notation for the rest of the run and leaves it right-adjusted.
void ProgramTitle();

// nblak blanks + 110 "="; nblak blanks + subtitle; the rule again; an empty line.
void ProgramSubTitle(const char* subtitle, int nblak);
// The title underlined with "=" to its own length, both indented; an empty line.
void ProgramSubSubTitle(const char* subtitle, int nblak);
// The title underlined with "-" to its own length, both indented; an empty line.
void ProgramSubSubSubTitle(const char* subtitle, int nblak);
void ProgramSubSubSubTitle(const char* subtitle);
// Indented "=" rule, the title (not indented), the rule again, an empty line.
void ProgramSubSubTitleOver(const char* subtitle, int nblak);

// A number for a report column of the given width, written right-adjusted
// with the notation and precision the stream has. A number as wide as its
// column or wider (a correction of millions of metres from a wrong input) is
// written whole after one blank, so that it never runs into the column before
// it; the columns after it move to the right. Numbers that fit come out as
// with setw. An integer (a count) is written as an integer.
struct ReportField {
  long double value;
  int width;
  bool whole = false;  // written as an integer
  ReportField(long double v, int w) : value(v), width(w) {}
  template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  ReportField(I v, int w) : value(static_cast<long double>(v)), width(w), whole(true) {}
};
std::ostream& operator<<(std::ostream& os, const ReportField& f);

// On the standard error stream: pgm left-aligned in 10 columns, "::", fun
// left-aligned in 15 columns, ":", prt and a line end.
void ProgramCerrPrint(const char* pgm, const char* fun, const char* prt);

#endif
