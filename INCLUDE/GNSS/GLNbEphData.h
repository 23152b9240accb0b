#ifndef GNSS_GLNBEPHDATA_H
#define GNSS_GLNBEPHDATA_H

// Records of a RINEX 2 GLONASS navigation file: epoch (moved from UTC to GPS
// time), slot number and the 15 broadcast values of each record, in file
// order.

#include <cstdint>
#include <istream>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

class GLNbEphData {
 public:
  // Columns of data, in the order of the file.
  enum : int32_t {
    TAUN = 0,    // s, satellite clock bias as the file gives it (-TauN)
    GAMMAN = 1,  // relative frequency bias as the file gives it (+GammaN)
    TK = 2,      // s of the UTC day, message frame time
    X0 = 3,      // km, position x
    XD0 = 4,     // km/s, velocity x
    XDDS = 5,    // km/s^2, lunisolar acceleration x
    HEALTH = 6,  // health
    Y0 = 7,      // km, position y
    YD0 = 8,     // km/s, velocity y
    YDDS = 9,    // km/s^2, lunisolar acceleration y
    FRQNUM = 10, // frequency channel number
    Z0 = 11,     // km, position z
    ZD0 = 12,    // km/s, velocity z
    ZDDS = 13,   // km/s^2, lunisolar acceleration z
    AGE = 14,    // days, age of the operational information
    NPARAM = 15
  };

  GLNbEphData();

  // Sizes the tables for n records; n = 0 ends the run with the data error
  // frame "NUMBER OF RECORDS not set!".
  void SetNRecords(int32_t n);

  // Reads the records that follow the header in the stream (record lines of
  // at most 255 characters) into tables of exactly the records read, and
  // builds satList. firstLine is the number of header lines before them. A
  // record epoch off a full minute draws the program warning and is kept.
  void ReadRecords(std::istream& in, const char* file, int32_t firstLine);

  // Frames in the report and on the standard error stream; the error frame
  // ends the run.
  static void Warning(const char* text);
  [[noreturn]] static void Error(const char* text);

  int32_t nsatall;             // number of records in the tables
  matrix<mjd> mjdo;            // nsatall x 1, epoch of each record, GPS time
  matrix<int16_t> sat;         // nsatall x 1, slot number at the start of each record
  matrix<int16_t> satList;     // distinct slot numbers, ascending
  matrix<long double> data;    // nsatall x 15, the broadcast values, columns as above
};

#endif
