#ifndef GNSS_IONEXHEADER_H
#define GNSS_IONEXHEADER_H

// Header of an IONEX (version 1.0) ionosphere map file: the grid definition,
// the map epochs and the satellite differential code biases of the
// "DIFFERENTIAL CODE BIASES" block.

#include <cstdint>
#include <istream>
#include <string>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

// Codes of the IONEX delay evaluation.
namespace ionexns {
// Unit of the result: metres of delay on GPS L1, or TEC units.
enum : int32_t { DIST = 0, TEC = 1 };
// Interpolation: nearest node; bilinear in space and linear in time; maps
// rotated with the Earth between their epochs.
enum : int32_t { PROC1 = 0, PROC2 = 1, PROC3 = 2 };
extern int32_t Unit;      // 0; kept for the settings, not read
extern int32_t ProcType;  // 2; kept for the settings, not read
}  // namespace ionexns

// The IONEX file being read and the number of the last line taken from it,
// so that the frame of a damaged file names the file and the line.
struct IonexSource {
  std::string file;
  int32_t line = 0;  // 1-based; 0 before the first line

  // The next line (at most 255 characters, without its line end); a refused
  // line, or the end of the file (endText names where it fell), ends the run.
  std::string Next(std::istream& in, const char* endText);
  // Ends the run with "IONEX FILE DAMAGED - <what> [<file>] (LINE n)".
  [[noreturn]] void Fail(const std::string& what) const;
};

class IONEXHeader {
 public:
  IONEXHeader();

  // Reads the header from the start of the stream through "END OF HEADER".
  // nSat and nStats must hold the counts of the bias lines (IONEX::ReadFile
  // counts them first). A damaged header ends the run with the program's
  // error frame naming the file and the line.
  void ReadHeader(std::istream& in, IonexSource& src);

  // s, the first bias of satellite sati (G PRN, R 100 + slot, E 200 + PRN)
  // in the bias block; 0 when the satellite is not listed.
  long double GetDCB(const uint16_t& sati) const;

  // The epoch of an IONEX epoch record (year, month, day, hour, minute in
  // I6 fields, second from column 31); a two-digit year 0-79 means 2000-2079
  // and 80-99 1980-1999. A damaged record ends the run naming the file and
  // the line.
  static mjd ParseEpoch(const std::string& line, const IonexSource& src);

  float version;          // format version
  std::string type;       // file type, trimmed
  std::string pgm;        // program that wrote the file, trimmed
  std::string runby;      // agency, trimmed
  std::string date;       // date of the file, trimmed
  std::string MapFun;     // mapping function named in the header
  std::string ObsUsed;    // observables used
  mjd firstEph;           // epoch of the first map
  mjd lastEph;            // epoch of the last map
  int32_t interval;       // s, between maps
  int32_t nMaps;          // maps of each kind in the file
  int32_t nStats;         // station bias lines of the bias block
  int32_t nSat;           // satellite bias lines of the bias block
  int16_t MapDim;         // map dimension (2 or 3)
  float ElevCutOff;       // deg, elevation cut-off
  double BaseR;           // km, mean Earth radius of the maps
  double hgt1, hgt2, dhgt;  // km, height grid
  double lat1, lat2, dlat;  // deg, latitude grid
  double lon1, lon2, dlon;  // deg, longitude grid
  int32_t exponent;       // power of ten of the map values (-1 by default)
  matrix<uint16_t> Sat;   // satellite numbers of the bias lines (nSat x 1)
  matrix<double> SatDCB;  // s, per bias line: bias and its RMS (nSat x 2)

 private:
  void ParseRVersionType(const std::string& line, const IonexSource& src);
  void ParsePgmRunByDate(const std::string& line);
  void ParsePositionPar(const std::string& line, double& v1, double& v2, double& dv, const IonexSource& src) const;
  void ReadBiasBlock(std::istream& in, IonexSource& src);
};

#endif
