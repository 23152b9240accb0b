#ifndef GNSS_SATCRX_H
#define GNSS_SATCRX_H

// Satellite problem file: intervals in which the phase, the code or both of a
// satellite are bad. The problem-satellite exclusion reads the members
// directly.

#include <cstdint>
#include <string>

#include "GNSS/mjd.h"
#include "matrix/matrix.h"

// Problem codes of the file.
namespace scrxns {
enum : int16_t { BAD_PHASE = 1, BAD_CODE = 2, BAD_PHASE_CODE = 3 };
}

class SatCRX {
 public:
  // Columns of eph and of TypAct.
  enum { FROM = 0, TO = 1 };
  enum { PROBLEM = 0, ACTION = 1 };

  SatCRX();

  // Stores the path; ends the run when no file of that name can be opened.
  void SetFile(const char* f);
  // Reads the whole file: counts the entries, sizes the tables, fills them.
  void ReadFile();
  int32_t GetNSat() const { return nsat; }
  // Problem and action of the first entry (file order) of the satellite whose
  // interval holds the epoch; both 0 when none does.
  void GetSatelliteProblem(int16_t satellite, const mjd& epoch, int16_t& problem,
                           int16_t& action) const;

  std::string file;
  int32_t nsat;             // number of problem entries
  matrix<int16_t> sat;      // nsat x 1, satellite number as written
  matrix<mjd> eph;          // nsat x 2, problem interval (GPS time)
  matrix<int16_t> TypAct;   // nsat x 2, problem code and action code
  mjd lastEph;              // open end of an interval, 2099-12-31 23:59:59
};

#endif
