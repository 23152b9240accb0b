#ifndef GNSS_PHSDIFFHEADER_H
#define GNSS_PHSDIFFHEADER_H

// Header of the single-differences observation file: station descriptions of
// base and rover, a-priori positions, antenna eccentricities and the list of
// observation types whose columns the satellite lines carry. The processing
// steps read and set the members directly.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "matrix/matrix.h"

class PhsDiffHeader {
 public:
  // Row of the two-station members.
  enum { BASE = 0, ROVER = 1 };
  // Observation-type codes stored in obs.
  enum {
    C1 = 0, P1 = 1, P2 = 2, L1 = 3, L2 = 4, C2 = 5, S1 = 6, S2 = 7, D1 = 8, D2 = 9,
    C5 = 10, L5 = 11, D5 = 12, S5 = 13, C6 = 14, L6 = 15, D6 = 16, S6 = 17,
    C7 = 18, L7 = 19, D7 = 20, S7 = 21, C8 = 22, L8 = 23, D8 = 24, S8 = 25
  };
  // Code of a column whose type the system does not know; its values are dropped.
  static constexpr int16_t UNKNOWN_TYPE = -1;
  static constexpr int kNTypes = 26;
  // Longest line of the header part, in characters.
  static constexpr int kMaxHeaderLine = 511;

  PhsDiffHeader();

  uint16_t GetNObs() const { return static_cast<uint16_t>(nobs); }
  float GetInterval() const { return interval; }
  bool HasC1() const { return iC1; }
  bool HasC2() const { return iC2; }
  bool HasC7() const { return iC7; }
  bool HasL7() const { return iL7; }
  bool HasP1() const { return iP1; }
  bool HasP2() const { return iP2; }

  // Two-character code of a type ("C1"), empty for an unknown code; and the
  // code of a two-character name, UNKNOWN_TYPE when the name is no type.
  static const char* TypeName(int16_t code);
  static int16_t TypeCode(const char* name);
  // The presence flag of a type code (iC1 for C1, ...); null for an unknown code.
  bool* TypeFlag(int16_t code);

  // The error frame of msg naming source, and the line lineNo when positive
  // ("... (LINE 7) [file]!"); msg alone when source is unknown.
  [[noreturn]] void Stop(const std::string& msg, int32_t lineNo = 0) const;
  // Stop for "SINGLE DIFFERENCES FILE - what", the frame of a damaged file.
  [[noreturn]] void Refuse(const std::string& what, int32_t lineNo = 0) const;

  char mname[2][61];      // marker names of base and rover
  char mnumber[2][21];    // marker numbers
  char rectype[2][21];    // receiver types
  char anttype[2][21];    // antenna types with radome, as written
  char antserial[2][21];  // antenna serial numbers
  bool HasObservations;   // epoch blocks follow the header
  bool IsValid;           // the first line named a difference level
  matrix<xyz> X0;         // 2 rows, a-priori positions of base and rover, m
  matrix<neu> Dp;         // 2 rows, antenna eccentricities north, east, up, m
  int16_t nobs;           // number of observation types (columns)
  matrix<int16_t> obs;    // nobs rows, type code of each column in file order
  int16_t diffLevel;      // difference level 1, 2 or 3
  float interval;         // s, smallest spacing of consecutive epochs
  std::string source;     // file the header is read from, named by the reader's frames ("" unknown)
  int32_t lines;          // lines the header took, its END OF HEADER line the last

  // The type is one of the file's columns.
  bool iC1, iP1, iP2, iL1, iL2, iC2, iS1, iS2, iD1, iD2, iC5, iL5, iD5, iS5, iC6, iL6, iD6, iS6,
      iC7, iL7, iD7, iS7, iC8, iL8, iD8, iS8;
  // The linear combination of that name has been formed.
  bool iPC1, iPC3, iPP3, iL3, iL4, iMW, iPC4, iPP4, iLC5, iCL1;
};

// Reads the header up to and including the END OF HEADER line; a damaged
// header ends the run with the program's error frame.
std::istream& operator>>(std::istream& is, PhsDiffHeader& h);
// Writes the header in the layout the reader takes (without the antenna
// serial line).
std::ostream& operator<<(std::ostream& os, const PhsDiffHeader& h);

#endif
