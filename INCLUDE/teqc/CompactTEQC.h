#ifndef TEQC_COMPACTTEQC_H
#define TEQC_COMPACTTEQC_H

// Multipath values of a teqc quality-check file in its compact format
// (COMPACT2): one code multipath value per satellite and epoch with a slip
// mark, stored flat, epoch after epoch, as the observation records are.
//
// Satellite lists are given once and then repeated by a count of -1, so an
// epoch's values are decoded against the last list read. Damaged content
// (a count, identifier or value that is not one, a list or value line that
// does not match its count, a line end missing, an over-long line) ends the
// run with the program's error frame naming the file and line: the file is
// never taken in part.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

class CompactTEQC {
 public:
  CompactTEQC();
  ~CompactTEQC() = default;

  // Stores the path; a file that does not exist ends the run.
  void SetFile(const char* file);
  // Checks the header, reads every record and fills the tables.
  void ReadFile();

  long NEph() const { return neph; }
  long NObs() const { return nobs; }

  short GetVersion() const { return version; }
  float GetInterval() const { return interval; }
  // Value k (flat index) and epoch i; indices are bounds-tested.
  unsigned short GetSat(long k) const { return sat(k); }
  double GetObs(long k) const { return obs(k); }
  bool GetSlip(long k) const { return slip(k); }
  unsigned short GetNSat(long i) const { return nsat(i); }
  mjd GetEpoch(long i) const { return eph(i); }
  // Distinct satellite numbers of the file, ascending (n x 1, empty when the
  // file holds no value of a known system).
  const matrix<unsigned short>& GetSatList() const { return satList; }

 private:
  struct Records;

  // First line, sampling interval and start epoch; lineNo counts the lines read.
  void CheckData(std::istream& in, int32_t& lineNo, mjd& start);
  // Every record after the header into growable tables.
  void ReadData(std::istream& in, int32_t& lineNo, const mjd& start, Records& recs);
  // Sizes the tables from the counts read and copies the records into them.
  void SetData(const Records& recs);
  // The n satellite identifiers of a list line's rest into list.
  void ParseSat(const std::string& sats, int n, int32_t lineNo, std::vector<unsigned short>& list,
                Records& recs) const;
  // The n value fields of a value line appended to the records.
  void ParseObsLine(const std::string& obsline, int n, int32_t lineNo, Records& recs) const;
  [[noreturn]] void ReadError(const std::string& what, int32_t lineNo) const;

  std::string compfile;              // file path (held as a string, not char[256])
  long nobs;                         // number of satellite values
  long neph;                         // number of epochs with values
  short version;                     // 2 after a successful format check, 0 before
  float interval;                    // s, sampling interval (T_SAMP)
  matrix<unsigned short> sat;        // nobs x 1, satellite number of value k
  matrix<unsigned short> nsat;       // neph x 1, number of values of epoch i
  matrix<unsigned short> satList;    // distinct satellite numbers, ascending
  matrix<double> obs;                // m, nobs x 1, multipath value k as written
  matrix<bool> slip;                 // nobs x 1, slip mark of value k
  matrix<mjd> eph;                   // neph x 1, epoch i
};

#endif
