#ifndef GNSS_IONEX_H
#define GNSS_IONEX_H

// Front end of the IONEX ionosphere maps: reads the file into the header and
// data objects it is bound to, and answers the ionospheric delay and the
// satellite code biases.

#include <cstdint>
#include <istream>
#include <string>

#include "GNSS/IONEXData.h"
#include "GNSS/IONEXHeader.h"
#include "GNSS/mjd.h"

class IONEX {
 public:
  IONEX(IONEXHeader& head, IONEXData& data);

  // Keeps the path (any length).
  void SetFile(const char* file);
  void SetFile(const std::string& file);
  // Reads the whole file; a missing, empty, truncated or damaged file ends
  // the run with the program's error frame.
  void ReadFile();

  // Delay (m on GPS L1 for Unit 0, else TEC units) at epoch eph for latitude
  // beta, longitude la and elevation elev (degrees); see IONEXData.
  long double CalcIonDelay(const mjd& eph, const long double& beta, const long double& la,
                           const long double& elev, const int32_t& Unit, int32_t& Type,
                           const int32_t& tecv);
  // The same with the epoch as seconds from 0:00 of the day of the first map
  // (for a daily file: the seconds of that day; the next day continues
  // beyond 86400). A caller that holds the epoch uses the form above.
  long double CalcIonDelay(const long double& secd, const long double& beta, const long double& la,
                           const long double& elev, const int32_t& Unit, int32_t& Type,
                           const int32_t& tecv);

  // s, the bias of the satellite from the header's bias block; 0 when it is
  // not listed.
  long double GetDCB(const uint16_t& sat);
  long double GetDCB(const int16_t& sat);

  const std::string& GetFile() const { return ifile; }

  // Observations of kind obsKind (e.g. "OBSERVATION FILE") in obsFile from
  // first to last that the maps do not reach end the run, naming both spans.
  void CheckCovers(const mjd& first, const mjd& last, const char* obsKind, const std::string& obsFile) const;

 private:
  // Counts the bias lines of the header and the maps of the file.
  void CheckIFile(std::istream& in);

  std::string ifile;  // path of the IONEX file
  uint16_t sattmp;    // satellite number of the int16_t GetDCB
  int32_t nTECMaps;   // "START OF TEC MAP" lines counted
  int32_t nRMSMaps;   // "START OF RMS MAP" lines counted
  long double nBytes; // size of the file, for the plausibility of the grid
  IONEXHeader& ihead;
  IONEXData& idata;
};

#endif
