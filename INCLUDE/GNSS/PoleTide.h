#ifndef GNSS_POLETIDE_H
#define GNSS_POLETIDE_H

// Earth rotation parameters from an IGS ERP file (versions 1 and 2), the
// conventional mean pole and the pole tide displacement of a station, IERS
// Conventions (2010), section 7.1.4.

#include <cstdint>
#include <fstream>
#include <string>

#include "GNSS/flh.h"
#include "GNSS/mjd.h"
#include "GNSS/neu.h"
#include "matrix/matrix.h"

class PoleTide {
 public:
  enum : int32_t { X = 0, Y = 1, UT1UTC = 2 };  // columns of the record table

  PoleTide();

  // Stores the path (at most 255 characters; a longer one ends the run).
  void SetFile(const char* ptfile);
  // Counts the records, sizes the tables, sets the units by version and
  // reads the records. A missing file, one without its title line or
  // without a record, a first line naming a version other than 1 and 2, a
  // record line that does not begin with four numbers, an over-long line or
  // one holding a zero byte and records out of time order end the run with
  // the frame naming the file.
  void ReadFile();
  // The counting and the reading pass of ReadFile; both take the same lines
  // as records.
  void CheckData(std::ifstream& in);
  void ReadData(std::ifstream& in);

  // Checks that the records reach within a day (the spacing of daily
  // records) of every epoch from first to last, the span of obsFile (of kind
  // obsKind, e.g. "OBSERVATION FILE"). Within seven days one warning in the
  // report names both spans (the pole moves a few milliarcseconds a day);
  // farther, the run ends with the frame naming both spans: a pole
  // extrapolated so far is a guess, not a product value.
  void CheckCovers(const mjd& first, const mjd& last, const char* obsKind, const std::string& obsFile);

  int32_t GetNEpoch() const { return neph; }
  int16_t GetVersion() const { return version; }
  const mjd& GetEpoch(int32_t i) const { return eph(i); }
  // arcsec (X, Y) or s (UT1UTC) of record i.
  long double GetValue(int32_t i, int32_t col) const { return VAL(i, col); }

  void SetCalcEpoch(const mjd& ceph) { CalcEph = ceph; }
  // Conventional mean pole (arcsec) at the epoch of SetCalcEpoch.
  void SetMeanPole();
  long double GetXp() const { return xp; }
  long double GetYp() const { return yp; }

  // Pole at t, linearly interpolated (or extrapolated, with a warning when
  // more than a day off the records, unless CheckCovers has named the spans
  // in its warning), and dpos (m): north, east, up of the pole tide at
  // latitude and longitude of pos.
  void GetPoleTide(const mjd& t, const flh& pos, neu& dpos);
  long double GetXi() const { return xi; }
  long double GetYi() const { return yi; }

 private:
  // Reads the header lines up to and including the title line (the first
  // with "MJD") and the units line after it; sets the version.
  void ReadHeader(std::ifstream& in, int32_t& lineNo);
  [[noreturn]] void Corrupted(int32_t lineNo, const char* what) const;

  char file[256];             // path of the ERP file
  int32_t neph;               // number of records
  int16_t version;            // ERP format version, 1 or 2
  int32_t nPoleTideData;      // values per record
  long double PoleM;          // arcsec per unit of the pole columns
  long double Tm;             // s per unit of the UT1 - UTC column
  mjd CalcEph;                // epoch of the mean pole
  mjd J2000;                  // reference epoch of the mean pole model: MJD 51544, 0 s
  matrix<long double> VAL;    // neph x 3: pole x, y (arcsec), UT1 - UTC (s)
  matrix<mjd> eph;            // neph x 1, record epochs
  long double xpdata[4];      // arcsec / year^i, mean pole x polynomial
  long double ypdata[4];      // arcsec / year^i, mean pole y polynomial
  long double xp, yp;         // arcsec, mean pole at CalcEph
  long double xi, yi;         // arcsec, pole at the last epoch asked for
  bool spanNamed;             // CheckCovers warned: the evaluations do not repeat it
};

#endif
