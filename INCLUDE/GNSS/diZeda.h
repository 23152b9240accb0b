#ifndef GNSS_DIZEDA_H
#define GNSS_DIZEDA_H

// DiZeda file: a time series of zenith ionospheric delays of one site, as
// the sibling program Rimbel writes it. LINEAR records hold a value and its
// rate per hour, valid from the record epoch to the next record; EPOCH BY
// EPOCH records hold one value for their own epoch.

#include <cstdint>
#include <string>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

namespace diZedans {
enum : int16_t { LINEAR = 0, EPOCH = 1 };
}

class diZeda {
 public:
  diZeda();

  void SetFile(const char* ionofile);
  // Reads the whole file. A missing or empty file, a first line that names
  // neither kind, a damaged record, epochs that do not increase or a file
  // without records end the run.
  void ReadFile();

  // Record index for the epoch, searched from the first record, or from the
  // previous index ix; nothing while the kind is unset. Epochs outside the
  // series take the first or the last record (with a warning when far off).
  void SetIonoIndex(const mjd& reph);
  void SetIonoIndex(const mjd& reph, int32_t ix);
  int32_t GetIonoIndex() const { return IonoIx; }
  // m, zenith value at the epoch from the current record; unchanged while the
  // kind is unset.
  void GetIonoDelay(const mjd& reph, long double& IonoDelay);

  int32_t GetNEph() const { return neph; }
  int16_t GetType() const { return diZedaType; }
  // s, smallest spacing of consecutive records; -1 with fewer than two.
  long double GetInterval() const { return interval; }

 private:
  // The two reading steps: the kind and the count, then the records.
  void CheckData(const std::string& first, int32_t nrec);
  void ReadData(const std::string& line, int32_t k, int32_t lineNo);
  void SetIonoIxLINEAR(const mjd& reph);
  void SetIonoIxLINEAR(const mjd& reph, int32_t ix);
  void SetIonoIxEPOCH(const mjd& reph);
  void SetIonoIxEPOCH(const mjd& reph, int32_t ix);
  void GetIonoDelayLINEAR(const mjd& reph, long double& IonoDelay);
  void GetIonoDelayEPOCH(long double& IonoDelay) const;

  std::string file;
  int32_t neph;              // number of records
  int16_t diZedaType;        // -1 (no kind), diZedans::LINEAR or diZedans::EPOCH
  int32_t IonoIx;            // current record index; -1 before the first search
  long double interval;      // s, smallest spacing of consecutive record epochs
  long double DeltaT;        // h, from the current record to the last LINEAR evaluation
  matrix<long double> VAL;   // LINEAR: neph x 2 (m, m/h); EPOCH BY EPOCH: neph x 1 (m)
  matrix<long double> RMS;   // RMS of each VAL element, same shape and units
  matrix<mjd> eph;           // neph x 1, record epochs
};

#endif
