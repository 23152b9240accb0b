#ifndef GNSS_GPSBEPHHEADER_H
#define GNSS_GPSBEPHHEADER_H

// Header of a RINEX 2 GPS navigation file (also the Galileo navigation file,
// written in the same layout): the lines the reader keeps.

#include <cstdint>
#include <istream>

class GPSbEphHeader {
 public:
  // All values zero, all texts empty.
  GPSbEphHeader();

  // Reads header lines (at most 99 characters each) up to and including the
  // line that holds "END OF HEADER"; lineNo counts the lines read. A line with
  // an unknown label draws the header warning and is skipped. The end of the
  // file before "END OF HEADER", or a longer line, ends the run with the
  // header error frame naming file.
  // A "RINEX VERSION / TYPE" line of another kind of file than GPS or Galileo
  // navigation data ends the run with the header error frame naming file.
  void ReadHeader(std::istream& in, const char* file, int32_t& lineNo);

  float GetVersion() const { return version; }
  const char* GetType() const { return type; }
  const char* GetPgm() const { return pgm; }
  const char* GetRunBy() const { return runby; }
  const char* GetDate() const { return date; }
  long double GetA0() const { return a0; }
  long double GetA1() const { return a1; }
  int32_t GetT() const { return T; }
  int32_t GetW() const { return W; }
  int16_t GetLeaps() const { return leaps; }
  // Coefficient i (0..3) of the broadcast ionosphere model; 0 for another i.
  long double GetAlfa(int i) const { return (i >= 0 && i < 4) ? alfa[i] : 0.0L; }
  long double GetBeta(int i) const { return (i >= 0 && i < 4) ? beta[i] : 0.0L; }

  // Frames in the report and on the standard error stream; the error frame
  // ends the run.
  static void Warning(const char* text);
  [[noreturn]] static void Error(const char* text);

 private:
  float version;      // format version
  char type[20];      // file type text
  char pgm[21];       // program that wrote the file
  char runby[21];     // agency that ran it
  char date[21];      // date of the file (a 20-character field)
  long double a0;     // s, UTC parameter A0
  long double a1;     // s/s, UTC parameter A1
  int32_t T;          // s of week, reference time of the UTC parameters
  int32_t W;          // week, reference week of the UTC parameters
  int16_t leaps;      // s, leap seconds
  long double alfa[4];  // s, s/semicircle, s/semicircle^2, s/semicircle^3
  long double beta[4];  // s, s/semicircle, s/semicircle^2, s/semicircle^3
};

#endif
