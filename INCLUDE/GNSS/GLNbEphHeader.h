#ifndef GNSS_GLNBEPHHEADER_H
#define GNSS_GLNBEPHHEADER_H

// Header of a RINEX 2 GLONASS navigation file: the lines the reader keeps.

#include <cstdint>
#include <istream>

#include "GNSS/ymdhms.h"

class GLNbEphHeader {
 public:
  // All values zero, all texts empty.
  GLNbEphHeader();

  // Reads header lines (at most 99 characters each) up to and including the
  // line that holds "END OF HEADER"; lineNo counts the lines read. A line with
  // an unknown label draws the header warning and is skipped. The end of the
  // file before "END OF HEADER", or a longer line, ends the run with the
  // header error frame naming file.
  // A "RINEX VERSION / TYPE" line of another kind of file than GLONASS
  // navigation data ends the run with the header error frame naming file.
  void ReadHeader(std::istream& in, const char* file, int32_t& lineNo);

  float GetVersion() const { return version; }
  const char* GetType() const { return type; }
  const char* GetPgm() const { return pgm; }
  const char* GetRunBy() const { return runby; }
  const char* GetDate() const { return date; }
  // s, correction to system time as the file writes it (RINEX 2: -TauC).
  long double GetTauC() const { return TauC; }
  const ymdhms& GetRefTimeCorr() const { return RefTimeCorr; }
  int16_t GetLeaps() const { return leaps; }

  // Frames in the report and on the standard error stream; the error frame
  // ends the run.
  static void Warning(const char* text);
  [[noreturn]] static void Error(const char* text);

 private:
  float version;        // format version
  char type[20];        // file type text
  char pgm[21];         // program that wrote the file
  char runby[21];       // agency that ran it
  char date[21];        // date of the file (a 20-character field)
  long double TauC;     // s, correction to system time; it enters every evaluation
  ymdhms RefTimeCorr;   // reference date of TauC
  int16_t leaps;        // s, leap seconds
};

#endif
