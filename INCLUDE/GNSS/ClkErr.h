#ifndef GNSS_CLKERR_H
#define GNSS_CLKERR_H

// A priori receiver clock errors per epoch, from the receiver clock file that
// an earlier point-positioning run writes.

#include <cstdint>
#include <string>
#include <vector>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

class ClkErr {
 public:
  ClkErr();

  // Stores the path; the file is opened by ReadFile.
  void SetFile(const char* f);
  // Checks the two header lines and reads one epoch per data line; blank
  // lines are skipped, any other line that is not an epoch ends the run.
  void ReadFile();

  int32_t GetNEpoch() const { return nepoch; }
  char GetRefSystem() const { return RefSystem; }
  // s, receiver clock error of epoch index i (bounds-tested).
  long double GetClkErr(int32_t i) const { return CErr(i); }
  mjd GetMJD(int32_t i) const { return epoch(i); }
  // Index of the epoch that lies within tol seconds of t, searching from
  // start onwards and then from the beginning; -1 when the file has none.
  // Lets a caller check that the index it uses belongs to its epoch.
  int32_t FindEpoch(const mjd& t, long double tol, int32_t start = 0) const;
  // For each of the epochs, the index of the file's epoch within tol
  // seconds of it, -1 where the file holds none (an epoch that had no
  // estimate): both lists sorted by time and matched in one pass over them,
  // so missing epochs cost no search.
  std::vector<int32_t> EpochIndices(const std::vector<mjd>& epochs, long double tol) const;

 private:
  std::string clkfile;
  int32_t nepoch;              // number of epochs
  char RefSystem;              // reference system letter of line 2
  matrix<mjd> epoch;           // nepoch x 1, epochs of the file
  matrix<long double> CErr;    // nepoch x 1, s, receiver clock error
};

#endif
