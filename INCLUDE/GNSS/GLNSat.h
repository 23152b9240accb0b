#ifndef GNSS_GLNSAT_H
#define GNSS_GLNSAT_H

// GLONASS frequency channel file: the frequency channel number of each
// GLONASS satellite over validity intervals.

#include <cstdint>
#include <string>
#include <vector>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

class GLNSat {
 public:
  // Columns of eph.
  enum { FROM = 0, TO = 1 };

  GLNSat();

  // Stores the path; ends the run when no file of that name can be opened.
  void SetFile(const char* f);
  // Reads the whole file: counts the entries, sizes the tables, fills them.
  void ReadFile();

  // Channel of the first entry (file order) for the satellite (100 + slot)
  // whose interval holds the epoch; 0 and GetIsGLNSat() false when none does.
  // Any two entries of the satellite that hold the epoch with different
  // channels, other than at a boundary the two share, end the run naming the
  // file and both lines: the file gives the slot two channels there.
  long double GetFreqNum(int16_t satellite, const mjd& epoch);
  bool GetIsGLNSat() const { return IsGLNSat; }
  // True when some entry, whatever its interval, is for the satellite.
  bool Lists(int16_t satellite) const;
  // The epochs the entries cover together: the earliest FROM and the latest
  // TO (the open end when one is open); false for a file without entries.
  bool Span(mjd& from, mjd& to) const;
  // The open end of an interval.
  const mjd& OpenEnd() const { return lastEph; }
  int32_t GetNSat() const { return nsat; }

 private:
  std::string file;
  bool IsGLNSat;                    // result of the last GetFreqNum
  int32_t nsat;                     // number of entries
  matrix<int16_t> sat;              // nsat x 1, 100 + slot
  matrix<mjd> eph;                  // nsat x 2, validity interval (GPS time)
  matrix<long double> FreqChannel;  // nsat x 1, frequency channel number
  std::vector<int32_t> lineOf;      // nsat, line of each entry in the file (1 = first)
  mjd lastEph;                      // open end of an interval, 2099-12-31 23:59:59
};

#endif
