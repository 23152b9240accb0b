#ifndef GNSS_RINEXHEADER_H
#define GNSS_RINEXHEADER_H

// Header of one RINEX 2 observation file: identification texts, approximate
// position, antenna eccentricity, interval, first and last epoch and the list
// of observation types that says which data column holds which observable.
// The type flags tell every later step which tables of RINEXData exist; the
// combination flags which combination tables have been formed.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "GNSS/xyz.h"
#include "matrix/matrix.h"

class RINEXHeader {
 public:
  // Observation-type codes stored in obs; flag n (iC1 ... iS8) belongs to
  // code n. C3, L3, S3, D3 are recorded but have no data table.
  enum {
    C1 = 0, P1, L1, S1, D1, C2, P2, L2, S2, D2, C3R, L3R, S3R, D3R,
    C5, L5, D5, S5, C6, L6, D6, S6, C7, L7, D7, S7, C8, L8, D8, S8
  };
  static constexpr int kNTypes = 30;
  // Code of a column whose type the system does not know; its values are
  // stored nowhere.
  static constexpr unsigned short kUnknownType = 0xFFFF;
  // Longest line the readers take, in characters; RINEX 2 lines have 80.
  static constexpr std::size_t kMaxLine = 1023;

  RINEXHeader();
  ~RINEXHeader() = default;

  unsigned short GetNObs() const { return nobs; }
  float GetInterval() const { return interval; }
  void SetInterval(float v) { interval = v; }
  bool HasC1() const { return iC1; }
  bool HasC2() const { return iC2; }
  bool HasC7() const { return iC7; }
  bool HasL1() const { return iL1; }
  bool HasL2() const { return iL2; }
  bool HasL7() const { return iL7; }
  bool HasP1() const { return iP1; }
  bool HasP2() const { return iP2; }
  bool HasL3() const { return iL3; }
  bool HasL4() const { return iL4; }
  bool HasPC3() const { return iPC3; }
  bool HasPP3() const { return iPP3; }

  // Copies the marker name into out (at least 61 characters).
  void SetMarkerName(char* out) const;

  // Two-character file code of a type code ("C1"), empty for an unknown code;
  // and the code of a file code, kUnknownType when it names no type.
  static const char* TypeName(unsigned short code);
  static unsigned short TypeCode(const std::string& name);
  // Presence flag of a type code; null for an unknown code.
  bool* TypeFlag(unsigned short code);

  // Name of the file being read, for the frames of the reader; set by the
  // file driver.
  std::string source;
  // Lines of the file the header reader took, END OF HEADER included.
  unsigned long headerLines = 0;

  float version;        // format version
  char type;            // file type letter ("O")
  char satsystems;      // satellite system letter of the file
  // Texts held as std::string (the format gives their widths: 20, 20, 20, 60,
  // 20, 20, 40, 20 each for the receiver and antenna fields).
  std::string pgm, runby, date;  // program, agency, creation date
  std::string mname;             // marker name
  std::string mnumber;           // marker number
  std::string observer, agency;
  std::string recnumb, rectype, recversion;  // receiver serial, type, firmware
  std::string antnumb, anttype;  // antenna serial and type (radome kept, blanks kept)
  xyz X0;               // m, approximate station position
  bool xyz0read;        // an APPROX POSITION XYZ line was read
  neu Dp;               // m, antenna eccentricity north, east, up
  bool neuread;         // an ANTENNA: DELTA H/E/N line was read
  unsigned short nobs;  // number of observation types
  matrix<unsigned short> obs;  // nobs rows, type code of each data column
  bool isobs;           // true until a type list has been read
  char wavelengthDefL1, wavelengthDefL2;  // wavelength factors (stored only)
  float interval;       // s, observation interval; -1 while unknown
  mjd obsfirst, obslast;  // first and last epoch, GPS time
  std::string obsfirstts, obslastts;  // time system as written ("GPS", "GLO", ...)

  // The type is one of the file's columns.
  bool iC1, iP1, iL1, iS1, iD1, iC2, iP2, iL2, iS2, iD2, iC3R, iL3R, iS3R, iD3R, iC5, iL5, iD5, iS5, iC6, iL6,
      iD6, iS6, iC7, iL7, iD7, iS7, iC8, iL8, iD8, iS8;
  // The combination table of that name has been formed.
  bool iPC1, iPC3, iPP3, iL3, iL4, iMW, iPC4, iPP4, iCL1, iCLI;

  // s, GPS - (time system of the epochs): the leap seconds of the first
  // epoch for "GLO" (UTC), 0 for GPS and Galileo time.
  long double TimeSystemOffset(const mjd& written) const;

  void RINEXHeaderReset();

  // Frames of the reader: "#### RINEXHeader: Warning -> text -> line: n ####"
  // (without the line part for n 0), and the fatal one, which ends the run.
  static void RINEXHeaderWarning(const char* text, unsigned long line);
  static void RINEXHeaderWarning(const char* text);
  [[noreturn]] void RINEXHeaderError(const std::string& text, unsigned long line) const;

 private:
  // Takes one header line; line n of the file.
  void ParseLine(const std::string& line, unsigned long n);
  void ReadTypes(std::istream& in, const std::string& first, unsigned long& n);
  void ReadEpoch(const std::string& line, unsigned long n, mjd& t, std::string& ts);
  static void GetObsString(unsigned short code, char* out);

  friend std::istream& operator>>(std::istream& in, RINEXHeader& hd);
  friend std::ostream& operator<<(std::ostream& out, const RINEXHeader& hd);
};

// Resets hd and reads header lines up to and including END OF HEADER; a
// damaged header ends the run with the reader's frame naming file and line.
std::istream& operator>>(std::istream& in, RINEXHeader& hd);
// Writes the header in RINEX 2 layout.
std::ostream& operator<<(std::ostream& out, const RINEXHeader& hd);

#endif
