#ifndef GNSS_GPSBEPHDATA_H
#define GNSS_GPSBEPHDATA_H

// Records of a RINEX 2 GPS (or Galileo) navigation file: epoch, satellite
// number and the 28 broadcast values of each record, in file order.

#include <cstdint>
#include <istream>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

class GPSbEphData {
 public:
  // Columns of data, in the order of the file.
  enum : int32_t {
    A0 = 0,        // s, clock bias af0
    A1 = 1,        // s/s, clock drift af1
    A2 = 2,        // s/s^2, clock drift rate af2
    IODE = 3,      // issue of data, ephemeris
    CRS = 4,       // m, sine harmonic correction to the orbit radius
    DN = 5,        // rad/s, mean motion difference
    M0 = 6,        // rad, mean anomaly at reference time
    CUC = 7,       // rad, cosine harmonic correction to the argument of latitude
    E = 8,         // eccentricity
    CUS = 9,       // rad, sine harmonic correction to the argument of latitude
    AS = 10,       // m^1/2, square root of the semi-major axis
    TOE = 11,      // s of the GPS week, time of ephemeris
    CIC = 12,      // rad, cosine harmonic correction to the inclination
    OMEGA = 13,    // rad, longitude of the ascending node at the weekly epoch
    CIS = 14,      // rad, sine harmonic correction to the inclination
    I0 = 15,       // rad, inclination at reference time
    CRC = 16,      // m, cosine harmonic correction to the orbit radius
    W = 17,        // rad, argument of perigee
    OMEGADOT = 18, // rad/s, rate of right ascension
    IDOT = 19,     // rad/s, rate of inclination
    CODL2 = 20,    // codes on L2
    GPSW = 21,     // week, GPS week of TOE (continuous)
    L2P = 22,      // L2 P data flag
    SVACC = 23,    // m, satellite accuracy
    SVHEALTH = 24, // satellite health
    TGD = 25,      // s, group delay
    IODC = 26,     // issue of data, clock
    TODD = 27,     // s, transmission time of the message
    NPARAM = 28
  };

  GPSbEphData();

  // Sizes the tables for n records; n = 0 ends the run with the data error
  // frame "NUMBER OF RECORDS not set!".
  void SetNRecords(uint32_t n);

  // Reads the records that follow the header in the stream (record lines of
  // at most 255 characters) into tables of exactly the records read, and
  // builds satList. firstLine is the number of header lines before them, so
  // that a damaged record is reported by its line in file.
  void ReadRecords(std::istream& in, const char* file, int32_t firstLine);

  // Frames in the report and on the standard error stream; the error frame
  // ends the run.
  static void Warning(const char* text);
  [[noreturn]] static void Error(const char* text);

  uint32_t nsatall;            // number of records in the tables
  matrix<mjd> mjdo;            // nsatall x 1, epoch of each record (toc), GPS time
  matrix<int16_t> sat;         // nsatall x 1, satellite number at the start of each record
  matrix<int16_t> satList;     // distinct satellite numbers, ascending
  matrix<long double> data;    // nsatall x 28, the broadcast values, columns as above
};

#endif
