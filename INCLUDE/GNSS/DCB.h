#ifndef GNSS_DCB_H
#define GNSS_DCB_H

// Satellite differential code biases of a monthly code-bias file
// (P1-P2, P1-C1 or P2-C2).

#include <cstdint>
#include <string>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

class DCB {
 public:
  DCB();

  // Stores the path; the file is opened by ReadFile.
  void SetFile(const char* f);
  // Validity month from the file name, then the satellite lines. A file that
  // cannot be opened or is empty ends the run.
  void ReadFile();

  // s, the bias (or its RMS) of the first entry of the satellite; 0 with a
  // warning when the file does not list it.
  long double GetDCBVAL(int16_t satellite) const;
  long double GetDCBRMS(int16_t satellite) const;
  void GetDCB(int16_t satellite, long double& val, long double& rms) const;

  int16_t GetNSat() const { return nsat; }
  const mjd& GetStartEpoch() const { return StartEpoch; }
  const mjd& GetEndEpoch() const { return EndEpoch; }

 private:
  // Index of the first entry of the satellite, -1 when none.
  int32_t Find(int16_t satellite) const;

  std::string file;
  int16_t nsat;               // number of satellite lines read
  matrix<int16_t> sat;        // nsat x 1, GPS PRN or 100 + GLONASS slot
  matrix<long double> VAL;    // nsat x 1, s
  matrix<long double> RMS;    // nsat x 1, s
  mjd StartEpoch;             // first instant of the month in the file name
  mjd EndEpoch;               // last instant (to 1 ms) of that month
};

#endif
