#ifndef GNSS_MYDCB_H
#define GNSS_MYDCB_H

// Receiver and satellite P1-C1 and P2-C1 code biases of the bias file that
// the sibling program Rimbel writes. The values are kept in the unit of the
// file.

#include <cstdint>
#include <string>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

class myDCB {
 public:
  myDCB();

  // Stores the path; the file is opened by ReadFile.
  void SetFile(const char* f);
  // Reads the reference epoch, the receiver line and the satellite lines. A
  // file that cannot be opened or is empty ends the run.
  void ReadFile();

  // Values of the first entry of the satellite; all 0 with a warning when the
  // file does not list it.
  void GetDCB(int16_t satellite, long double& valP1C1, long double& rmsP1C1, long double& valP2C1,
              long double& rmsP2C1) const;
  void GetDCBVAL(int16_t satellite, long double& p1c1, long double& p2c1) const;
  void GetDCBRMS(int16_t satellite, long double& p1c1, long double& p2c1) const;

  int16_t GetNSat() const { return nsat; }
  long double GetRecP1C1() const { return recP1C1; }
  long double GetRecP2C1() const { return recP2C1; }
  long double GetRecP1C1rms() const { return recP1C1rms; }
  long double GetRecP2C1rms() const { return recP2C1rms; }
  const mjd& GetRefEpoch() const { return RefEpoch; }

 private:
  int32_t Find(int16_t satellite) const;

  std::string file;
  int16_t nsat;              // number of satellite lines
  long double recP1C1;       // receiver P1-C1 bias, unit of the file
  long double recP2C1;       // receiver P2-C1 bias, unit of the file
  long double recP1C1rms;    // its RMS, unit of the file
  long double recP2C1rms;    // its RMS, unit of the file
  matrix<int16_t> sat;       // nsat x 1, GPS PRN, 100 + GLONASS slot, 200 + Galileo PRN
  matrix<long double> VAL;   // nsat x 2, P1-C1 and P2-C1 biases, unit of the file
  matrix<long double> RMS;   // nsat x 2, their RMS, unit of the file
  mjd RefEpoch;              // reference epoch of the file
};

#endif
