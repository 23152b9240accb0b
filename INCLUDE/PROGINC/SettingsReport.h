#ifndef PROGINC_SETTINGSREPORT_H
#define PROGINC_SETTINGSREPORT_H

// Lines of the settings report that both programs print the same way, on the
// standard output stream. Every function takes the values it prints; the
// labels are the programs' own where they differ.

#include <cstdint>
#include <string>

class gTropModel;

// Fills the title-block texts, prints the title block and the settings
// sub-title followed by an empty line.
void SettingsReportTitle(const char* name, const char* description, const char* release);

// label, then the name when set, else " ---".
void ReportFileLine(const char* label, bool isSet, const std::string& name);
// label, then "YES" when set, else " ---".
void ReportYesLine(const char* label, bool isSet);
// label, then "YES [" value unit "]" with the given width and precision when
// set, else the text otherwise.
void ReportValueLine(const char* label, bool isSet, long double value, int width, int precision, const char* unit,
                     const char* otherwise);

// A file of the product list below, given or not.
struct ReportedFile {
  bool isSet;
  const std::string& name;
};
constexpr int kReportedProducts = 15;
// The products both programs read, from the satellite problem file to the
// antenna phase center variation file, in this order.
void ReportProductFiles(const ReportedFile (&files)[kReportedProducts]);

// label, then the satellite systems selected.
void ReportSatelliteSystems(const char* label, bool gps, bool gln, bool gal);
// label, then the code observations selected.
void ReportCodeObservations(const char* label, bool c1, bool p1, bool p2, bool pc3, bool pp3);
void ReportMinElevation(double minElevation, bool isSet);  // deg
// Selects the model and the mapping function into model when set (codes as
// in gTropModel) and prints their names, else " ---".
void ReportTroposphereModel(gTropModel& model, bool isSet, int16_t modelCode, int16_t mappingCode);
// The ionosphere models used: IONEX, Klobuchar, the iono-free combination.
void ReportIonosphere(bool ionex, bool klobuchar, bool ionoFree);
// m; sig0 as the standard deviation.
void ReportReferenceSigmas(long double sigC, long double sigP, long double sigL, long double sig0);
// Interval and epoch shift of the estimated zenith delays, s.
void ReportTropoIntervals(bool estimated, long double interval, long double shift);
void ReportGradientIntervals(bool estimated, int32_t nIntervals);
void ReportIteration(int32_t maxIter, double threshold);

#endif
