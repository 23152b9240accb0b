/*
 * Prints the settings lines that both programs share, on std::cout. Several functions set a
 * precision or width and leave the precision on the stream. Every value depends on the fixed
 * notation that ProgramTitle turns on, so SettingsReportTitle has to run first. ReportIteration
 * switches to scientific notation only for its threshold.
 */
#include "SettingsReport.h"

#include <cstdio>
#include <iomanip>
#include <iostream>

#include "GNSS/TroposphereModel.h"
#include "PROGINC/ProgramOutput.h"
#include "PROGINC/VarCout.h"

namespace {

// N comes from the array type, for example 64 for POut::Author. snprintf cuts src to N-1
// characters and always ends the text with a terminator.
template <std::size_t N>
void SetText(char (&dst)[N], const char* src) {
  std::snprintf(dst, N, "%s", src);
}

}  // namespace

// The POut texts are filled before ProgramTitle, which prints them.
void SettingsReportTitle(const char* name, const char* description, const char* release) {
  SetText(POut::ProgramName, name);
  SetText(POut::ProgramDescription, description);
  SetText(POut::Author, "Tesvar and Kolmir authors");
  SetText(POut::ValidationDate, "2021");
  SetText(POut::Release, release);
  ProgramTitle();

  ProgramSubTitle("PROGRAM SETTINGS AND INPUT PARAMETERS:", 0);
  std::cout << std::endl;
}

void ReportFileLine(const char* label, bool isSet, const std::string& name) {
  std::cout << label << (isSet ? name : std::string(" ---")) << std::endl;
}

void ReportYesLine(const char* label, bool isSet) { std::cout << label << (isSet ? "YES" : " ---") << std::endl; }

void ReportValueLine(const char* label, bool isSet, long double value, int width, int precision, const char* unit,
                     const char* otherwise) {
  std::cout << label;
  // The width applies to the value only, and the precision stays on std::cout. With fixed
  // notation, precision 3 and width 8, the value 1.5 prints as "YES [   1.500" followed by the
  // unit and "]".
  if (isSet)
    std::cout << "YES [" << std::setprecision(precision) << std::setw(width) << value << unit << "]";
  else
    std::cout << otherwise;
  std::cout << std::endl;
}

void ReportProductFiles(const ReportedFile (&files)[kReportedProducts]) {
  // The labels must follow the order of the files array. Each label is 40 characters, so the names
  // start in one column.
  static const char* const labels[kReportedProducts] = {
      "  Satellite problem file              : ", "  GPS broadcast navigation file       : ",
      "  GLONASS broadcast navigation file   : ", "  GALILEO broadcast navigation file   : ",
      "  MULTI-GNSS precise ephemeris file   : ", "  MULTI-GNSS precise clock file       : ",
      "  GLONASS frequency channel file      : ", "  Earth rotation parameters file      : ",
      "  Ocean tide loading file (BLQ)       : ", "  VMF1 mapping function / model file  : ",
      "  GPT2 mapping function / model file  : ", "  Ionosphere IONEX model file         : ",
      "  Ionosphere Klobuchar model file     : ", "  Ionosphere DiZeda model file        : ",
      "  Antenna phase center variation file : "};
  for (int i = 0; i < kReportedProducts; ++i) ReportFileLine(labels[i], files[i].isSet, files[i].name);
}

void ReportSatelliteSystems(const char* label, bool gps, bool gln, bool gal) {
  std::ostream& o = std::cout;
  o << label;
  // Each selected system is written after a blank. When none is selected, only the label is
  // printed.
  if (gps) o << " GPS";
  if (gln) o << " GLONASS";
  if (gal) o << " GALILEO";
  o << std::endl;
}

void ReportCodeObservations(const char* label, bool c1, bool p1, bool p2, bool pc3, bool pp3) {
  std::ostream& o = std::cout;
  o << label;
  if (c1) o << " C/A";
  if (p1) o << " P1";
  if (p2) o << " P2";
  if (pc3) o << " P3[C/A,P2]";
  if (pp3) o << " P3[P1,P2]";
  o << std::endl;
}

void ReportMinElevation(double minElevation, bool isSet) {
  std::cout << "  Minimum elevation angle             : " << std::setprecision(1) << minElevation
            << (isSet ? " [MANUALLY SET]" : " [DEFAULT VALUE]") << std::endl;
}

void ReportTroposphereModel(gTropModel& model, bool isSet, int16_t modelCode, int16_t mappingCode) {
  std::ostream& o = std::cout;
  o << "  Troposphere modeling                :" << std::endl;
  // When isSet is false the model object is not touched, and both lines print " ---".
  char name[64] = " ---", mapping[64] = " ---";
  if (isSet) {
    // Selecting the model and mapping function changes the caller's model as well as what is
    // printed.
    model.SetTropModel(modelCode);
    model.SetMappFunction(mappingCode);
    model.GetTropModel(name);
    model.GetTropMappF(mapping);
  }
  o << "     Troposphere model                : " << name << std::endl;
  o << "     Troposphere mapping function     : " << mapping << std::endl;
}

void ReportIonosphere(bool ionex, bool klobuchar, bool ionoFree) {
  std::cout << "  Ionosphere modeling                 :" << std::endl;
  ReportYesLine("     IONEX model                      : ", ionex);
  ReportYesLine("     Global Klobuchar parameters      : ", klobuchar);
  ReportYesLine("     Iono-free linear combination     : ", ionoFree);
}

void ReportReferenceSigmas(long double sigC, long double sigP, long double sigL, long double sig0) {
  std::ostream& o = std::cout;
  o << "  Reference standard deviatons        :" << std::endl;
  // Fixed notation with precision 4: 0.3 prints as "0.3000", which fills the width of 6.
  o << std::setprecision(4);
  o << "      observation C/A             [m] : " << std::setw(6) << sigC << std::endl;
  o << "      observation P1/P2           [m] : " << std::setw(6) << sigP << std::endl;
  o << "      observation L1/L2           [m] : " << std::setw(6) << sigL << std::endl;
  o << "      reference std. dev. apriori [m] : " << std::setw(6) << sig0 << std::endl;
}

namespace {

void SecondsLine(const char* label, bool isSet, long double seconds) {
  std::cout << label;
  if (isSet)
    std::cout << std::setprecision(1) << seconds << " s";
  else
    std::cout << " ---";
  std::cout << std::endl;
}

}  // namespace

void ReportTropoIntervals(bool estimated, long double interval, long double shift) {
  SecondsLine("      Troposphere interval            : ", estimated, interval);
  SecondsLine("      Troposphere epoch shift         : ", estimated, shift);
}

void ReportGradientIntervals(bool estimated, int32_t nIntervals) {
  std::ostream& o = std::cout;
  o << "      Number of gradient intervals    : ";
  // A count of zero means the gradients use the same intervals as the zenith delays.
  if (!estimated)
    o << " ---";
  else if (nIntervals == 0)
    o << " same as ZTDs";
  else
    o << nIntervals;
  o << std::endl;
}

void ReportIteration(int32_t maxIter, double threshold) {
  std::ostream& o = std::cout;
  ProgramSubSubTitle("ITERATION PROCESS:", 0);
  o << "  Maximum number of iteration         : " << maxIter << std::endl;
  // Scientific notation is used for the threshold only; 1e-5 prints as "1.00e-05". Fixed notation
  // is restored so later lines keep it.
  o << "  Iteration process threshold         : " << std::scientific << std::setprecision(2) << threshold
    << std::fixed << std::endl;
  o << std::endl << std::endl;
}
