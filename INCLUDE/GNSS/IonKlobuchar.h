#ifndef GNSS_IONKLOBUCHAR_H
#define GNSS_IONKLOBUCHAR_H

// Broadcast ionosphere model of GPS: the eight Klobuchar coefficients from the
// header of a RINEX 2 GPS navigation file and the single-frequency slant delay
// on L1.

#include <cstdint>
#include <istream>
#include <string>

class IonKlobuchar {
 public:
  // Everything zero; with zero coefficients the model still gives the
  // night-time term.
  IonKlobuchar();

  // Reads the navigation file header up to and including "END OF HEADER";
  // the data records behind it are not read. A header that is not one of
  // navigation data, that ends before "END OF HEADER" or lacks the ION ALPHA
  // or ION BETA line ends the run.
  friend std::istream& operator>>(std::istream& in, IonKlobuchar& hd);
  // The same from the file of that name; the frames name the file and the
  // line (a coefficient that is not a number, or beyond the double range
  // once its D exponent is applied, among the faults).
  void ReadFile(const std::string& file);

  // m, slant ionospheric delay on L1 for a station at latitude fi and
  // longitude la, a satellite at elevation elev and azimuth azimuth (all
  // degrees), at sod seconds of the GPS day.
  double CalcIonDelay(double fi, double la, double elev, double azimuth, double sod) const;

  float GetVersion() const { return version; }
  const std::string& GetType() const { return type; }
  const std::string& GetPgm() const { return pgm; }
  const std::string& GetRunBy() const { return runby; }
  const std::string& GetDate() const { return date; }
  long double GetA0() const { return a0; }
  long double GetA1() const { return a1; }
  int32_t GetT() const { return T; }
  int32_t GetW() const { return W; }
  int16_t GetLeaps() const { return leaps; }
  // Coefficient k = 0..3; 0 for any other k.
  long double GetAlfa(int k) const { return k >= 0 && k < 4 ? alfa[k] : 0.0L; }
  long double GetBeta(int k) const { return k >= 0 && k < 4 ? beta[k] : 0.0L; }

 private:
  void ParseRVersionType(const std::string& line);
  void ParsePgmRunByDate(const std::string& line);
  // Reads the header; file (empty for a stream of no name) is named in the
  // frames.
  void Read(std::istream& in, const std::string& file);
  // The four coefficients of an ION ALPHA or ION BETA line (line lineNo of
  // file).
  void ParseIon(const std::string& line, const char* label, long double (&coef)[4], const std::string& file,
                int32_t lineNo);
  void ParseDeltaUTC(const std::string& line);
  void ParseLeapS(const std::string& line);
  // Warning frame of the header reader, in the report and on the standard
  // error stream.
  static void GLNbEphHeaderWarning(const std::string& warn);

  float version;        // format version
  std::string type;     // file type, e.g. "NAVIGATION DATA"
  std::string pgm;      // program that wrote the file
  std::string runby;    // agency
  std::string date;     // creation date as written
  long double a0;       // s, UTC polynomial constant term
  long double a1;       // s/s, UTC polynomial rate
  int32_t T;            // s, reference time of week of the UTC parameters
  int32_t W;            // week of the UTC parameters
  int16_t leaps;        // s, leap seconds
  long double alfa[4];  // s, s/semicircle, s/semicircle^2, s/semicircle^3 (amplitude)
  long double beta[4];  // s, s/semicircle, s/semicircle^2, s/semicircle^3 (period)
};

#endif
